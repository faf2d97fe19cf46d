/*
 * Tests path splitting and the save and open file dialogs against a fake user that records each
 * dialog and returns queued answers. The dialog's folder, name and extension follow CartellaDi,
 * NomeFileDi and EstensioneDi applied to the default path, so those helpers are checked first.
 */
#include "services/ModSaveFile.h"

#include "platform/runtime/ErroreRuntime.h"
#include "platform/ui/Utente.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The folder keeps the last '/' and the name follows it; with no '/', both are the whole path. The
// extension follows the last '.'. It is the whole name when there is no dot, and empty after a
// trailing dot.
TEST(PartiDelPercorso, CartellaNomeEdEstensione) {
    struct Caso { std::string percorso, cartella, nome; };
    const std::vector<Caso> casi = {
        {"/a/b.txt", "/a/", "b.txt"},
        {"legge.txt", "legge.txt", "legge.txt"},        // no "/": its own folder and name
        {"/dati/legge", "/dati/", "legge"},
        {"/dati/", "/dati/", ""},
        {"*.shp", "*.shp", "*.shp"},
        {"", "", ""},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(ModSaveFile::CartellaDi(c.percorso), c.cartella) << c.percorso;
        EXPECT_EQ(ModSaveFile::NomeFileDi(c.percorso), c.nome) << c.percorso;
    }
    const std::vector<std::pair<std::string, std::string>> estensioni = {
        {"b.txt", "txt"}, {"archivio.tar.gz", "gz"}, {"legge", "legge"}, {"legge.", ""}, {"", ""},
    };
    for (const auto& [nome, atteso] : estensioni) EXPECT_EQ(ModSaveFile::EstensioneDi(nome), atteso) << nome;
}

struct CasoDialogo {
    bool salva;
    std::string predefinito, descrizione, filtro;
    // What the dialog is given.
    std::string titolo, filtroDialogo, cartella, nomeFile, estensione;
};

TEST(DialoghiFile, FiltriTitoliECartelle) {
    // The title is "Seleziona il nome del " plus the description. With no filter the dialog gets
    // "description (*ext)|*.ext"; a given filter has its NUL separators turned into bars and
    // "*.ext" appended. Save lower-cases the extension and fills in the name, while open
    // upper-cases it and leaves the name empty. So "/dati/Legge.TXT" saves as "txt" and
    // "/cnc/testa.nc" opens as "NC".
    const std::vector<CasoDialogo> casi = {
        {true, "/dati/legge.txt", "file esportazione moto", "",
         "Seleziona il nome del file esportazione moto", "file esportazione moto (*txt)|*.txt", "/dati/", "legge.txt", "txt"},
        {true, "/dati/Legge.TXT", "file", "",
         "Seleziona il nome del file", "file (*txt)|*.txt", "/dati/", "Legge.TXT", "txt"},
        {true, "/dati/legge", "file", "",
         "Seleziona il nome del file", "file (*legge)|*.legge", "/dati/", "legge", "legge"},
        {true, "legge.txt", "file", "",
         "Seleziona il nome del file", "file (*txt)|*.txt", "legge.txt", "legge.txt", "txt"},
        {true, "/tmp/moto.txt", "file esportazione moto", "*.DAT\0*.dat\0*.TAB\0*.tab\0*.TXT\0*.txt\0"s,
         "Seleziona il nome del file esportazione moto", "*.DAT|*.dat|*.TAB|*.tab|*.TXT|*.txt|*.txt", "/tmp/",
         "moto.txt", "txt"},
        {true, "/tmp/cam1.dxf", "File dxf dello sviluppo", "*.dxf\0"s,
         "Seleziona il nome del File dxf dello sviluppo", "*.dxf|*.dxf", "/tmp/", "cam1.dxf", "dxf"},
        {false, "*.shp", "file camlinks/motion", "*.mec\0*.MEC\0"s,
         "Seleziona il nome del file camlinks/motion", "*.mec|*.MEC|*.SHP", "*.shp", "", "SHP"},
        {false, "/cnc/testa.nc", "intestazione file MU/CN", "",
         "Seleziona il nome del intestazione file MU/CN", "intestazione file MU/CN (*NC)|*.NC", "/cnc/", "", "NC"},
    };
    for (const auto& c : casi) {
        ui::UtenteDiProva utente;
        const std::string r = c.salva ? ModSaveFile::ChiediFileSalva(c.predefinito, c.descrizione, c.filtro)
                                      : ModSaveFile::ChiediFileApri(c.predefinito, c.descrizione, c.filtro);
        // No answer is queued, so the fake cancels and the default path is returned.
        EXPECT_EQ(r, c.predefinito) << "cancelled: the default comes back";
        ASSERT_EQ(utente->dialoghi.size(), 1u);
        const auto& d = utente->dialoghi[0];
        EXPECT_EQ(d.salva, c.salva) << c.predefinito;
        EXPECT_EQ(d.titolo, c.titolo) << c.predefinito;
        EXPECT_EQ(d.filtro, c.filtroDialogo) << c.predefinito;
        // The filter index is 2 in every case.
        EXPECT_EQ(d.indiceFiltro, 2) << c.predefinito;
        EXPECT_EQ(d.cartellaIniziale, c.cartella) << c.predefinito;
        EXPECT_EQ(d.nomeFile, c.nomeFile) << c.predefinito;
        EXPECT_EQ(d.estensionePredefinita, c.estensione) << c.predefinito;
    }
}

// Answers are used in order. Blanks are trimmed, and an all-blank answer counts as no choice,
// returning the default.
TEST(DialoghiFile, IlPercorsoSceltoTornaSenzaSpazi) {
    ui::UtenteDiProva utente;
    utente->risposteFile = {"  /scelto/file.txt  ", "/aperto.mec", "   "};
    EXPECT_EQ(ModSaveFile::ChiediFileSalva("/dati/legge.txt", "file", ""), "/scelto/file.txt");
    EXPECT_EQ(ModSaveFile::ChiediFileApri("*.shp", "file", ""), "/aperto.mec");
    EXPECT_EQ(ModSaveFile::ChiediFileApri("*.shp", "file", ""), "*.shp");
}

// A default name of 254 characters passes, but 255 raises error 5 before any dialog opens, so only
// the first call is recorded.
TEST(DialoghiFile, NomePredefinitoTroppoLungo) {
    ui::UtenteDiProva utente;
    const std::string nome254(254, 'a'), nome255(255, 'a');
    EXPECT_EQ(ModSaveFile::ChiediFileSalva("/d/" + nome254, "file", ""), "/d/" + nome254);
    try {
        ModSaveFile::ChiediFileSalva("/d/" + nome255, "file", "");
        ADD_FAILURE() << "a 255-character name does not fit the dialog";
    } catch (const runtime::ErroreRuntime& e) {
        EXPECT_EQ(e.Number(), 5);
    }
    EXPECT_EQ(utente->dialoghi.size(), 1u);
}

} // namespace
