#pragma once
// Shared helpers of the computation tests: a private working folder, a scripted
// user, files written and read byte for byte, and the python peers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/FileTesto.h"
#include "platform/ui/Utente.h"
#include "services/ImpostazioniUtente.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

namespace prova {

namespace fs = std::filesystem;

inline std::string LeggiFile(const std::string& percorso) {
    std::ifstream in(percorso, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void ScriviFile(const std::string& percorso, const std::string& contenuto) {
    std::ofstream out(percorso, std::ios::binary | std::ios::trunc);
    out << contenuto;
}

// The lines joined with CR LF, each ended by it.
inline std::string Righe(const std::vector<std::string>& righe) {
    std::string s;
    for (const auto& r : righe) s += r + "\r\n";
    return s;
}

// The output of a command run through the shell (the command is the test's own).
inline std::string Esegui(const std::string& comando) {
    std::string uscita;
    FILE* p = popen(comando.c_str(), "r");
    if (!p) return uscita;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) uscita.append(buf, n);
    pclose(p);
    return uscita;
}

inline std::vector<std::string> DividiRighe(const std::string& testo) {
    std::vector<std::string> righe;
    std::istringstream in(testo);
    for (std::string r; std::getline(in, r);) righe.push_back(r);
    return righe;
}

inline std::string FixtureCamma(const std::string& nome) { return std::string(ROTAVIA_FIXTURES) + "/cam/" + nome; }

// Every test of the computation: a private folder with a working folder inside it,
// the Italian texts, no customer variant, no remembered error, a scripted user,
// and no file left open afterwards.
class ProvaCamma : public ::testing::Test {
protected:
    void SetUp() override {
        std::string modello = (fs::temp_directory_path() / "rotavia-cam-XXXXXX").string();
        ASSERT_NE(mkdtemp(modello.data()), nullptr);
        cartella_ = modello;
        fs::create_directory(cartella_ / "lavoro");
        cartellaLavoroPrima_ = ModWin32::CartellaLavoro;
        ModWin32::CartellaLavoro = (cartella_ / "lavoro").string();
        ModLingua::CaricaTesti();
        ModLingua::LinguaCorrente = 1;
        ModWin32::UltimoErrore = 0;
        ImpostazioniUtente::VarianteCliente = ImpostazioniUtente::Variante::Nessuna;
    }
    void TearDown() override {
        runtime::ChiudiTuttiIFile();
        runtime::FileProvvisorio::ImpostaAllaSostituzione({});
        ImpostazioniUtente::VarianteCliente = ImpostazioniUtente::Variante::Nessuna;
        ModWin32::CartellaLavoro = cartellaLavoroPrima_;
        ModWin32::UltimoErrore = 0;
        std::error_code ec;
        fs::permissions(cartella_ / "lavoro", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(cartella_, ec);
    }

    // A path in the test's private folder (outside the working folder).
    std::string Percorso(const std::string& nome) const { return (cartella_ / nome).string(); }
    std::string Lavoro() const { return ModWin32::CartellaLavoro; }
    // The names in the working folder.
    std::vector<std::string> FileNelLavoro() const {
        std::vector<std::string> nomi;
        std::error_code ec;
        for (const auto& voce : fs::directory_iterator(Lavoro(), ec)) nomi.push_back(voce.path().filename().string());
        return nomi;
    }

    ui::UtenteDiProva utente;

private:
    fs::path cartella_;
    std::string cartellaLavoroPrima_;
};

} // namespace prova
