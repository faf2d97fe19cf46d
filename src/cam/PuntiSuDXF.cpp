// The DXF writer: a chain of LINE entities through the points of a point list.
#include <deque>
#include <string_view>

#include "cam/FileCalcolo.h"
#include "cam/ModPrincipale.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "platform/runtime/UsciteInSospeso.h"
#include "platform/spreadsheet/Application.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModPrincipale {
namespace {

// The component named as the source of an error that carries none of its own.
constexpr const char* NomeComponente = "camme";

constexpr int PrimaManiglia = 21;

// The values of a point list, one at a time: a value ends at a comma or at the
// end of a line; blanks around it are dropped; a value in double quotes is a text.
class ValoriLista {
public:
    explicit ValoriLista(int numeroFile) : file_(numeroFile) {}

    bool Finiti() { return pendenti_.empty() && runtime::FineFile(file_); }

    // The next value; 62 past the end of the list.
    struct Valore {
        std::string testo;
        bool traVirgolette = false;
    };
    Valore Prossimo() {
        if (pendenti_.empty()) Dividi(runtime::LeggiRiga(file_));
        Valore v = std::move(pendenti_.front());
        pendenti_.pop_front();
        return v;
    }

private:
    void Dividi(const std::string& riga) {
        std::size_t i = 0;
        for (;;) {
            while (i < riga.size() && (riga[i] == ' ' || riga[i] == '\t')) ++i;
            Valore v;
            if (i < riga.size() && riga[i] == '"') {
                auto chiusa = riga.find('"', i + 1);
                v.traVirgolette = true;
                v.testo = riga.substr(i + 1, chiusa == std::string::npos ? std::string::npos : chiusa - i - 1);
                i = chiusa == std::string::npos ? riga.size() : chiusa + 1;
                auto virgola = riga.find(',', i);
                i = virgola == std::string::npos ? riga.size() : virgola;
            } else {
                auto virgola = riga.find(',', i);
                std::size_t fine = virgola == std::string::npos ? riga.size() : virgola;
                v.testo = runtime::TogliSpazi(std::string_view(riga).substr(i, fine - i));
                while (!v.testo.empty() && v.testo.back() == '\t') v.testo.pop_back();
                i = fine;
            }
            pendenti_.push_back(std::move(v));
            if (i >= riga.size()) break;
            ++i;  // past the comma
        }
    }

    int file_;
    std::deque<Valore> pendenti_;
};

// A number of the list: a text in quotes is no number (13); nothing counts as 0.
double Numero(const ValoriLista::Valore& v) {
    if (v.traVirgolette) runtime::Solleva(runtime::ErrTipoNonCorrispondente);
    if (v.testo.empty()) return 0.0;
    return runtime::NumeroDaTesto(v.testo);
}

double NumeroDiTesto(const std::string& testo) { return testo.empty() ? 0.0 : runtime::NumeroDaTesto(testo); }

struct Punto {
    double x = 0, y = 0, z = 0;
    std::string zScritto;  // z as the drawing writes it
    // x and y as the drawing writes them, once the point is drawn.
    std::string xScritto, yScritto;

    void Scritto() {
        if (xScritto.empty()) {
            xScritto = runtime::NumeroStampato(x);
            yScritto = runtime::NumeroStampato(y);
        }
    }
};

Punto LeggiPunto(ValoriLista& lista, bool primo) {
    Punto p;
    p.x = Numero(lista.Prossimo());
    p.y = Numero(lista.Prossimo());
    ValoriLista::Valore z = lista.Prossimo();
    if (primo) {
        p.z = Numero(z);
        p.zScritto = runtime::NumeroStampato(p.z);
    } else {
        p.z = NumeroDiTesto(z.testo);
        p.zScritto = z.testo;
    }
    return p;
}

bool Uguali(const Punto& a, const Punto& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// One LINE entity, its group codes and values each on a line of its own. A point
// is written at the end of one line and the start of the next: its numbers are
// turned into text once.
void ScriviLinea(int file, int maniglia, Punto& inizio, Punto& fine, const std::string& zFine) {
    inizio.Scritto();
    fine.Scritto();
    std::string entita;
    entita.reserve(160);
    entita.append("LINE\r\n  5\r\n ")
        .append(std::to_string(maniglia))
        .append("\r\n  100\r\nAcDbEntity\r\n  8\r\n0\r\n  100\r\nAcDbLine\r\n  10\r\n")
        .append(inizio.xScritto)
        .append("\r\n  20\r\n")
        .append(inizio.yScritto)
        .append("\r\n  30\r\n")
        .append(inizio.zScritto)
        .append("\r\n  11\r\n")
        .append(fine.xScritto)
        .append("\r\n  21\r\n")
        .append(fine.yScritto)
        .append("\r\n  31\r\n")
        .append(zFine)
        .append("\r\n  0");
    runtime::StampaRiga(file, entita);
}

void ScriviDisegno(const std::string& lista, const NomeUscita& disegno, bool chiudi, int* fileLista,
                   int* fileDisegno) {
    *fileLista = runtime::NumeroFileLibero();
    runtime::ApriFile(*fileLista, lista, runtime::ModoFile::Lettura);
    *fileDisegno = runtime::NumeroFileLibero();
    ApriUscita(*fileDisegno, disegno);
    for (const char* riga : {"0", "SECTION", "2", "ENTITIES", "0"}) runtime::StampaRiga(*fileDisegno, riga);

    ValoriLista valori(*fileLista);
    Punto primo = LeggiPunto(valori, true);
    Punto corrente = primo;
    int linee = 0;
    while (!valori.Finiti()) {
        Punto nuovo = LeggiPunto(valori, false);
        if (Uguali(nuovo, corrente)) continue;
        ScriviLinea(*fileDisegno, PrimaManiglia + ++linee, corrente, nuovo, nuovo.zScritto);
        corrente = std::move(nuovo);
    }
    if (chiudi && !Uguali(corrente, primo))
        ScriviLinea(*fileDisegno, PrimaManiglia + ++linee, corrente, primo, runtime::NumeroStampato(primo.z));

    for (const char* riga : {"ENDSEC", "0", "EOF", ""}) runtime::StampaRiga(*fileDisegno, riga);
    runtime::ChiudiFile(*fileLista);
    runtime::ChiudiFile(*fileDisegno);
}

} // namespace

void MostraErroreDXF(const runtime::StatoErrore& errore, bool traduci) {
    auto testo = [traduci](const char* italiano) { return traduci ? ModLingua::Traduci(italiano) : std::string(italiano); };
    const std::string origine = errore.Source.empty() ? NomeComponente : errore.Source;
    ui::MsgBox(testo("Impossibile calcolare.") + "\r\r" + origine +
                   testo(" ha generato l'errore di runtime n.") + runtime::FormaConSegno(errore.Number) +
                   "\r" + "'" + errore.Description + "'",
               ui::vbCritical, "Errore", errore.HelpFile, errore.HelpContext);
}

bool PuntiSuDXF(const spreadsheet::Valore& FileCentrale, const spreadsheet::Valore& FileDxf,
                const spreadsheet::Valore& ModoChiusura, const std::string& Regola) {
    int fileLista = 0, fileDisegno = 0;
    std::string disegno;
    try {
        disegno = FileDxf.ComeTesto();
        ScriviDisegno(FileCentrale.ComeTesto(), {disegno, Regola}, ModoChiusura.ComeNumero() == 1, &fileLista,
                      &fileDisegno);
        return true;
    } catch (const runtime::UsciteConUnNome&) {
        ScartaSeAperti({fileLista, fileDisegno});
        throw;
    } catch (const std::exception& e) {
        // A run that set out to write the drawing cannot end well without it,
        // whatever the caller does next; a drawing that names no file (its cell
        // emptied) is no file lost.
        if (!disegno.empty()) runtime::SegnalaGuastoUscita(std::current_exception());
        MostraErroreDXF(runtime::StatoErrore::Da(e));
        try {
            spreadsheet::ApplicazioneInEsecuzione().Calculation(spreadsheet::xlCalculationAutomatic);
        } catch (const runtime::ErroreRuntime&) {
            // No host runs: there is no calculation to give back.
        }
        ScartaSeAperti({fileLista, fileDisegno});
        return false;
    }
}

} // namespace ModPrincipale
