// The law table of the sheet "Calcolo ": read into the editor's rows and the
// per-segment model, and written back from them.
//
// Segment i (1 to 31) of level L lies in row 26 + i + 100 L: C the width, D the
// rise, E the law's Italian name, F the parameter string (stored with a leading
// apostrophe so that the sheet keeps it as text). Columns A and B of these rows
// are formulas of the template: never touched.
#include <string>

#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "laws/ModLeggi.h"
#include "platform/os/RegistroOggetti.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
#include "services/ModForm.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

using namespace EditorLeggi;

namespace {

const char* const FoglioCalcolo = "Calcolo ";
enum Colonna : long { Ampiezza = 3, Alzata = 4, NomeLegge = 5, Parametri = 6 };

long RigaTabella(int segmento) { return 26L + segmento + 100L * LivelloLeggi; }

// The row that ends the motion. The text table holds "Fine" (a caption) before
// "fine" with the same English text, so the word is recognised whatever its capitals.
bool FineDelMoto(const std::string& nomeLegge) {
    return runtime::UgualeSenzaMaiuscole(ModLingua::TraduciInItaliano(nomeLegge), "fine");
}

bool TipoCammaAccettato(int16_t tipo) {
    return tipo == 2 || tipo == 5 || tipo == 6 || tipo == 7 || tipo == 8 || tipo == 9;
}

spreadsheet::Application ApplicazioneInEsecuzione() {
    return os::OggettoAttivo<spreadsheet::Application>(spreadsheet::ClasseApplicazione);
}

// Field n (from 1) of a parameter string: the text between separator n - 1 (the
// start for n = 1) and separator n. Error 5 when the string has fewer than n separators.
std::size_t DopoSeparatore(const std::string& testo, char separatore, int n) {
    std::size_t inizio = 0;
    for (int k = 0; k < n; ++k) {
        const std::size_t p = testo.find(separatore, inizio);
        if (p == std::string::npos) runtime::Solleva(runtime::ErrChiamataNonValida);
        inizio = p + 1;
    }
    return inizio;
}
double Campo(const std::string& testo, char separatore, int n) {
    const std::size_t inizio = DopoSeparatore(testo, separatore, n - 1);
    const std::size_t fine = DopoSeparatore(testo, separatore, n) - 1;
    return runtime::NumeroIniziale(std::string_view(testo).substr(inizio, fine - inizio));
}
// The text after separator n, read as a number.
double Resto(const std::string& testo, char separatore, int n) {
    return runtime::NumeroIniziale(std::string_view(testo).substr(DopoSeparatore(testo, separatore, n)));
}

// The steps of the reading: an error ends the reading (and goes to the common
// error report) until a row of a law without conversion has been read; from
// then on a step that fails is skipped and the reading goes on.
class PassiLettura {
public:
    template <class Passo>
    void operator()(Passo&& passo) {
        if (ignora_)
            ignorati_(std::forward<Passo>(passo));
        else
            passo();
    }
    template <class Condizione>
    bool Se(Condizione&& condizione) {
        return ignora_ ? ignorati_.Se(std::forward<Condizione>(condizione)) : condizione();
    }
    void IgnoraDaOra() { ignora_ = true; }

private:
    bool ignora_ = false;
    runtime::ErroriIgnorati ignorati_;
};

// The seven interval fractions of a seven-interval law: the first six from the
// string, the seventh what makes them add up to 1.
void FrazioniLette(std::size_t i, const std::string& testo, char separatore, PassiLettura& passo) {
    for (int k = 0; k < 6; ++k) passo([&] { ParLegge[i][static_cast<std::size_t>(k)] = Campo(testo, separatore, k + 1); });
    passo([&] {
        double somma = 0;
        for (std::size_t k = 0; k < 6; ++k) somma = runtime::Somma(somma, ParLegge[i][k]);
        ParLegge[i][6] = runtime::Differenza(1, somma);
    });
}

// What the law box of a row shows for a stored name (already mapped back to
// Italian), and the conversions of the names whose parameters the editor reads.
// True for the names of this table, false for any other name.
bool ConvertiLeggeLetta(FormLeggi& editor, int riga, const std::string& italiano, PassiLettura& passo) {
    static const std::pair<const char*, const char*> altriNomi[] = {
        {"cv", "vel. costante"},
        {"ca", "acc. costante"},
        {"Norvelt 3-5", "polin. 3-5"},
        {"raggio", "vel. costante con raccordi"},
        {"ms", "sinusoidale modificata"},
        {"mt", "trapezoidale modificata"},
    };
    const std::size_t i = static_cast<std::size_t>(riga);
    auto mostra = [&](const std::string& nome) {
        passo([&] { editor.Combo1(riga).SetText(ModLingua::Traduci(nome, true)); });
    };
    for (auto [vecchio, catalogo] : altriNomi)
        if (italiano == vecchio) {
            mostra(catalogo);
            return true;
        }
    const std::string& parametri = ParStringa[i];
    if (italiano == "sosta") {
        mostra(italiano);
        passo([&] { editor.Text2(riga).SetText(Visualizzato(0)); });
        return true;
    }
    if (italiano == "polin. 7° grado con condizioni su V,A,J") {
        mostra("polin. con condizioni su V,A,J");
        return true;
    }
    if (italiano == "7 coef.") {
        mostra(italiano);
        if (!parametri.empty()) {
            FrazioniLette(i, parametri, '-', passo);
            passo([&] { ParLegge[i][7] = 1; });
            passo([&] { ParLegge[i][8] = 1; });
        }
        return true;
    }
    if (italiano == "Universale Melchiorri trig." || italiano == "Universale Melchiorri poly.") {
        mostra(italiano);
        if (!parametri.empty()) {
            FrazioniLette(i, parametri, '|', passo);
            passo([&] { ParLegge[i][7] = Campo(parametri, '|', 8); });
            passo([&] { ParLegge[i][8] = Resto(parametri, '|', 8); });
        }
        return true;
    }
    if (italiano == "polinomiale per coefficienti o condizioni al contorno") {
        mostra(italiano);
        if (!parametri.empty()) {
            passo([&] { Polinomi[i] = ModForm::LeggiPolinomio(parametri); });
            passo([&] { RaccordoPrecedente[i] = Polinomi[i].Raccordo; });
        }
        return true;
    }
    mostra(italiano);
    return false;
}

} // namespace

void FormLeggi::RifiutaCartella() {
    ui::MsgBox(ModLingua::Traduci("Non trovo alcuna legge di moto in ", true) + NomeFile, ui::vbOKOnly);
    EsitoEditor = false;
    Hide();
    RileggiLeggi = true;
    LeggiDaExcelAllaAttivazione = true;
}

void FormLeggi::LeggiLeggiDaExcel() {
    PassiLettura passo;
    try {
        ModLeggi::ParametriSplineCache.clear();
        AzzeraAssi();
        pulisciLeggi();
        LeggiDaExcelAllaAttivazione = false;
        AppExcel = ApplicazioneInEsecuzione();
        const std::string nome = AppExcel.ActiveWorkbook().Name();
        if (nome != NomeFile) {
            NomeFile = nome;
            RileggiLeggi = true;
        }
        spreadsheet::Worksheet precedente, calcolo;
        {
            runtime::ErroriIgnorati ignora;
            ignora([&] { precedente = AppExcel.ActiveSheet(); });
            ignora([&] { calcolo = AppExcel.ActiveWorkbook().Sheets(FoglioCalcolo); });
            ignora([&] { calcolo.Select(); });
        }
        Text14.SetText("0");
        Text13.SetText("0");
        // A workbook without the sheet holds no law table of the editor's.
        if (!calcolo) {
            RifiutaCartella();
            AppExcel = {};
            return;
        }
        TipoCamma = calcolo.Range("A2").Value().ComeIntero();
        if (!TipoCammaAccettato(TipoCamma)) {
            RifiutaCartella();
            AppExcel = {};
            return;
        }
        if (TipoCamma == 2) {
            DiametroRiferimento = calcolo.Range("H23").Value();
            UnitaAscissa = calcolo.Range("H22").Value().ComeTesto();
            AscissaInMm = UnitaAscissa == "mm" || UnitaAscissa == "[mm]";
        } else {
            AscissaInMm = true;
        }

        // A step skipped leaves its value as the row before left it.
        std::string nomeLegge;
        for (int riga = 1; riga <= NumeroRighe; ++riga) {
            const long r = RigaTabella(riga);
            const std::size_t i = static_cast<std::size_t>(riga);
            auto testo = [&](long colonna) { return calcolo.Cells(r, colonna).Value().ComeTesto(); };
            passo([&] { nomeLegge = testo(NomeLegge); });
            if (passo.Se([&] { return nomeLegge.empty() || FineDelMoto(nomeLegge); })) break;
            passo([&] { Text1(riga).SetText(testo(Ampiezza)); });
            passo([&] { Text2(riga).SetText(testo(Alzata)); });
            passo([&] { ParStringa[i] = testo(Parametri); });
            if (!ConvertiLeggeLetta(*this, riga, ModLingua::TraduciInItaliano(nomeLegge), passo)) passo.IgnoraDaOra();
            ControllaLegge(static_cast<int16_t>(riga), false, false);
        }
        passo([&] { precedente.Select(); });
        AppExcel = {};
        AggiornaGrafico();
        // The slider counts in hundredths of the abscissa: one eighth into the range.
        passo([&] {
            const double x = runtime::Somma(XMin, runtime::Quoziente(runtime::Differenza(XMax, XMin), 8));
            Slider1.SetValue(runtime::InteroLungo(runtime::Int(runtime::Prodotto(100, x))));
        });
        AggiornaDatiSlider();
    } catch (const std::exception& e) {
        // The rows read so far stay; the plots are not redrawn.
        AppExcel = {};
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

bool FormLeggi::ScriviLeggiSuExcel() {
    try {
        AppExcel = ApplicazioneInEsecuzione();
    } catch (const std::exception& e) {
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
        return false;
    }
    runtime::ErroriIgnorati altro;
    spreadsheet::Worksheet precedente, calcolo;
    altro([&] { precedente = AppExcel.ActiveSheet(); });
    // The table goes into "Calcolo " of the active workbook or nowhere: never into
    // whatever other sheet is active.
    runtime::ErroriIgnorati tabella;
    if (!tabella([&] { calcolo = AppExcel.ActiveWorkbook().Sheets(FoglioCalcolo); })) {
        AppExcel = {};
        ModWin32::MostraErrore(tabella.Err());
        return false;
    }
    altro([&] { calcolo.Select(); });
    for (int riga = 1; riga <= NumeroRighe; ++riga) {
        const long r = RigaTabella(riga);
        const std::size_t i = static_cast<std::size_t>(riga);
        auto scrivi = [&](long colonna, auto&& valore) {
            tabella([&] { calcolo.Cells(r, colonna).Value(spreadsheet::Valore(valore())); });
        };
        const std::string legge = Combo1(riga).Text();
        if (legge.empty()) {
            for (long colonna : {Ampiezza, Alzata, NomeLegge, Parametri})
                scrivi(colonna, [] { return std::string(); });
            continue;
        }
        // The apostrophe makes the sheet keep the string as text; it stays in memory too.
        if (!ParStringa[i].empty() && !ParStringa[i].starts_with("'")) ParStringa[i] = "'" + ParStringa[i];
        scrivi(Ampiezza, [&] { return runtime::NumeroIniziale(Text1(riga).Text()); });
        scrivi(Alzata, [&] { return runtime::NumeroIniziale(Text2(riga).Text()); });
        scrivi(NomeLegge, [&] { return ModLingua::TraduciInItaliano(legge); });
        scrivi(Parametri, [&] { return ParStringa[i]; });
    }
    tabella([&] { calcolo.Range("K6").Value(spreadsheet::Valore("!")); });
    altro([&] { precedente.Select(); });
    AppExcel = {};
    if (tabella.Err().Number != 0) {
        ModWin32::MostraErrore(tabella.Err());
        return false;
    }
    return true;
}
