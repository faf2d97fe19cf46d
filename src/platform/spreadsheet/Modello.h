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
#include <set>
#include <string>
#include <vector>

#include "platform/spreadsheet/Costanti.h"
#include "platform/spreadsheet/Indirizzi.h"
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

struct Cella {
    Valore valore;                                   // the constant, or the formula's last result
    std::shared_ptr<const formule::Formula> formula; // none for a constant
    Stile stile;
    uint32_t passo = 0;                              // recalculation the state below belongs to
    StatoCalcolo stato = StatoCalcolo::DaFare;
};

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

class Foglio {
public:
    Foglio(Cartella* cartella, std::string nome, bool grafico)
        : cartella(cartella), nome(std::move(nome)), grafico(grafico) {}

    Cartella* cartella;
    std::string nome;
    bool grafico;                       // a chart sheet: no cells, two axes
    std::map<Chiave, Cella> celle;
    std::set<Chiave> formule;           // the keys of the cells holding a formula
    std::vector<Rettangolo> selezione{Rettangolo{}};
    Asse assi[2];                       // chart sheets: category (1) and value (2) axes
    std::vector<SerieGrafico> serie;    // chart sheets: the series in their order
    std::string xmlGrafico;             // a chart read from a file, written back with new axes
    std::vector<SerieGrafico> serieLette;  // the series as that chart had them

    const Cella* Trova(long riga, long colonna) const;
    Valore ValoreIn(long riga, long colonna) const;
    // Visits the cells that exist within r, in row order.
    void PerOgniCella(const Rettangolo& r, const std::function<void(Chiave, Cella&)>& f);
    void PerOgniCella(const Rettangolo& r, const std::function<void(Chiave, const Cella&)>& f) const;

    void ImpostaValore(long riga, long colonna, Valore v);
    void ImpostaFormula(long riga, long colonna, std::shared_ptr<const formule::Formula> f);
    void CancellaContenuto(const Rettangolo& r);
    void ModificaStile(const Rettangolo& r, const std::function<void(Stile&)>& modifica);
    // The smallest rectangle holding every cell with content or formatting; A1 when none.
    Rettangolo AreaUsata() const;

private:
    void TogliSeVuota(std::map<Chiave, Cella>::iterator it);
};

struct VoceNome {
    std::string nome;
    std::string riferimento;  // as the host shows it: "='Calcolo '!$E$27"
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
    bool daRicalcolare = false;       // something was written since the last recalculation
    uint64_t ricalcoli = 0;           // recalculations of the whole workbook so far (tests count them)

    Foglio* TrovaFoglio(const std::string& nome) const;  // case-insensitive; nullptr when none
    const VoceNome* TrovaNome(const std::string& nome) const;
    Foglio& AggiungiFoglio(const std::string& nome, bool grafico);

    // A write happened: the formulas may be out of date.
    void Modificata() { daRicalcolare = true; }
    // Before a read: in automatic mode, brings every formula up to date.
    void Aggiorna() {
        if (daRicalcolare && calcolo->modo == xlCalculationAutomatic) Ricalcola();
    }
    // Recalculates every formula of the workbook, in dependency order.
    void Ricalcola();
    // Calculates one formula cell from the values the other cells hold now.
    void CalcolaCella(Foglio& f, long riga, long colonna);

private:
    uint32_t passo_ = 0;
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
