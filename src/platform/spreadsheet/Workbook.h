#pragma once
// A workbook: its sheets in order, its defined names, its file.
//
// A workbook made from a template has no file: its Name is the host's default
// name ("Cartel1", "Cartel2", ...) and its FullName the same name, without any
// path separator. SaveAs gives it a file; from then on Name is the file name and
// FullName the absolute path. Save writes the whole workbook to a new file
// beside the old one and renames it over the old one, so that a save that fails
// leaves the previous file as it was. SaveAs replaces a link standing at its
// name, never writing through it; Save of a workbook whose file is reached through
// a link (one opened through it) writes the file the link leads to, the one it was
// read from, and the link stays. A read-only file is not replaced (1004).
#include <memory>
#include <string>

#include "platform/spreadsheet/Worksheet.h"

namespace spreadsheet {

// A defined name of the workbook ("legge"), referring to cells ("='Calcolo '!$E$27").
class NomeDefinito {
public:
    NomeDefinito(std::string nome, std::string riferimento) : nome_(std::move(nome)), riferimento_(std::move(riferimento)) {}
    const std::string& Name() const { return nome_; }
    const std::string& RefersTo() const { return riferimento_; }

private:
    std::string nome_;
    std::string riferimento_;
};

class Nomi {
public:
    explicit Nomi(std::shared_ptr<dettaglio::Cartella> c) : cartella_(std::move(c)) {}
    long Count() const;
    // The name, ignoring case; 1004 when the workbook does not define it. A name of
    // one sheet goes after its sheet: "Foglio1!passo", "'It''s'!Print_Area".
    NomeDefinito operator()(const std::string& nome) const;
    NomeDefinito Item(long indice) const;  // from 1, the sheets' names too; 9 out of range
    // Defines (or redefines) a name of the workbook. The reference must name a sheet and cells,
    // with or without the leading "=" (1004 otherwise).
    NomeDefinito Add(const std::string& nome, const std::string& riferimento) const;

private:
    std::shared_ptr<dettaglio::Cartella> cartella_;
};

class Workbook {
public:
    Workbook() = default;
    explicit Workbook(std::shared_ptr<dettaglio::Cartella> c) : cartella_(std::move(c)) {}

    explicit operator bool() const { return cartella_ != nullptr; }
    friend bool operator==(const Workbook& a, const Workbook& b) { return a.cartella_ == b.cartella_; }

    std::string Name() const;
    std::string FullName() const;

    Fogli Sheets() const;
    Worksheet Sheets(const std::string& nome) const;
    Worksheet Sheets(long indice) const;
    Fogli Worksheets() const;
    Worksheet Worksheets(const std::string& nome) const;
    Worksheet Worksheets(long indice) const;
    Fogli Charts() const;
    spreadsheet::Chart Charts(const std::string& nome) const;

    Nomi Names() const;
    NomeDefinito Names(const std::string& nome) const;

    // 1004 for a workbook that has no file yet: it needs SaveAs first.
    void Save() const;
    void SaveAs(const std::string& percorso) const;

    bool PrecisionAsDisplayed() const;
    void PrecisionAsDisplayed(bool v) const;

    const std::shared_ptr<dettaglio::Cartella>& Dati() const { return cartella_; }

private:
    dettaglio::Cartella& Controlla() const;
    std::shared_ptr<dettaglio::Cartella> cartella_;
};

} // namespace spreadsheet
