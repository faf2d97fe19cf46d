#pragma once
// A folder of the test's own for output files, made afresh for each test, with
// the system's unnamed files (parameter false) or as on a system without them
// (true); the hooks of the outputs off again at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/runtime/FileProvvisorio.h"
#include "platform/runtime/FileTesto.h"

namespace prova {

// Every name of a folder with what it is: a file's content, a link's target, or
// the kind of anything else.
inline std::map<std::string, std::string> ContenutoCartella(const std::filesystem::path& cartella) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> nomi;
    for (const auto& voce : fs::directory_iterator(cartella)) {
        const fs::path& p = voce.path();
        const auto stato = fs::symlink_status(p);
        std::string cosa;
        if (fs::is_symlink(stato)) {
            cosa = "-> " + fs::read_symlink(p).string();
        } else if (fs::is_regular_file(stato)) {
            std::ifstream in(p, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            cosa = ss.str();
        } else {
            cosa = "kind " + std::to_string(static_cast<int>(stato.type()));
        }
        nomi[p.filename().string()] = cosa;
    }
    return nomi;
}

class CartellaDiUscite : public ::testing::TestWithParam<bool> {
protected:
    explicit CartellaDiUscite(std::string nome) : nome_(std::move(nome)) {}
    void SetUp() override {
        runtime::FileProvvisorio::ImpostaSenzaFileAnonimi(GetParam());
        cartella = std::filesystem::temp_directory_path() / (nome_ + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(cartella);
        std::filesystem::create_directories(cartella);
    }
    void TearDown() override {
        runtime::FileProvvisorio::ImpostaGuasti({});
        runtime::ScartaTuttiIFile();
        runtime::FileProvvisorio::ImpostaSenzaFileAnonimi(false);
        std::filesystem::remove_all(cartella);
    }
    static std::string Leggi(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::set<std::string> Nomi() const {
        std::set<std::string> nomi;
        for (const auto& voce : std::filesystem::directory_iterator(cartella)) nomi.insert(voce.path().filename().string());
        return nomi;
    }
    // Writes testo as the whole file nome (its own file number) while the runs open.
    static void Scrivi(const std::string& nome, const std::string& testo) {
        runtime::ApriFile(7, nome, runtime::ModoFile::Scrittura);
        runtime::StampaTesto(7, testo);
        runtime::ChiudiFile(7);
    }

    std::filesystem::path cartella;

private:
    std::string nome_;
};

} // namespace prova
