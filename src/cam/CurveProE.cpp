// The ProE curve files of a cam and the parameter file of its solid model, read back
// from the result table of the computation sheet.
#include <cmath>
#include <functional>

#include "cam/CalcoloInterno.h"
#include "cam/FileCalcolo.h"
#include "cam/ModPrincipale.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "services/ModWin32.h"

namespace ModPrincipale {
namespace {

constexpr long PrimaRiga = 9;
constexpr long K = 11, L = 12, Q = 17, R = 18, S = 19, T = 20, U = 21, AB = 28;
// Dwell points are moved this much towards (low dwell) or away from (high dwell) the
// cam centre, so that the solid model never meets two faces at the same radius.
constexpr double FattoreSosta = 0.9999;
constexpr double TolleranzaSosta = 0.001;
// The second curve of a globoidal cam lies on this share of the roller thickness
// inside the rocker's end.
constexpr double QuotaRulloSecondaCurva = 0.2;

struct Punto2 {
    double x, y;
};

class Tabella {
public:
    explicit Tabella(const spreadsheet::Application& app) : foglio_(app.ActiveSheet()) {
        ultima_ = PrimaRiga - 1;
        while (!CellaVuota(foglio_.Cells(ultima_ + 1, K).Value())) ++ultima_;
    }
    long Ultima() const { return ultima_; }
    double Numero(long riga, long colonna) const {
        return NumeroDellaCella(foglio_, riga, colonna);
    }

private:
    spreadsheet::Worksheet foglio_;
    long ultima_;
};

std::string Tab(std::initializer_list<double> valori) {
    std::string riga;
    for (double v : valori) riga += (riga.empty() ? "" : "\t") + NumeroFile(v);
    return riga;
}

int ApriCurvaAperta(const NomeUscita& curva) {
    const int file = ApriUscita(curva);
    for (const char* riga : {"open", "arclength", "begin section ! Profilo primitivo", "begin curve", ""})
        runtime::StampaRiga(file, riga);
    return file;
}

int ApriCurvaChiusa(const NomeUscita& curva) {
    const int file = ApriUscita(curva);
    for (const char* riga : {"Closed  Id  Arclength", "", "Begin section ! 1", "    Begin curve ! 0"})
        runtime::StampaRiga(file, riga);
    return file;
}

// The curve files' names: beside the workbook, or fixed names in the working folder
// when every user has a folder of his own.
NomeUscita NomeCurva(const ContestoCalcolo& c, const char* suffisso, const char* fisso) {
    if (ModWin32::CartellaPerUtente) return UscitaDiLavoro(fisso);
    return UscitaDelFoglio(c.App, suffisso);
}

// A cell's value as the parameter file copies it: empty nothing, a number in its
// shortest form, a text itself.
std::string Copia(const spreadsheet::Application& app, const char* cella) {
    const spreadsheet::Valore v = app.Range(cella).Value();
    if (v.IsNumero()) return runtime::FormaMinima(v.Numero());
    return LeggiTesto(app, cella);
}

// True when the cell holds the number 1 (a text reading whole as 1 counts).
bool Uno(const spreadsheet::Application& app, const char* cella) {
    const spreadsheet::Valore v = app.Range(cella).Value();
    double numero = 0;
    if (v.IsNumero()) return v.Numero() == 1;
    return v.IsTesto() && runtime::LeggeComeNumero(v.Testo(), &numero) && numero == 1;
}

std::string Intera(double v) { return runtime::FormaMinima(runtime::Int(v)); }

void ScriviParametri(const std::vector<std::pair<const char*, std::string>>& righe) {
    const int file = ApriUscita(UscitaDiLavoro("parametri.txt"));
    for (const auto& [nome, valore] : righe) runtime::StampaRiga(file, std::string(nome) + valore);
    runtime::ChiudiFile(file);
}

void CurvePiana(ContestoCalcolo& c) {
    const Tabella tabella(c.App);
    const int aperta = ApriCurvaAperta(NomeCurva(c, ".ibl", "curve.ibl"));
    const int chiusa = ApriCurvaChiusa(NomeCurva(c, "_4.ibl", "curve_4.ibl"));
    const bool piattello = c.TipoPunteria.Testo().find("piattello") != std::string::npos;
    const bool orario = c.Verso.E("orario");
    const long prima = orario ? tabella.Ultima() : PrimaRiga;
    const long passo = orario ? -1 : 1;
    long n = 1;
    for (long r = prima; r >= PrimaRiga && r <= tabella.Ultima(); r += passo, ++n) {
        Punto2 p{tabella.Numero(r, T), tabella.Numero(r, U)};
        const double raggio = tabella.Numero(r, AB);
        // The two tests are independent: a point at both radii keeps its place.
        if (!(raggio > c.RaggioSostaBassa + TolleranzaSosta)) p = {p.x * FattoreSosta, p.y * FattoreSosta};
        if (!(raggio < c.RaggioSostaAlta - TolleranzaSosta)) p = {p.x / FattoreSosta, p.y / FattoreSosta};
        runtime::StampaRiga(aperta, Tab({p.x, p.y}));
        const Punto2 q = piattello ? Punto2{tabella.Numero(r, T), tabella.Numero(r, U)}
                                   : Punto2{tabella.Numero(r, R), tabella.Numero(r, S)};
        runtime::StampaRiga(chiusa, "      " + runtime::FormaMinima(static_cast<double>(n)) + "   " +
                                        NumeroFile(q.x) + "     " + NumeroFile(q.y) + "    0");
    }
    runtime::ChiudiFile(aperta);
    runtime::ChiudiFile(chiusa);

    const auto& app = c.App;
    const std::string disco = Uno(app, "H19") ? Intera(2.2 * LeggiNumero(app, "AB4")) : Copia(app, "H24");
    ScriviParametri({{"TIPO_CONTATTO|", Copia(app, "H19")},
                     {"SPESSORE_CAMMA|", Copia(app, "H23")},
                     {"DIAMETRO_DISCO|", disco},
                     {"PROFONDITA_SOLCO|", Copia(app, "H25")},
                     {"DIAMETRO_ROTELLINA|", runtime::FormaMinima(2 * LeggiNumero(app, "H13"))},
                     {"RAGGIO_SOSTA_BASSA|", runtime::FormaMinima(c.RaggioSostaBassa)},
                     {"RAGGIO_SOSTA_ALTA|", runtime::FormaMinima(c.RaggioSostaAlta)}});
}

void CurvaTamburo(ContestoCalcolo& c) {
    const Tabella tabella(c.App);
    const int file = ApriCurvaAperta(NomeCurva(c, ".ibl", "curve.ibl"));
    const auto punto = [&](long r) { return Tab({tabella.Numero(r, Q), tabella.Numero(r, R), tabella.Numero(r, S)}); };
    for (long r = PrimaRiga; r <= tabella.Ultima(); ++r) runtime::StampaRiga(file, punto(r));
    // The curve ends where it starts.
    runtime::StampaRiga(file, punto(PrimaRiga));
    runtime::ChiudiFile(file);

    const auto& app = c.App;
    const std::string altezza =
        Uno(app, "H16") ? Intera(LeggiNumero(app, "L9") + 4 * LeggiNumero(app, "H12")) : Copia(app, "H14");
    ScriviParametri({{"TIPO_CONTATTO|", Copia(app, "H16")},
                     {"ALTEZZA_CILINDRO|", altezza},
                     {"PROFONDITA_SOLCO|", Copia(app, "H15")},
                     {"DIAMETRO_ROTELLINA|", runtime::FormaMinima(2 * LeggiNumero(app, "H12"))},
                     {"DIAMETRO_CILINDRO|", runtime::FormaMinima(2 * LeggiNumero(app, "H9"))}});
}

// One curve of a globoidal cam: the roller's point at the arm's length from the
// rocker pivot, turned with the cam.
void CurvaGloboidale(const ContestoCalcolo& c, const Tabella& tabella, const NomeUscita& curva, double braccio) {
    const int file = ApriCurvaAperta(curva);
    const double interasse = c.Interasse.Numero();
    for (long r = PrimaRiga; r <= tabella.Ultima(); ++r) {
        const double theta = tabella.Numero(r, K), phi = tabella.Numero(r, L);
        const double rho = interasse - braccio * CosenoGradi(phi);
        const double z = braccio * SenoGradi(phi);
        runtime::StampaRiga(file, Tab({rho * CosenoGradi(theta), rho * SenoGradi(theta), z}));
    }
    runtime::ChiudiFile(file);
}

void CurveGloboidale(ContestoCalcolo& c) {
    const Tabella tabella(c.App);
    const double bilanciere = c.LunghezzaBilanciere.Numero(), rullo = c.SpessoreRullo.Numero();
    CurvaGloboidale(c, tabella, NomeCurva(c, "_1.ibl", "curve1.ibl"), bilanciere + rullo);
    CurvaGloboidale(c, tabella, NomeCurva(c, "_3.ibl", "curve3.ibl"), bilanciere - QuotaRulloSecondaCurva * rullo);

    const auto& app = c.App;
    ScriviParametri({{"RAGGIO_GLOBO|", Copia(app, "H13")},
                     {"ALTEZZA_GLOBO|", Copia(app, "H16")},
                     {"INTERASSE|", Copia(app, "H14")},
                     {"DIAMETRO_ROTELLINA|", runtime::FormaMinima(2 * LeggiNumero(app, "H12"))}});
}

void CurvaLineare(ContestoCalcolo& c) {
    const Tabella tabella(c.App);
    const int file = ApriCurvaAperta(NomeCurva(c, ".ibl", "curve.ibl"));
    for (long r = PrimaRiga; r <= tabella.Ultima(); ++r)
        runtime::StampaRiga(file, Tab({tabella.Numero(r, K), tabella.Numero(r, L)}));
    runtime::ChiudiFile(file);

    const auto& app = c.App;
    ScriviParametri({{"SPESSORE_CAMMA|", Copia(app, "H13")},
                     {"DIAMETRO_ROTELLINA|", runtime::FormaMinima(2 * LeggiNumero(app, "H12"))},
                     {"ALTEZZA_ZOCCOLO|",
                      Intera(2 * (std::fabs(LeggiNumero(app, "L6")) + LeggiNumero(app, "H12")))}});
}

} // namespace

std::vector<NomeUscita> FileCurveProE(const ContestoCalcolo& c) {
    switch (c.CodiceTipo) {
    case 5: return {NomeCurva(c, ".ibl", "curve.ibl"), NomeCurva(c, "_4.ibl", "curve_4.ibl")};
    case 2:
    case 8: return {NomeCurva(c, ".ibl", "curve.ibl")};
    case 6:
        if (!c.Globoidale) return {};
        return {NomeCurva(c, "_1.ibl", "curve1.ibl"), NomeCurva(c, "_3.ibl", "curve3.ibl")};
    default: return {};
    }
}

void ScriviCurveEParametri(ContestoCalcolo& c) {
    std::function<void(ContestoCalcolo&)> scrittore;
    switch (c.CodiceTipo) {
    case 5: scrittore = CurvePiana; break;
    case 2: scrittore = CurvaTamburo; break;
    case 6:
        if (c.Globoidale) scrittore = CurveGloboidale;
        break;
    case 8: scrittore = CurvaLineare; break;
    default: break;
    }
    if (!scrittore) return;
    ScriviCellaStato(c.App, "x");
    scrittore(c);
}

} // namespace ModPrincipale
