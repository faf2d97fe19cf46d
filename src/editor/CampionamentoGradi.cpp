// The motion sampled at every whole degree, 0 to 360, into Vettore360: what the
// phase diagram compares, read after the editor's OK and after a silent run.
#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"

using namespace EditorLeggi;

void FormLeggi::SalvaVettore360() {
    // One displacement for the whole pass, zero when it starts: a law that
    // leaves its output unwritten stores the value of the sample before.
    Campione c;
    for (int x = 0; x <= 360; ++x) {
        // Segments closed at both ends, every one visited: on a boundary the
        // later segment (at its start) gives the value that stays. Only the rows
        // with a boundary point after them can hold a law; the row after the
        // last one is empty and never yields a sample.
        for (int j = 1; j < NumPunti; ++j) {
            const std::size_t k = static_cast<std::size_t>(j);
            if (!(Punti[k - 1].x <= x && x <= Punti[k].x)) continue;
            if (!ValutaNelTratto(j, x, c)) continue;
            Vettore360[static_cast<std::size_t>(x)] = c.S;
        }
    }
}
