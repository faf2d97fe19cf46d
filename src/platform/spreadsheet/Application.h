#pragma once
// The spreadsheet host's application: its open workbooks and their windows,
// the active workbook, sheet and window, the calculation mode, and the look-up
// of a defined name (Goto). The host program makes one and registers it as the
// running object of class "Excel.Application"; the system's code finds it there.
//
// Handles are references: copies of an Application name the same host.
#include <memory>
#include <string>

#include "platform/spreadsheet/BarreComandi.h"
#include "platform/spreadsheet/Costanti.h"
#include "platform/spreadsheet/Workbook.h"

namespace spreadsheet {

namespace dettaglio {
struct StatoApplicazione;
}

// The class name under which the host registers its application.
inline constexpr const char* ClasseApplicazione = "Excel.Application";

// A workbook's window: its caption is the workbook's name.
class Window {
public:
    Window() = default;
    Window(std::shared_ptr<dettaglio::StatoApplicazione> a, std::shared_ptr<dettaglio::Cartella> c)
        : app_(std::move(a)), cartella_(std::move(c)) {}
    explicit operator bool() const { return cartella_ != nullptr; }

    std::string Caption() const;
    // Makes the window's workbook the active workbook.
    void Activate() const;
    // xlMaximized, xlMinimized or xlNormal (1004 for anything else).
    long WindowState() const;
    void WindowState(long stato) const;

private:
    dettaglio::Cartella& Controlla() const;
    std::shared_ptr<dettaglio::StatoApplicazione> app_;
    std::shared_ptr<dettaglio::Cartella> cartella_;
};

// The windows in the order their workbooks were opened.
class Finestre {
public:
    class Iteratore {
    public:
        using difference_type = std::ptrdiff_t;
        using value_type = Window;
        Iteratore() = default;
        Iteratore(const Finestre* f, long i) : f_(f), i_(i) {}
        Window operator*() const { return (*f_)(i_); }
        Iteratore& operator++() { ++i_; return *this; }
        Iteratore operator++(int) { Iteratore t = *this; ++i_; return t; }
        friend bool operator==(const Iteratore& a, const Iteratore& b) { return a.i_ == b.i_; }

    private:
        const Finestre* f_ = nullptr;
        long i_ = 1;
    };

    explicit Finestre(std::shared_ptr<dettaglio::StatoApplicazione> a) : app_(std::move(a)) {}
    long Count() const;
    Window operator()(long indice) const;               // from 1; 9 out of range
    Window operator()(const std::string& caption) const; // exact caption; 9 when none
    Iteratore begin() const { return Iteratore(this, 1); }
    Iteratore end() const { return Iteratore(this, Count() + 1); }

private:
    std::shared_ptr<dettaglio::StatoApplicazione> app_;
};

class CartelleDiLavoro {
public:
    explicit CartelleDiLavoro(std::shared_ptr<dettaglio::StatoApplicazione> a) : app_(std::move(a)) {}

    // A new workbook, made active. From a template file (.xltx or .xlsx; "x.xlt"
    // opens "x.xltx" when there is no "x.xlt"): a copy of its content, not saved,
    // named "Cartel<n>". Without a template: one empty worksheet "Foglio1".
    // A template that is missing or cannot be read raises 1004.
    Workbook Add(const std::string& modello = {}) const;
    // Opens a workbook file (or activates it when already open). 1004 when the
    // file is missing or is not a workbook that can be read.
    Workbook Open(const std::string& percorso) const;
    long Count() const;
    Workbook operator()(long indice) const;             // from 1; 9 out of range
    Workbook operator()(const std::string& nome) const; // by Name ignoring case; 9 when none

private:
    std::shared_ptr<dettaglio::StatoApplicazione> app_;
};

class Application {
public:
    // A new host application with no workbook open.
    static Application Nuova();
    Application() = default;  // Nothing
    explicit operator bool() const { return app_ != nullptr; }
    friend bool operator==(const Application& a, const Application& b) { return a.app_ == b.app_; }

    CartelleDiLavoro Workbooks() const;
    Finestre Windows() const;
    Window Windows(const std::string& caption) const;
    Window Windows(long indice) const;

    // Nothing when no workbook is open.
    Workbook ActiveWorkbook() const;
    Worksheet ActiveSheet() const;
    Window ActiveWindow() const;
    // The chart of the active sheet when it is a chart sheet, else Nothing.
    spreadsheet::Chart ActiveChart() const;

    // On the active sheet of the active workbook; an address with a sheet in
    // front ("'Calcolo Flex'!B9") names that sheet of the active workbook.
    spreadsheet::Range Range(const std::string& indirizzo) const;
    spreadsheet::Range Cells(long riga, long colonna) const;
    Worksheet Sheets(const std::string& nome) const;

    // The selection of the active sheet; 91 without a workbook, 438 when the
    // active sheet is a chart sheet (its selection is not a range of cells).
    spreadsheet::Range Selection() const;
    // Selects the cells of a defined name of the active workbook, activating
    // their sheet; 1004 when the workbook does not define the name.
    void Goto(const std::string& riferimento) const;

    // xlCalculationManual or xlCalculationAutomatic (1004 for anything else).
    // Switching to automatic brings every formula of every workbook up to date.
    long Calculation() const;
    void Calculation(long modo) const;
    double MaxChange() const;
    void MaxChange(double v) const;

    // The host's command bars: its menu bar, in the language of its interface
    // when they are first asked for, and the toolbars added.
    spreadsheet::CommandBars CommandBars() const;

    std::string Version() const;  // "16.0" unless set
    void ImpostaVersione(const std::string& versione) const;
    // The language of the host's interface (msoLanguageIDUI): 1040 unless set.
    long LanguageID(int quale = msoLanguageIDUI) const;
    void ImpostaLinguaInterfaccia(long id) const;

private:
    explicit Application(std::shared_ptr<dettaglio::StatoApplicazione> a) : app_(std::move(a)) {}
    dettaglio::StatoApplicazione& Controlla() const;
    std::shared_ptr<dettaglio::StatoApplicazione> app_;
};

// The class name of a new sheet object, as a client creates one to reach a host
// that opens templates for it.
inline constexpr const char* ClasseFoglio = "Excel.Sheet";

// What creating an "Excel.Sheet" object gives: a way to the host application
// that serves it. No workbook is made for the object.
class FoglioAutomazione {
public:
    explicit FoglioAutomazione(spreadsheet::Application app) : app_(std::move(app)) {}
    spreadsheet::Application Application() const { return app_; }

private:
    spreadsheet::Application app_;
};

// The file a template name answers to: the name itself, or for "x.xlt" the file
// "x.xltx" when there is no "x.xlt" but there is an "x.xltx".
std::string FileDelModello(const std::string& modello);

// The host's part of the running-object registry: its application as the
// running "Excel.Application", and new "Excel.Sheet" objects served by it.
void RegistraApplicazione(const Application& app);
void RevocaApplicazione();
// The running host application; 429 when none is registered.
Application ApplicazioneInEsecuzione();

} // namespace spreadsheet
