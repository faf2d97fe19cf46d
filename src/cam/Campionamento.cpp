// Step 9 of the run: the sampling of the law table. The base rows are walked one
// by one and, inside each row, the abscissa from the row's start to its end by the
// calculation step; every processed step evaluates the row's law, adds at most one
// superposed law, shifts the history and goes through the step stage
// (Fasi().Passo, normally ElaboraPasso).
#include <cmath>
#include <string>
#include <vector>

#include "cam/CalcoloInterno.h"
#include "cam/ModPrincipale.h"
#include "laws/ModLeggi.h"
#include "numeric/ModuloFunz.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
#include "services/ModLingua.h"

namespace ModPrincipale {
namespace {

using ModLeggi::PiGreco;

constexpr long PrimaRigaBase = 27, UltimaRigaBase = 126;
constexpr long PrimaRigaSovrapposta = 127, UltimaRigaSovrapposta = 500;
constexpr long ColonnaA = 1, ColonnaB = 2, ColonnaC = 3, ColonnaE = 5, ColonnaF = 6;
constexpr int DecimaliAscissa = 6;

const std::string SegnapostoTratti = "****** legge non ancora implementata *******";

// A law name that ends the table.
bool Fine(const std::string& nome) { return nome.empty() || nome == "fine"; }

// A law that the run cannot evaluate ends it through its error exit: a cam
// computed without one of its segments is wrong wherever it is used. The box
// names the cell that holds the law's name, and what it holds.
constexpr const char* LeggeNonDefinita = "Calcolo interrotto: legge di moto non definita";
constexpr const char* LeggeCheRifiuta = "Calcolo interrotto: la legge di moto non accetta i suoi dati";

[[noreturn]] void LeggeNonValutata(const char* italiano, const std::string& cella, const std::string& testo) {
    MostraRifiuto(italiano, cella + " = " + testo);
    UsciPerErrore();
}

// The law's name in a cell: an error value is no name (the box shows it as the
// cell does).
std::string NomeLeggeDellaCella(const spreadsheet::Valore& valore, const std::string& cella) {
    if (valore.IsError()) LeggeNonValutata(LeggeNonDefinita, cella, spreadsheet::TestoErrore(valore.Errore()));
    return valore.ComeTesto();
}

spreadsheet::Valore Cella(const ContestoCalcolo& c, long riga, long colonna) {
    return c.App.Cells(riga, colonna).Value();
}

double LeggiNumeroCella(const ContestoCalcolo& c, long riga, long colonna) {
    return NumeroDellaCella(Cella(c, riga, colonna), riga, colonna);
}

std::string LeggiTestoCella(const ContestoCalcolo& c, long riga, long colonna) {
    return ValoreCella(Cella(c, riga, colonna), Indirizzo(riga, colonna)).Testo();
}

// How the displacements of the law table become what a base law receives, by cam
// type. Fixed for the run; the values themselves are converted at every step.
enum class ModoCorsa {
    Uguale,              // 2, 7, 8: the displacement itself
    PiuPosizione,        // 5, 9: the initial position plus the displacement
    BilanciereRotellaMm, // 5, rocker with roller, millimetres of roller centre distance
    BilanciereMm         // 6, millimetres of roller travel
};

bool InMillimetri(const ContestoCalcolo& c) {
    return c.UnitaSpostamento == "mm" || c.UnitaSpostamento == "[mm]";
}

ModoCorsa ModoDelTipo(const ContestoCalcolo& c) {
    switch (c.CodiceTipo) {
    case 5:
        return c.TipoPunteria.E("bilanciere con rotella") && InMillimetri(c) ? ModoCorsa::BilanciereRotellaMm
                                                                              : ModoCorsa::PiuPosizione;
    case 6: return InMillimetri(c) ? ModoCorsa::BilanciereMm : ModoCorsa::Uguale;
    case 9: return ModoCorsa::PiuPosizione;
    default: return ModoCorsa::Uguale;
    }
}

double Converti(const ContestoCalcolo& c, ModoCorsa modo, double y) {
    switch (modo) {
    case ModoCorsa::Uguale: return y;
    case ModoCorsa::PiuPosizione: return runtime::Somma(c.PosizioneIniziale.Numero(), y);
    case ModoCorsa::BilanciereRotellaMm: {
        // The rocker angle at which the roller centre lies at P + Y from the cam centre.
        const double p = c.PosizioneIniziale.Numero();
        const double l = c.LunghezzaBilanciere.Numero();
        const double i = c.Interasse.Numero();
        const double raggio = p + y;
        const double coseno = runtime::Quoziente(l * l + i * i - raggio * raggio, 2 * l * i);
        return runtime::Segno(p) * ModuloFunz::ArcCos(coseno) * 180 / PiGreco;
    }
    case ModoCorsa::BilanciereMm:
        // The rocker angle that moves the roller by Y.
        return ModuloFunz::ArcSin(runtime::Quoziente(y, c.LunghezzaBilanciere.Numero())) * 180 / PiGreco;
    }
    return y;
}

// The superposed rows (A127:A500), read from the sheet once per base row up to the
// row that ends them. A row's cells are taken as numbers, and the cells of a row
// that applies are read, only when the scan of a step reaches it, so that a text
// stops the run exactly where the scan meets it.
class TabellaSovrapposta {
public:
    void Leggi(const ContestoCalcolo& c) {
        righe_.clear();
        ascisse_.clear();
        for (long q = PrimaRigaSovrapposta; q <= UltimaRigaSovrapposta; ++q) {
            const spreadsheet::Valore nome = Cella(c, q, ColonnaE);
            std::string testo = nome.IsError() ? std::string() : nome.ComeTesto();
            if (!nome.IsError() && Fine(testo)) break;
            righe_.push_back(Riga{q, nome, std::move(testo), false, {}, {}, 0, 0, false});
            ascisse_.push_back({Cella(c, q, ColonnaA), q});
            // Reading a name that is an error value raises: the scan goes no further.
            if (nome.IsError()) break;
        }
        // Column A of the row after the last one: the end of that row.
        const long dopo = PrimaRigaSovrapposta + static_cast<long>(righe_.size());
        ascisse_.push_back({Cella(c, dopo, ColonnaA), dopo});
    }

    // The superposed law that applies at c.Alfa into SovrappostaS, V, A (0 when none).
    void Somma(ContestoCalcolo& c, bool sommaVietata, double diametro) {
        c.SovrappostaS = c.SovrappostaV = c.SovrappostaA = 0;
        for (std::size_t i = 0; i < righe_.size(); ++i) {
            Riga& r = righe_[i];
            if (r.nome.IsError()) NomeLeggeDellaCella(r.nome, Indirizzo(r.riga, ColonnaE));
            const double a = ascisse_[i].Numero();
            const double b = ascisse_[i + 1].Numero();
            const bool applica = (b > a && a <= c.Alfa && c.Alfa < b) || (b < a && b < c.Alfa && c.Alfa <= a);
            if (!applica) continue;
            if (sommaVietata) {
                ui::MsgBox(ModLingua::Traduci("Impossibile sommare leggi di moto per questo tipo di camma."),
                           ui::vbCritical | ui::vbOKOnly);
                FermaCalcolo();
            }
            if (!r.datiLetti) {
                r.parametri = LeggiTestoCella(c, r.riga, ColonnaF);
                r.precedente = LeggiTestoCella(c, r.riga - 1, ColonnaE);
                r.spostamento = LeggiNumeroCella(c, r.riga, ColonnaB);
                r.spostamentoFine = LeggiNumeroCella(c, r.riga + 1, ColonnaB);
                r.definita = ModLeggi::LeggeNelCatalogo(r.legge);
                r.datiLetti = true;
            }
            if (!r.definita) LeggeNonValutata(LeggeNonDefinita, Indirizzo(r.riga, ColonnaE), r.legge);
            double x = (c.Alfa - a) / (b - a);
            const double alzata = runtime::Differenza(r.spostamentoFine, r.spostamento);
            const bool mm = false;
            const ModLeggi::Applicazione app = &c.App;
            if (!ModLeggi::CalcolaLegge(app, r.legge, r.spostamento, x, alzata, r.parametri, r.precedente,
                                        c.CodiceTipo, b, a, diametro, mm, c.SovrappostaS, c.SovrappostaV,
                                        c.SovrappostaA, c.Tratti))
                LeggeNonValutata(LeggeCheRifiuta, Indirizzo(r.riga, ColonnaE), r.legge);
            return;
        }
    }

private:
    struct Riga {
        long riga;
        spreadsheet::Valore nome;
        std::string legge;
        bool datiLetti = false;
        std::string parametri, precedente;
        double spostamento = 0, spostamentoFine = 0;
        bool definita = false;  // a name of the law catalogue
    };
    // Column A of a row, taken as a number the first time the scan needs it.
    struct Ascissa {
        spreadsheet::Valore valore;
        long riga;
        bool convertita = false;
        double numero = 0;
        double Numero() {
            if (!convertita) {
                numero = NumeroDellaCella(valore, riga, ColonnaA);
                convertita = true;
            }
            return numero;
        }
    };
    std::vector<Riga> righe_;
    std::vector<Ascissa> ascisse_;
};

} // namespace

void SpostaStoria(ContestoCalcolo& c) {
    c.Alfa4 = c.Alfa3; c.Alfa3 = c.Alfa2; c.Alfa2 = c.Alfa1; c.Alfa1 = c.AlfaPasso;
    c.Spostamento4 = c.Spostamento3; c.Spostamento3 = c.Spostamento2; c.Spostamento2 = c.Spostamento1;
    c.Spostamento1 = c.Spostamento;
    c.SpostamentoRiga4 = c.SpostamentoRiga3; c.SpostamentoRiga3 = c.SpostamentoRiga2;
    c.SpostamentoRiga2 = c.SpostamentoRiga1; c.SpostamentoRiga1 = c.SpostamentoRiga;
    c.PuntoCurvaX4 = c.PuntoCurvaX3; c.PuntoCurvaX3 = c.PuntoCurvaX2; c.PuntoCurvaX2 = c.PuntoCurvaX1;
    c.PuntoCurvaX1 = c.PuntoCurvaX;
    c.PuntoCurvaY4 = c.PuntoCurvaY3; c.PuntoCurvaY3 = c.PuntoCurvaY2; c.PuntoCurvaY2 = c.PuntoCurvaY1;
    c.PuntoCurvaY1 = c.PuntoCurvaY;
    c.Velocita3 = c.Velocita2; c.Velocita2 = c.Velocita1; c.Velocita1 = c.Velocita;
    c.Accelerazione2 = c.Accelerazione1; c.Accelerazione1 = c.Accelerazione;
    c.Strappo1 = c.Strappo;
    c.RaggioCurvatura3 = c.RaggioCurvatura2; c.RaggioCurvatura2 = c.RaggioCurvatura1;
    c.RaggioCurvatura1 = c.RaggioCurvatura;
    c.AngoloPressione4 = c.AngoloPressione3; c.AngoloPressione3 = c.AngoloPressione2;
    c.AngoloPressione2 = c.AngoloPressione1; c.AngoloPressione1 = c.AngoloPressione;
    c.Velocita = c.VelocitaCedente;
}

namespace {

// The state of the sampling that lasts the whole run.
struct Campionatore {
    ContestoCalcolo& c;
    ModoCorsa modo;
    bool sommaVietata;  // superposed laws cannot be added to this cam's displacements
    bool conNomeLegge = false;
    bool evidenzia;
    // The cell of the row's law name, and whether the law catalogue knows it.
    std::string cellaLegge;
    bool leggeDefinita = false;
    TabellaSovrapposta sovrapposte;
    // The row's law data as the law library takes them (it may rewrite the
    // parameters, which then hold for the rest of the row).
    std::string parametri, precedente;
    double diametro = 0;

    explicit Campionatore(ContestoCalcolo& contesto)
        : c(contesto), modo(ModoDelTipo(contesto)),
          sommaVietata(modo == ModoCorsa::BilanciereRotellaMm || modo == ModoCorsa::BilanciereMm),
          evidenzia(contesto.SpaziaturaPunti.E("evidenzia punti notevoli")) {}

    // Reads base row r; false when the row ends the table.
    bool LeggiRiga(long r) {
        conNomeLegge = HaNome(c.App, "legge");
        const long colonnaNome = conNomeLegge ? ColonnaE : ColonnaC;
        const long colonnaParametri = conNomeLegge ? ColonnaF : ColonnaE;
        cellaLegge = Indirizzo(r, colonnaNome);
        c.NomeLegge = NomeLeggeDellaCella(Cella(c, r, colonnaNome), cellaLegge);
        c.ParametriTratto = ValoreCella(Cella(c, r, colonnaParametri), Indirizzo(r, colonnaParametri));
        c.LeggeSuccessiva = ValoreCella(Cella(c, r + 1, colonnaNome), Indirizzo(r + 1, colonnaNome));
        c.LeggePrecedente = ValoreCella(Cella(c, r - 1, colonnaNome), Indirizzo(r - 1, colonnaNome));
        c.App.Range("K8").Select();
        if (Fine(c.NomeLegge)) return false;
        c.AlfaInizio = LeggiNumeroCella(c, r, ColonnaA);
        c.AlfaFine = LeggiNumeroCella(c, r + 1, ColonnaA);
        c.SpostamentoInizio = LeggiNumeroCella(c, r, ColonnaB);
        c.SpostamentoFine = LeggiNumeroCella(c, r + 1, ColonnaB);
        parametri = c.ParametriTratto.Testo();
        precedente = c.LeggePrecedente.Testo();
        diametro = c.DiametroSviluppo.Numero();
        sovrapposte.Leggi(c);
        leggeDefinita = ModLeggi::LeggeNelCatalogo(c.NomeLegge);
        return true;
    }

    // One pass of the step loop.
    void Passo() {
        c.Alfa = runtime::ArrotondaPari(c.Alfa, DecimaliAscissa);
        // The abscissa shared by two rows is processed once.
        if (c.Alfa == c.AlfaPrecedente && c.AlfaInizio != c.AlfaFine) return;
        c.ContatorePassi += 1;
        c.CorsaInizio = Converti(c, modo, c.SpostamentoInizio);
        c.CorsaFine = Converti(c, modo, c.SpostamentoFine);
        c.Alzata = runtime::Differenza(c.CorsaFine, c.CorsaInizio);
        c.Tratti[0].Formula = SegnapostoTratti;
        if (c.AlfaInizio == c.AlfaFine) FermaSuAmpiezzaZero();
        c.PosizioneX = (c.Alfa - c.AlfaInizio) / (c.AlfaFine - c.AlfaInizio);
        const bool mm = false;
        const ModLeggi::Applicazione app = &c.App;
        if (!leggeDefinita) LeggeNonValutata(LeggeNonDefinita, cellaLegge, c.NomeLegge);
        if (!ModLeggi::CalcolaLegge(app, c.NomeLegge, c.CorsaInizio, c.PosizioneX, c.Alzata, parametri, precedente,
                                    c.CodiceTipo, c.AlfaFine, c.AlfaInizio, diametro, mm, c.ValoreS, c.ValoreV,
                                    c.ValoreA, c.Tratti))
            LeggeNonValutata(LeggeCheRifiuta, cellaLegge, c.NomeLegge);
        sovrapposte.Somma(c, sommaVietata, diametro);
        c.ValoreS += c.SovrappostaS;
        c.ValoreV += c.SovrappostaV;
        c.ValoreA += c.SovrappostaA;
        SpostaStoria(c);
        c.AlfaPasso = c.Alfa;
        c.Spostamento = c.ValoreS;
        Fasi().Passo(c);
        c.AlfaPrecedente = c.Alfa;
    }

    [[noreturn]] void FermaSuAmpiezzaZero() {
        ui::MsgBox(ModLingua::Traduci("Intervallo di ampiezza zero in alfa= ") + runtime::FormaConSegno(c.AlfaInizio),
                   ui::vbExclamation | ui::vbOKOnly);
        c.App.Calculation(spreadsheet::xlCalculationAutomatic);
        FermaCalcolo();
    }

    // The step loop of the current row; its end and step are fixed here.
    void CicloPassi() {
        if (evidenzia) c.ContatorePassi = -1;
        const double inizio = evidenzia ? c.AlfaInizio : c.AlfaInizioRiga;
        const double fine = c.AlfaFine;
        const double passo = std::fabs(c.PassoCalcolo.Numero()) * runtime::Segno(c.AlfaFine - c.AlfaInizio);
        for (c.Alfa = inizio; passo >= 0 ? c.Alfa <= fine : c.Alfa >= fine;) {
            Passo();
            const double prossimo = c.Alfa + passo;
            // An abscissa so large that the step no longer moves it would never
            // reach the end of its row.
            if (passo != 0 && runtime::ArrotondaPari(prossimo, DecimaliAscissa) == c.Alfa)
                runtime::Solleva(runtime::ErrOverflow);
            c.Alfa = prossimo;
        }
    }

    void Esegui() {
        c.Alfa = LeggiNumeroCella(c, PrimaRigaBase, ColonnaA);
        c.RigaLegge = 0;
        if (c.SpaziaturaPunti.E("costante")) c.ContatorePassi = -1;
        for (long r = PrimaRigaBase; r <= UltimaRigaBase; ++r) {
            c.PuntiInizioTratto[static_cast<std::size_t>(c.RigaLegge)] = c.ContatorePunti;
            c.RigaLegge = static_cast<int16_t>(c.RigaLegge + 1);
            c.AlfaInizioRiga = c.Alfa;
            if (!LeggiRiga(r)) return;
            CicloPassi();
        }
    }
};

} // namespace

void Campionamento(ContestoCalcolo& c) {
    Campionatore campionatore(c);
    campionatore.Esegui();
}

} // namespace ModPrincipale
