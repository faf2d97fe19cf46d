#pragma once
// The host's data behind the handle classes: an application with its open
// workbooks, each with its sheets and names, each worksheet with its cells.
// Internal to the spreadsheet module; the system's code sees Application,
// Workbook, Worksheet, Range and the rest.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/spreadsheet/Costanti.h"
#include "platform/spreadsheet/Indirizzi.h"
#include "platform/spreadsheet/RicercheOrdinate.h"
#include "platform/spreadsheet/RighePerColonna.h"
#include "platform/spreadsheet/Valore.h"

namespace spreadsheet {

namespace formule {
struct Formula;
}

namespace dettaglio {

// Cells are kept in row order: the key is the row in the high bits, the column
// in the low 16 bits (columns never exceed 16384).
using Chiave = uint64_t;
inline Chiave ChiaveDi(long riga, long colonna) { return (Chiave(riga) << 16) | Chiave(colonna); }
inline long RigaDi(Chiave k) { return long(k >> 16); }
inline long ColonnaDi(Chiave k) { return long(k & 0xFFFF); }

struct Stile {
    bool grassetto = false;
    int coloreCarattere = xlColorIndexAutomatic;
    int coloreInterno = xlColorIndexNone;
    int motivo = xlPatternNone;

    bool Predefinito() const { return *this == Stile{}; }
    friend bool operator==(const Stile&, const Stile&) = default;
};

// Where a formula cell stands in the current recalculation.
enum class StatoCalcolo : uint8_t { DaFare, InCorso, Fatto };

// A formula cell: the formula, its last result and its state in a recalculation.
// Kept apart from the rows, in a map of the sheet's formulas, where it stays put
// while other cells come and go (the index of dependencies points at it).
struct CellaFormula {
    Valore valore;                                   // the formula's last result
    std::shared_ptr<const formule::Formula> formula;
    uint32_t passo = 0;                              // recalculation the state below belongs to
    uint32_t posto = 0;                              // its place among the sheet's formulas by column
    StatoCalcolo stato = StatoCalcolo::DaFare;
    bool sporca = false;                             // a result that a write has made stale
    uint8_t annotataCome = 0;                        // what that record counted it as (FormuleNonCalcolate.h)
    uint32_t annotata = 0;                           // the record of the formulas met that counted it
};

// A cell as its row keeps it, in 16 bytes: a number in place; a text by its
// place among the sheet's texts; a Boolean or an error value by its code; a
// formula by where the sheet's map of formulas keeps it (with its result). The
// format is an index into the sheet's formats, 0 the default.
struct CellaRiga {
    enum class Tipo : uint8_t { Vuoto, Numero, Testo, Booleano, Errore, Formula };
    union {
        double numero;
        uint32_t testo;
        int32_t codice;  // a Boolean (0, 1) or an error value's number
        CellaFormula* formula;
    };
    uint32_t stile = 0;
    uint16_t colonna = 0;
    Tipo tipo = Tipo::Vuoto;

    CellaRiga() : numero(0) {}
};
static_assert(sizeof(CellaRiga) == 16);

// One axis of a chart: a value left unset is chosen by the chart itself.
struct Asse {
    std::optional<double> minimo, massimo, unitaPrincipale;
};

// One series of an XY chart: its name and the cells of its x and y values, as
// references with their sheet ("'Calcolo '!$R$9:$R$1000").
struct SerieGrafico {
    std::string nome, x, y;
    friend bool operator==(const SerieGrafico&, const SerieGrafico&) = default;
};

class Cartella;
struct StatoApplicazione;
class Foglio;

class Foglio {
public:
    Foglio(Cartella* cartella, std::string nome, bool grafico)
        : cartella(cartella), nome(std::move(nome)), grafico(grafico) {}

    Cartella* cartella;
    std::string nome;
    bool grafico;                       // a chart sheet: no cells, two axes
    // The formula cells, by key; added and removed by the sheet's own methods
    // only, which keep formulePerColonna_ in step.
    std::map<Chiave, CellaFormula> formule;
    std::vector<Rettangolo> selezione{Rettangolo{}};
    Asse assi[2];                       // chart sheets: category (1) and value (2) axes
    std::vector<SerieGrafico> serie;    // chart sheets: the series in their order
    std::string xmlGrafico;             // a chart read from a file, written back with new axes
    std::vector<SerieGrafico> serieLette;  // the series as that chart had them

    // What a cell holds; Empty, the default format and no formula for a cell
    // that does not exist.
    Valore ValoreIn(long riga, long colonna) const;
    Stile StileIn(long riga, long colonna) const;
    const formule::Formula* FormulaIn(long riga, long colonna) const;

    // Visits the cells that exist within r (a value, a formula or a format), in
    // row order, with what each holds (Empty for a cell with a format only).
    using Visita = std::function<void(Chiave, const Valore&, const Stile&, const formule::Formula*)>;
    void PerOgniCella(const Rettangolo& r, const Visita& f) const;
    // The same, until f gives false.
    using VisitaFinche = std::function<bool(Chiave, const Valore&, const Stile&, const formule::Formula*)>;
    void PerOgniCellaFinche(const Rettangolo& r, const VisitaFinche& f) const;
    std::size_t NumeroCelle() const;
    // The rows the walks through the cells looked at so far (for a column whose
    // rows are kept, the cells of it they went by); tests count them.
    uint64_t RigheGuardate() const { return righeGuardate_; }
    // What the sheet keeps of the rows of its columns (RighePerColonna.h); tests read it.
    std::size_t ByteRigheTenute() const { return colonne_.Byte(); }
    // The numbers within r as the aggregates take them, in row order: f(contesto,
    // v) for each cell holding a number (a formula's result included), texts,
    // Booleans and empty cells passed over. The first error value met ends the
    // walk and comes back.
    using SuNumero = void (*)(void* contesto, double v);
    std::optional<ErroreCella> PerOgniNumero(const Rettangolo& r, SuNumero f, void* contesto) const;

    void ImpostaValore(long riga, long colonna, Valore v);
    void ImpostaFormula(long riga, long colonna, std::shared_ptr<const formule::Formula> f);
    void CancellaContenuto(const Rettangolo& r);
    void ModificaStile(const Rettangolo& r, const std::function<void(Stile&)>& modifica);
    // The smallest rectangle holding every cell with content or formatting; A1 when none.
    Rettangolo AreaUsata() const;

    // The walks of a calculation through the formulas inside the areas that
    // formulas read. They look for them column by column, so that an area costs
    // the formulas it holds and not those beside it in its rows; esaminate counts
    // the formula cells they look at.
    //
    // A recalculation of the whole workbook: IniziaPasso counts every formula as
    // not yet done, Fatta one as done. A cursor opened on an area gives its
    // formulas not yet done in row order (the order that decides which cell of a
    // circle gets #REF!), one each time it is asked: those done meanwhile are
    // passed over without being looked at one by one, so an area that many
    // formulas read costs what is still to be done in it, and a look more for
    // each column of formulas it spans.
    struct Cursore {
        struct Testa {
            long riga, colonna;
            uint32_t posto, fine;  // the next place to look at in its column, and the column's end
        };
        std::vector<Testa> teste;  // a heap: the lowest row (then column) first
    };
    void IniziaPasso();
    void Fatta(const CellaFormula& c);
    void ApriCursore(Cursore& c, const Rettangolo& r);
    // The next formula not yet done, with its key; nullptr when there is none.
    CellaFormula* Prossima(Cursore& c, Chiave* chiave, uint64_t& esaminate);

    // The formulas that writes made stale, kept by column: a calculation of stale
    // formulas finds those inside an area without looking at any other. What the
    // sheet keeps here is all that tells how many there are.
    void SegnaSporca(Chiave k, CellaFormula& c);
    void Ripulita(Chiave k, CellaFormula& c);
    void NessunaSporca();  // a recalculation of the whole workbook makes every formula up to date
    bool ConSporche() const { return !sporche_.empty(); }
    // A stale formula of the sheet, with its key; nullptr when there is none.
    CellaFormula* UnaSporca(Chiave* chiave) const;
    struct CursoreSporche {
        Rettangolo area;
        uint64_t da = 0;  // the first place by column still to look at
    };
    void ApriCursore(CursoreSporche& c, const Rettangolo& r) const;
    // The next stale formula of the area in column order, with its key; nullptr when none is left.
    CellaFormula* ProssimaSporca(CursoreSporche& c, Chiave* chiave, uint64_t& esaminate) const;

    // A cell as a file gives it, put in place without telling the workbook (the
    // reader's own; the cell must not exist yet, or is replaced whole).
    void Deposita(long riga, long colonna, Valore v, const Stile& stile, std::shared_ptr<const formule::Formula> f);
    // The cells of another sheet, instead of this one's.
    void CopiaCelle(const Foglio& da);

private:
    using Riga = std::vector<CellaRiga>;
    std::vector<Riga> righe_;           // row n at n - 1; a row's cells by column
    std::vector<Valore> testi_;         // the texts the cells hold, by place
    std::vector<uint32_t> testiLiberi_; // places of texts no cell holds any longer
    std::vector<Stile> stili_{Stile{}}; // the formats the cells use, the default first
    std::unordered_map<uint64_t, uint32_t> indiceStili_;  // where each format stands in stili_
    // The formula cells column by column (keyed by ChiavePerColonna), made again
    // by the first pass after a formula cell came or went; each column that holds
    // formulas with the place of its first one.
    std::vector<std::pair<uint64_t, CellaFormula*>> formulePerColonna_;
    std::vector<std::pair<long, uint32_t>> colonneConFormule_;
    bool perColonnaValide_ = false;
    // For each place by column, in a pass: the place itself while its formula is
    // not done, else a later place from which to look on (shortened as it is used).
    std::vector<uint32_t> daFare_;
    std::map<uint64_t, CellaFormula*> sporche_;  // the stale formulas, by ChiavePerColonna
    // The rows of the columns that tall walks go down, kept in step with the
    // cells that come and go; filled by the walks themselves.
    mutable RighePerColonna colonne_;
    mutable uint64_t righeGuardate_ = 0;

    void OrdinaPerColonna();
    uint32_t PrimaDaFare(uint32_t posto);

    const CellaRiga* Trova(long riga, long colonna) const;
    // The cell, made (empty) when missing. The reference lasts until the row changes.
    CellaRiga& Crea(long riga, long colonna);
    void Togli(long riga, long colonna);
    uint32_t IndiceStile(const Stile& s);
    // Puts v into c (whose old content is gone already).
    void Metti(CellaRiga& c, Valore v);
    // Lets go of what c holds outside its row (a text, a formula), leaving it empty.
    // True when it held a formula.
    bool Svuota(Chiave k, CellaRiga& c);
    Valore ValoreDi(const CellaRiga& c) const;
    // Where the cell of that column is, or would go, in a row.
    template <class R>
    static auto Posizione(R& riga, long colonna);
    // Visits the cells within r, in row order, with their row; until f gives
    // false when it gives a Boolean. f must not change the sheet's cells, nor
    // walk them itself.
    template <class F>
    void PercorriRighe(const Rettangolo& r, F&& f) const;
    // The part of PercorriRighe that goes by a column's kept rows, from prima to
    // ultima; a function of its own, so that it leaves the walk row by row as
    // the compiler makes it alone.
    template <class F>
    [[gnu::noinline]] void PercorriRigheTenute(const RigheDiColonna& righe, long colonna, long prima, long ultima,
                                               F& f) const;
    // The rows of a column holding a cell, when a walk down n of its rows had
    // better go by them (gathered then if needed); nullptr to look at every row.
    const RigheDiColonna* RigheDellaColonna(long colonna, long n) const;
    // One cell as PerOgniCella shows it.
    template <class F>
    decltype(auto) Mostra(long riga, const CellaRiga& c, F&& f) const;
    // Changes each cell within r, then takes out those that togli picks.
    template <class Cambia, class Scelta>
    void CambiaCelle(const Rettangolo& r, Cambia&& cambia, Scelta&& togli);
};

struct VoceNome {
    std::string nome;         // as the file holds it ("legge", "_xlnm.Print_Area")
    std::string riferimento;  // as the host shows it: "='Calcolo '!$E$27"
    const Foglio* foglio = nullptr;  // the sheet the name belongs to; none for the workbook's

    // The name as the host shows it: a sheet's name after its sheet
    // ("'It''s'!passo", "Foglio1!Print_Area").
    std::string NomeMostrato() const;
};

// Which formulas read which cells, so that a write makes stale only the formulas
// that depend on the cell written (directly or through other formulas). Built by
// each recalculation of the whole workbook; valid until a formula, a name or a
// sheet changes.
class IndiceDipendenze {
public:
    struct Dipendente {
        Foglio* foglio;
        Chiave chiave;
        CellaFormula* cella;
    };
    void Svuota();
    // The formula at d reads the area a of sheet f.
    void Aggiungi(const Foglio* f, const Rettangolo& a, const Dipendente& d);
    // Every formula that reads a cell of the area r of sheet f.
    void Lettori(const Foglio* f, const Rettangolo& r, std::vector<Dipendente>& lettori) const;

private:
    // Areas up to this many columns are kept column by column; wider ones in a list.
    static constexpr long ColonneStrette = 64;
    struct Intervallo {
        long riga1, riga2;
        Dipendente d;
    };
    struct PerFoglio {
        std::multimap<Chiave, Dipendente> celle;           // single cells read
        std::map<long, std::vector<Intervallo>> colonne;   // narrow areas, by column
        std::vector<std::pair<Rettangolo, Dipendente>> larghe;
        // The columns some formula reads a cell of: most writes land in none of
        // them and need no search.
        std::vector<bool> colonneLette;
    };
    std::map<const Foglio*, PerFoglio> fogli_;
};

// Application-wide settings that every workbook's recalculation follows.
struct Calcolo {
    long modo = xlCalculationAutomatic;
    double maxChange = 0.001;
};

class Cartella {
public:
    explicit Cartella(std::shared_ptr<Calcolo> calcolo) : calcolo(std::move(calcolo)) {}
    Cartella(const Cartella&) = delete;
    Cartella& operator=(const Cartella&) = delete;

    std::shared_ptr<Calcolo> calcolo;
    std::weak_ptr<StatoApplicazione> applicazione;
    std::string nome;                 // "Cartel1" until saved, then the file name
    std::string percorso;             // the full path; empty until saved
    std::vector<std::unique_ptr<Foglio>> fogli;
    std::vector<VoceNome> nomi;
    std::size_t foglioAttivo = 0;
    bool precisioneVisualizzata = false;
    long statoFinestra = xlNormal;
    bool daRicalcolare = false;       // every formula may be out of date
    // Read from a file and not recalculated since: any of the results it was
    // saved with may be out of date (a file saved in manual calculation, or by
    // another program), and nothing tells which. Such a workbook recalculates
    // whole without learning which formula reads which cells: the writes that
    // follow (a computation's, in manual calculation) would each pay to follow
    // them, so the first of them makes it recalculate whole once more, as in a
    // workbook just opened.
    bool comeSalvata = false;
    uint64_t ricalcoli = 0;           // recalculations of the whole workbook so far (tests count them)
    uint64_t formuleEsaminate = 0;    // formula cells the walks through the areas formulas read looked at (tests count them)
    std::size_t piccoByteRicerche = 0;  // the most bytes the sorted searches kept so far (tests read it)
    RicercheOrdinate* ricerche = nullptr;  // while a calculation pass lasts: the lines of the sorted searches

    Foglio* TrovaFoglio(const std::string& nome) const;  // case-insensitive; nullptr when none
    // A name, ignoring case: "passo" is the name of sheet `da` when it has one,
    // else the workbook's; "Foglio1!passo" the name of that sheet. nullptr when none.
    const VoceNome* TrovaNome(const std::string& nome, const Foglio* da = nullptr) const;
    Foglio& AggiungiFoglio(const std::string& nome, bool grafico);

    // A change after which any formula may be out of date (a formula written or
    // removed, a name changed, a sheet added).
    void Modificata() {
        daRicalcolare = true;
        indiceValido_ = false;
        ricercheTenute_.Svuota();
    }
    // Cells of the area r of sheet f changed (values written, put in place by the
    // reader of a file, or a formula's new result).
    void CelleCambiate(const Foglio& f, const Rettangolo& r) { ricercheTenute_.Scritte(&f, r); }
    // The cells the lines of the sorted searches walked so far, and the searches
    // that went cell by cell for want of room (tests count them).
    uint64_t CelleRicercate() const { return ricercheTenute_.CelleLette(); }
    uint64_t RicercheUnaAUna() const { return ricercheTenute_.UnaAUna(); }
    // Values were written into the area r of sheet f (no formula among its cells):
    // the formulas that depend on them become stale.
    void ValoriScritti(const Foglio& f, const Rettangolo& r);
    // Before reading every cell (leaving automatic calculation, a save): in
    // automatic mode, brings every stale formula up to date, and recalculates
    // whole a workbook still as it was read.
    void Aggiorna();
    // Before reading one cell: in automatic mode, brings it up to date, and with
    // it only the stale formulas it depends on; the first formula read of a
    // workbook still as it was read recalculates it whole.
    void AggiornaCella(Foglio& f, long riga, long colonna);
    // Recalculates every formula of the workbook, in dependency order; with
    // impara, the index of dependencies is built on the way.
    void Ricalcola(bool impara = true);
    // Calculates one formula cell from the values the other cells hold now.
    void CalcolaCella(Foglio& f, long riga, long colonna);
    // A formula's result, calculated: when it differs from the one it had, the
    // lines of the sorted searches across its cell are cut back before it.
    void NuovoRisultato(Foglio& f, Chiave k, CellaFormula& c, Valore v);

private:
    // Calculates a stale formula after the stale formulas it reads. A circle among
    // them makes the whole workbook recalculate, which settles circles as always.
    void CalcolaSporca(Foglio& f, Chiave k, CellaFormula& c);

    uint32_t passo_ = 0;
    IndiceDipendenze indice_;
    RicercheOrdinate ricercheTenute_;  // the lines of the sorted searches, kept until their cells change
    bool indiceValido_ = false;
};

struct StatoBarre;

struct StatoApplicazione {
    std::shared_ptr<Calcolo> calcolo = std::make_shared<Calcolo>();
    std::vector<std::shared_ptr<Cartella>> cartelle;  // in the order they were opened
    std::shared_ptr<Cartella> attiva;
    long nuoveCartelle = 0;                            // numbers "Cartel1", "Cartel2", ...
    long linguaInterfaccia = 1040;
    std::string versione = "16.0";
    std::shared_ptr<StatoBarre> barre;                 // made when first asked for
};

} // namespace dettaglio
} // namespace spreadsheet
