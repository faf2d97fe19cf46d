#pragma once
// A range of cells: one or more rectangular areas of one worksheet. Like every
// object of the host it is a reference: copies name the same cells, and a range
// made by default is Nothing (every member then raises 91).
//
// Value and Formula follow the host:
//   - Value() of one cell gives its value (a formula's last result); of several
//     cells it raises 13, as assigning the host's array to a single value does.
//   - Value(v) writes v into every cell. A text is stored as the host stores
//     typed text: "" empties the cell; a leading apostrophe stores the rest as
//     text; a text that reads whole as a number ("." as the decimal point)
//     becomes that number; anything else stays text. Nothing becomes a date and
//     a text never becomes a formula. A number that is not finite raises 6.
//   - Formula(f) with a leading "=" stores a formula (1004 when it cannot be
//     read); without it, the same as Value(f). Formula() gives "=..." for a
//     formula, otherwise the value as text ("" when empty).
//   - In automatic calculation every read sees every formula up to date; in
//     manual calculation a formula is calculated once when it is written and
//     then only when the calculation runs again.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/spreadsheet/Indirizzi.h"
#include "platform/spreadsheet/Valore.h"

namespace spreadsheet {

namespace dettaglio {
class Cartella;
class Foglio;
}

class Worksheet;

// The shared part of a range's formatting objects.
// The areas of a range. Nearly every range is one area, and a computation makes a
// range for every cell it reads or writes: that one area is kept in place, with
// no allocation.
class AreeRange {
public:
    AreeRange() = default;
    AreeRange(const Rettangolo& area) : prima_(area), quante_(1) {}
    AreeRange(std::vector<Rettangolo> aree) : quante_(aree.size()) {
        if (aree.size() == 1) prima_ = aree[0];
        else altre_ = std::move(aree);
    }

    const Rettangolo* begin() const { return altre_.empty() ? &prima_ : altre_.data(); }
    const Rettangolo* end() const { return begin() + quante_; }
    std::size_t size() const { return quante_; }
    bool empty() const { return quante_ == 0; }
    const Rettangolo& operator[](std::size_t i) const { return begin()[i]; }
    const Rettangolo& front() const { return *begin(); }
    std::vector<Rettangolo> Vettore() const { return {begin(), end()}; }

private:
    Rettangolo prima_;
    std::vector<Rettangolo> altre_;  // two areas or more
    std::size_t quante_ = 0;
};

class FormatoRange {
public:
    FormatoRange() = default;
    FormatoRange(std::shared_ptr<dettaglio::Cartella> c, dettaglio::Foglio* f, AreeRange aree)
        : cartella_(std::move(c)), foglio_(f), aree_(std::move(aree)) {}

protected:
    std::shared_ptr<dettaglio::Cartella> cartella_;
    dettaglio::Foglio* foglio_ = nullptr;
    AreeRange aree_;
};

// Reading a format of several cells gives that of the first cell.
class Font : public FormatoRange {
public:
    using FormatoRange::FormatoRange;
    bool Bold() const;
    void Bold(bool grassetto) const;
    // 1 to 56 (the default palette), xlColorIndexAutomatic; 0 also means automatic.
    int ColorIndex() const;
    void ColorIndex(int indice) const;
};

class Interior : public FormatoRange {
public:
    using FormatoRange::FormatoRange;
    // 1 to 56 or xlColorIndexNone; a colour brings a solid pattern with it when
    // the cell had none, and none takes the pattern away.
    int ColorIndex() const;
    void ColorIndex(int indice) const;
    // xlPatternSolid or xlPatternNone.
    int Pattern() const;
    void Pattern(int motivo) const;
};

class Range {
public:
    struct Conteggio {
        long n;
        long Count() const { return n; }
    };

    class Iteratore {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = Range;
        Iteratore() = default;
        Iteratore(const Range* r, std::size_t area, long riga, long colonna)
            : r_(r), area_(area), riga_(riga), colonna_(colonna) {}
        Range operator*() const;
        Iteratore& operator++();
        Iteratore operator++(int) { Iteratore t = *this; ++*this; return t; }
        friend bool operator==(const Iteratore& a, const Iteratore& b) {
            return a.area_ == b.area_ && a.riga_ == b.riga_ && a.colonna_ == b.colonna_;
        }

    private:
        const Range* r_ = nullptr;
        std::size_t area_ = 0;
        long riga_ = 0, colonna_ = 0;
    };

    Range() = default;
    Range(std::shared_ptr<dettaglio::Cartella> c, dettaglio::Foglio* f, AreeRange aree);

    explicit operator bool() const { return foglio_ != nullptr; }

    Valore Value() const;
    void Value(const Valore& v) const;
    std::string Formula() const;
    void Formula(const std::string& formula) const;
    void ClearContents() const;
    // Selects the range; its sheet must be the active sheet (else 1004).
    void Select() const;

    // The range moved by the given rows and columns (1004 off the sheet).
    Range Offset(long righe, long colonne) const;
    // Row and column of the first cell of the first area.
    long Row() const;
    long Column() const;
    // Rows and columns of the first area, as the host counts them.
    Conteggio Rows() const;
    Conteggio Columns() const;
    // Cells in all areas.
    long Count() const;

    spreadsheet::Font Font() const;
    spreadsheet::Interior Interior() const;
    spreadsheet::Worksheet Worksheet() const;

    // The cells one by one: area after area, each row by row, left to right.
    Iteratore begin() const;
    Iteratore end() const;

    std::vector<Rettangolo> Aree() const { return aree_.Vettore(); }

private:
    friend class Iteratore;
    void Controlla() const;

    std::shared_ptr<dettaglio::Cartella> cartella_;
    dettaglio::Foglio* foglio_ = nullptr;
    AreeRange aree_;
};

} // namespace spreadsheet
