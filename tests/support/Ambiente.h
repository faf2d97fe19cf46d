#pragma once
// A test's own scratch folder, a file's bytes, and environment variables set for
// the life of a test and put back afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace prova {

// Every byte of a file ("" for a file that cannot be read).
inline std::string ContenutoFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A new empty folder under /tmp, removed with everything in it at the end.
class CartellaProvvisoria {
public:
    explicit CartellaProvvisoria(const std::string& prefisso = "rotavia-prova") {
        std::string modello = "/tmp/" + prefisso + "-XXXXXX";
        if (!mkdtemp(modello.data())) throw std::runtime_error("cannot make a folder like " + modello);
        percorso_ = modello;
    }
    ~CartellaProvvisoria() {
        std::error_code e;
        std::filesystem::remove_all(percorso_, e);
    }
    CartellaProvvisoria(const CartellaProvvisoria&) = delete;
    CartellaProvvisoria& operator=(const CartellaProvvisoria&) = delete;
    const std::filesystem::path& operator*() const { return percorso_; }
    std::filesystem::path operator/(const std::string& nome) const { return percorso_ / nome; }

private:
    std::filesystem::path percorso_;
};

// Sets variables of the environment; the earlier values (or their absence) come back at the end.
class VariabiliAmbiente {
public:
    void Imposta(const std::string& nome, const std::string& valore) {
        const char* v = std::getenv(nome.c_str());
        salvate_.push_back({nome, v ? std::optional<std::string>(v) : std::nullopt});
        setenv(nome.c_str(), valore.c_str(), 1);
    }
    ~VariabiliAmbiente() {
        for (auto it = salvate_.rbegin(); it != salvate_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> salvate_;
};

} // namespace prova
