// The host making a new workbook through one of the add-in's template commands,
// in process: the command found by the template's name or caption, the new
// workbook saved as asked, an existing file kept unless replacing is asked for.
#include "AmbienteShell.h"

#include <fstream>
#include <sstream>

#include "host/Esiti.h"
#include "host/NuovaCartella.h"
#include "support/Openpyxl.h"

namespace fs = std::filesystem;

namespace {

// The fixture points DirXLT at the built templates, connects the add-in, and gathers the templates
// it offers. Nuova looks a template up by name, then makes and saves the new workbook.
class NuovaCartellaHost : public prova::AmbienteShell {
protected:
    void SetUp() override {
        AmbienteShell::SetUp();
        Salva("DirXLT", ROTAVIA_MODELLI_XLTX);
        addIn.OnConnection(&app, 1);
        modelli = host::ModelliDegliAddIn({&addIn});
    }
    int Nuova(const std::string& nome, const fs::path& uscita, bool sovrascrivi = false) {
        errore.str({});
        // TrovaModello runs before EseguiNuovaCartella and throws ErroreUso for an unknown name,
        // so a bad name stops before anything runs.
        return host::EseguiNuovaCartella(app, host::TrovaModello(modelli, nome), uscita.string(), sovrascrivi,
                                         errore);
    }
    static std::string Modello(const std::string& nome) {
        return std::string(ROTAVIA_MODELLI_XLTX) + "/" + nome + ".xltx";
    }

    std::vector<host::ModelloHost> modelli;
    std::ostringstream errore;
};

TEST_F(NuovaCartellaHost, NomiDeiModelli) {
    ModLingua::LinguaCorrente = 2;
    // A null add-in in the list is skipped. ModelliDegliAddIn({nullptr}) below must give an empty
    // list.
    modelli = host::ModelliDegliAddIn({&addIn, nullptr});
    struct Caso { std::string nome, file; };
    // A template is found by its file name (with or without ".xlt"), or by its Italian or
    // translated caption, all without case. Partial names, ".xltx", menu labels and ribbon ids are
    // refused.
    const Caso casi[] = {
        {"2D-polare", "2D-polare.xlt"},
        {"2D-polare.xlt", "2D-polare.xlt"},
        {"2d-POLARE", "2D-polare.xlt"},
        {"Piana, a disco", "2D-polare.xlt"},
        {"piana, A DISCO", "2D-polare.xlt"},
        {ModLingua::Traduci("Piana, a disco"), "2D-polare.xlt"},
        {"Per cinematica inversa", "cinema-inv.xlt"},
        {"Nuovo tubo flessibile", "ConduraFlex.xlt"},
        {"conduraHARD", "ConduraHard.xlt"},
    };
    for (const Caso& c : casi) EXPECT_EQ(host::TrovaModello(modelli, c.nome).voce.file, c.file) << c.nome;
    for (const char* nome : {"", "Piana", "2D", "xlt", ".xlt", "2D-polare.xltx", "Nuova camma", "Tubi", "Ribbon101"})
        EXPECT_THROW(host::TrovaModello(modelli, nome), host::ErroreUso) << nome;
    EXPECT_TRUE(host::ModelliDegliAddIn({nullptr}).empty());
}

TEST_F(NuovaCartellaHost, SalvataAlNomeChiesto) {
    const fs::path uscita = radice / "camma.xlsx";
    EXPECT_EQ(Nuova("Piana, a disco", uscita), host::EsitoRiuscito) << errore.str();
    for (const char* cella : {"A2", "C27", "E27"})
        EXPECT_EQ(prova::CellaDaOpenpyxl(uscita.string(), "Calcolo ", cella),
                  prova::CellaDaOpenpyxl(Modello("2D-polare"), "Calcolo ", cella))
            << cella;
    // "1" is the default language code, and the error stream must stay empty. The active workbook
    // must end up named with the absolute output path.
    EXPECT_EQ(prova::CellaDaOpenpyxl(uscita.string(), "Calcolo ", "I69"), "1");
    EXPECT_TRUE(app.ActiveWorkbook().FullName() == fs::absolute(uscita).string());
    EXPECT_EQ(errore.str(), "");
}

// An existing file is kept unless replacing it is asked for.
TEST_F(NuovaCartellaHost, FileEsistenteTenuto) {
    const fs::path uscita = radice / "tubo.xlsx";
    std::ofstream(uscita) << "il mio lavoro";
    // The existing file causes EsitoUso before any workbook is made, and its text stays as it was.
    EXPECT_EQ(Nuova("ConduraFlex", uscita), host::EsitoUso);
    EXPECT_NE(errore.str().find("exists and is kept (--force replaces it)"), std::string::npos) << errore.str();
    EXPECT_EQ(prova::ContenutoFile(uscita), "il mio lavoro");
    EXPECT_EQ(app.Workbooks().Count(), 0) << "nothing was run";

    // When replacing is asked for, the tube workbook overwrites the file; its "Calcolo Flex" sheet
    // must match the template.
    EXPECT_EQ(Nuova("ConduraFlex", uscita, true), host::EsitoRiuscito) << errore.str();
    EXPECT_EQ(prova::CellaDaOpenpyxl(uscita.string(), "Calcolo Flex", "A1"),
              prova::CellaDaOpenpyxl(Modello("ConduraFlex"), "Calcolo Flex", "A1"));
}

// A command that makes no workbook: its message was shown, nothing is saved and
// the run counts as failed.
TEST_F(NuovaCartellaHost, NessunaNuovaCartellaNienteSalvato) {
    fs::create_directory(radice / "vuota");
    // An empty template folder makes the command show only its "cannot find" message. The add-in
    // connects again after the setting is saved, and the run must give EsitoErrore with no output
    // file.
    Salva("DirXLT", (radice / "vuota").string());
    addIn.OnConnection(&app, 1);
    CartellaCamma();
    const fs::path uscita = radice / "camma.xlsx";
    EXPECT_EQ(Nuova("2D-polare", uscita), host::EsitoErrore);
    EXPECT_NE(errore.str().find("no new workbook was made from 2D-polare.xlt; nothing saved"), std::string::npos)
        << errore.str();
    EXPECT_FALSE(fs::exists(uscita));
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo.rfind("Impossibile trovare il file ", 0), 0u);
}

} // namespace
