/*
 * Writes the VISI file by copying the point file line by line. Each time the line count reaches a
 * boundary, it adds the next section's count and repeats that line. Both files are opened at the
 * start and closed on every way out.
 */
#include "export/ModVISI.h"

#include "cam/FileCalcolo.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/UsciteInSospeso.h"

namespace ModVISI {

namespace {

// The table has 101 slots and the count reads slot n + 1, so the count stops at 100.
constexpr int UltimoConfine = 100;

// Counts the filled slots from slot 1 up to the first 0: {0, 37, 80, 0, ...} gives 2.
int ContaSegmenti(const std::array<double, 101>& confini) {
    int n = 0;
    while (n < UltimoConfine && confini[n + 1] != 0) ++n;
    return n;
}

void ScriviConteggio(int file, double conteggio) { runtime::StampaRiga(file, runtime::FormaGenerale(conteggio)); }

} // namespace

bool ScriviFileVISI(std::string& FilePunti, const ModPrincipale::NomeUscita& FileVisi,
                    std::array<double, 101>& Confini) {
    // Both numbers start at 0, and that 0 is what the clean-up receives for a file that was never
    // opened.
    int uscita = 0, ingresso = 0;
    try {
        uscita = runtime::NumeroFileLibero();
        ModPrincipale::ApriUscita(uscita, FileVisi);
        ingresso = runtime::NumeroFileLibero();
        runtime::ApriFile(ingresso, FilePunti, runtime::ModoFile::Lettura);
        const int n = ContaSegmenti(Confini);
        ScriviConteggio(uscita, Confini[1]);
        double righe = 0;
        // The loop stops at the line numbered by the last slot, and k is the section being
        // written. With n = 0 it copies nothing past the first count.
        for (int k = 1; righe < Confini[n];) {
            const std::string riga = runtime::LeggiRiga(ingresso);
            ++righe;
            runtime::StampaRiga(uscita, riga);
            if (k < n && Confini[k] == righe) {
                ++k;
                ScriviConteggio(uscita, Confini[k] - Confini[k - 1] + 1);
                runtime::StampaRiga(uscita, riga);
            }
        }
        runtime::ChiudiFile(ingresso);
        runtime::ChiudiFile(uscita);
        return true;
    } catch (const runtime::UsciteConUnNome&) {
        // Closes what is open, then passes the refusal on to the caller unchanged.
        ModPrincipale::ScartaSeAperti({ingresso, uscita});
        throw;
    } catch (const runtime::ErroreRuntime&) {
        // A failure leaves the earlier file as it was, and the caller decides what
        // to tell; a run that set out to write the file cannot end well without it.
        runtime::SegnalaGuastoUscita(std::current_exception());
        ModPrincipale::ScartaSeAperti({ingresso, uscita});
        return false;
    }
}

} // namespace ModVISI
