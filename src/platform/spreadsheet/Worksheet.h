#pragma once
// Sheets of a workbook: worksheets with cells, and chart sheets with a chart
// whose two axes can be scaled. A Worksheet handle names either kind (as the
// host's Sheets collection holds both); cell members raise 438 on a chart sheet.
#include <memory>
#include <string>

#include "platform/spreadsheet/Range.h"

namespace spreadsheet {

namespace dettaglio {
struct SerieGrafico;
}

class Worksheet {
public:
    Worksheet() = default;
    Worksheet(std::shared_ptr<dettaglio::Cartella> c, dettaglio::Foglio* f) : cartella_(std::move(c)), foglio_(f) {}

    explicit operator bool() const { return foglio_ != nullptr; }
    friend bool operator==(const Worksheet& a, const Worksheet& b) { return a.foglio_ == b.foglio_; }

    std::string Name() const;
    bool IsChartSheet() const;
    // Makes the sheet the active sheet of its workbook, which must be the active
    // workbook (else 1004).
    void Select() const;

    // An address on this sheet: "A1", "K9:O100", "A1:B3,D1" (1004 when it is no
    // address, or names another sheet).
    spreadsheet::Range Range(const std::string& indirizzo) const;
    // The rectangle that spans both ranges.
    spreadsheet::Range Range(const spreadsheet::Range& primo, const spreadsheet::Range& ultimo) const;
    spreadsheet::Range Cells(long riga, long colonna) const;
    // Whole columns: "A:C" or "E".
    spreadsheet::Range Columns(const std::string& colonne) const;
    // From the first to the last row and column holding content or formatting.
    spreadsheet::Range UsedRange() const;

    dettaglio::Foglio* Dati() const { return foglio_; }
    const std::shared_ptr<dettaglio::Cartella>& Cartella() const { return cartella_; }

private:
    dettaglio::Foglio& Controlla() const;
    dettaglio::Foglio& Celle() const;

    std::shared_ptr<dettaglio::Cartella> cartella_;
    dettaglio::Foglio* foglio_ = nullptr;
};

// An axis of a chart: 1 the category (x) axis, 2 the value (y) axis. A scale
// never set reads 0 and is left to the chart.
class Axis {
public:
    Axis(std::shared_ptr<dettaglio::Cartella> c, dettaglio::Foglio* f, int quale)
        : cartella_(std::move(c)), foglio_(f), quale_(quale) {}
    double MinimumScale() const;
    void MinimumScale(double v) const;
    double MaximumScale() const;
    void MaximumScale(double v) const;
    double MajorUnit() const;
    void MajorUnit(double v) const;  // must be positive (else 1004)

private:
    std::shared_ptr<dettaglio::Cartella> cartella_;
    dettaglio::Foglio* foglio_;
    int quale_;
};

// A series of an XY chart: its name and the cells of its x and y values, each
// given as a reference with its sheet ("='Calcolo '!$R$9:$R$1000"; the "=" is
// optional and read back). A reference that names no sheet, or more than one
// area, raises 1004.
class Series {
public:
    Series(std::shared_ptr<dettaglio::Cartella> c, dettaglio::Foglio* f, long indice)
        : cartella_(std::move(c)), foglio_(f), indice_(indice) {}
    std::string Name() const;
    void Name(const std::string& nome) const;
    std::string XValues() const;
    void XValues(const std::string& riferimento) const;
    std::string Values() const;
    void Values(const std::string& riferimento) const;

private:
    dettaglio::SerieGrafico& Dati() const;
    std::shared_ptr<dettaglio::Cartella> cartella_;
    dettaglio::Foglio* foglio_;
    long indice_;
};

// The series of a chart in their order.
class SeriesCollection {
public:
    SeriesCollection(std::shared_ptr<dettaglio::Cartella> c, dettaglio::Foglio* f) : cartella_(std::move(c)), foglio_(f) {}
    long Count() const;
    Series operator()(long indice) const;  // from 1; 9 out of range
    // A new series at the end, with no name and no cells yet.
    Series NewSeries() const;

private:
    std::shared_ptr<dettaglio::Cartella> cartella_;
    dettaglio::Foglio* foglio_;
};

class Chart {
public:
    Chart() = default;
    Chart(std::shared_ptr<dettaglio::Cartella> c, dettaglio::Foglio* f) : cartella_(std::move(c)), foglio_(f) {}
    explicit operator bool() const { return foglio_ != nullptr; }
    std::string Name() const;
    // xlCategory (1) or xlValue (2); anything else raises 1004.
    Axis Axes(int tipo) const;
    spreadsheet::SeriesCollection SeriesCollection() const;

private:
    std::shared_ptr<dettaglio::Cartella> cartella_;
    dettaglio::Foglio* foglio_ = nullptr;
};

// The sheets of a workbook in their order: all of them (Sheets), only the
// worksheets (Worksheets) or only the chart sheets (Charts).
class Fogli {
public:
    enum class Tipo { Tutti, FogliDiLavoro, Grafici };

    class Iteratore {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = Worksheet;
        Iteratore() = default;
        Iteratore(const Fogli* f, long i) : f_(f), i_(i) {}
        Worksheet operator*() const { return (*f_)(i_); }
        Iteratore& operator++() { ++i_; return *this; }
        Iteratore operator++(int) { Iteratore t = *this; ++i_; return t; }
        friend bool operator==(const Iteratore& a, const Iteratore& b) { return a.i_ == b.i_; }

    private:
        const Fogli* f_ = nullptr;
        long i_ = 1;
    };

    Fogli(std::shared_ptr<dettaglio::Cartella> c, Tipo t) : cartella_(std::move(c)), tipo_(t) {}

    long Count() const;
    // By position from 1, or by name ignoring case; 9 when there is none.
    Worksheet operator()(long indice) const;
    Worksheet operator()(const std::string& nome) const;
    Worksheet Item(long indice) const { return (*this)(indice); }
    Worksheet Item(const std::string& nome) const { return (*this)(nome); }
    // Adds a sheet at the end (a chart sheet in Charts, a worksheet otherwise).
    // 1004 when the name is taken or not a valid sheet name.
    Worksheet Add(const std::string& nome) const;

    Iteratore begin() const { return Iteratore(this, 1); }
    Iteratore end() const { return Iteratore(this, Count() + 1); }

private:
    bool Appartiene(const dettaglio::Foglio& f) const;

    std::shared_ptr<dettaglio::Cartella> cartella_;
    Tipo tipo_;
};

} // namespace spreadsheet
