// Whole computations as a user runs them from the host ("rotavia compute"), against
// kept copies of what they gave: the result table and the cells the run writes,
// read back from the saved workbook by openpyxl, and every file written, byte for
// byte. Every DXF drawing must read with ezdxf without errors.
//
// After a reviewed change (or when a writer that stood in as a recorder lands),
// the kept copies are written anew with
//     ROTAVIA_RIGENERA=1 build/test_host --gtest_filter='CorseDiRiferimento.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/Ambiente.h"
#include "support/Comando.h"

namespace fs = std::filesystem;

namespace {

// Values of the result table agree with the kept ones to this relative tolerance.
constexpr double Tolleranza = 1e-9;

void Scrivi(const fs::path& percorso, const std::string& contenuto) {
    fs::create_directories(percorso.parent_path());
    std::ofstream(percorso, std::ios::binary) << contenuto;
}

std::vector<std::string> Linee(const std::string& testo) {
    std::vector<std::string> linee;
    std::istringstream in(testo);
    for (std::string l; std::getline(in, l);) linee.push_back(l);
    return linee;
}

std::vector<std::string> Campi(const std::string& linea) {
    std::vector<std::string> campi;
    std::istringstream in(linea);
    for (std::string c; std::getline(in, c, '|');) campi.push_back(c);
    return campi;
}

bool Numero(const std::string& testo, double* v) {
    if (testo.empty()) return false;
    char* fine = nullptr;
    *v = std::strtod(testo.c_str(), &fine);
    return fine && *fine == '\0';
}

// The summary lines agree: the same fields, numbers within the tolerance.
void ConfrontaRiassunto(const std::string& ottenuto, const std::string& atteso) {
    const std::vector<std::string> a = Linee(ottenuto), b = Linee(atteso);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::vector<std::string> ca = Campi(a[i]), cb = Campi(b[i]);
        ASSERT_EQ(ca.size(), cb.size()) << a[i] << " / " << b[i];
        for (std::size_t k = 0; k < ca.size(); ++k) {
            double x = 0, y = 0;
            if (Numero(ca[k], &x) && Numero(cb[k], &y)) {
                EXPECT_LE(std::fabs(x - y), Tolleranza * std::max({std::fabs(x), std::fabs(y), 1e-3}))
                    << a[i] << " / " << b[i];
            } else {
                EXPECT_EQ(ca[k], cb[k]) << a[i] << " / " << b[i];
            }
        }
    }
}

// Every regular file under a folder, by its path relative to the folder.
std::map<std::string, std::string> FileSotto(const fs::path& radice, const std::string& prefisso) {
    std::map<std::string, std::string> file;
    std::error_code ec;
    for (const auto& voce : fs::recursive_directory_iterator(radice, ec))
        if (voce.is_regular_file()) file[prefisso + fs::relative(voce.path(), radice).string()] = prova::ContenutoFile(voce.path());
    return file;
}

class CorseDiRiferimento : public ::testing::TestWithParam<const char*> {};

TEST_P(CorseDiRiferimento, ComeLeCopieTenute) {
    const std::string nome = GetParam();
    prova::CartellaProvvisoria provvisoria{"rotavia-riferimento"};
    const fs::path& cartella = *provvisoria;
    const fs::path config = cartella / "config", tmp = cartella / "tmp", camma = cartella / "camma";
    for (const fs::path& p : {config, tmp, camma}) fs::create_directories(p);
    const auto esegui = [&](const std::string& argomenti) {
        return prova::EseguiComando("LC_ALL=it_IT.UTF-8 ROTAVIA_CONFIG_DIR=" + prova::Argomento(config.string()) +
                                    " TMPDIR=" + prova::Argomento(tmp.string()) + " " +
                                    prova::Argomento(ROTAVIA_HOST_EXE) + " " + argomenti + " </dev/null");
    };
    ASSERT_EQ(esegui("register " + prova::Argomento(ROTAVIA_ADDIN_FILE)).codice, 0);
    const fs::path file = camma / (nome + ".xlsx");
    fs::copy_file(fs::path(ROTAVIA_FIXTURES) / "cam" / "cartelle" / (nome + ".xlsx"), file);

    const prova::Esito r = esegui("compute " + prova::Argomento(file.string()));
    ASSERT_EQ(r.codice, 0) << r.uscita;

    std::map<std::string, std::string> ottenuti = FileSotto(camma, "accanto/");
    ottenuti.erase("accanto/" + nome + ".xlsx");
    // The working folder is the user's folder in TMPDIR, named after the user.
    for (const auto& voce : fs::directory_iterator(tmp))
        for (auto& [percorso, contenuto] : FileSotto(voce.path(), "lavoro/"))
            // The lock a run holds on the working folder is no output of it.
            if (percorso != "lavoro/.rotavia-lock") ottenuti[percorso] = contenuto;
    const std::string riassunto =
        prova::EseguiComando("/usr/bin/python3 " +
                             prova::Argomento(std::string(ROTAVIA_FIXTURES) + "/cam/riferimento/riassunto.py") + " " +
                             prova::Argomento(file.string()) + " 'Calcolo '")
            .uscita;
    ASSERT_NE(riassunto.find("ROW|9|K|"), std::string::npos) << riassunto;

    for (const auto& [percorso, contenuto] : ottenuti) {
        if (!percorso.ends_with(".dxf")) continue;
        SCOPED_TRACE(percorso);
        const std::string lettura =
            prova::EseguiComando("/usr/bin/python3 " +
                                 prova::Argomento(std::string(ROTAVIA_FIXTURES) + "/cam/leggi_dxf_con_ezdxf.py") + " " +
                                 prova::Argomento((camma / fs::path(percorso).filename()).string()))
                .uscita;
        EXPECT_NE(lettura.find("RECOVER|0\n"), std::string::npos) << lettura.substr(0, 400);
        EXPECT_NE(lettura.find("AUDIT|0|0\n"), std::string::npos) << lettura.substr(0, 400);
        EXPECT_NE(lettura.find("LINE|"), std::string::npos);
    }

    const fs::path tenute = fs::path(ROTAVIA_FIXTURES) / "cam" / "riferimento" / nome;
    if (const char* rigenera = std::getenv("ROTAVIA_RIGENERA"); rigenera && std::string(rigenera) == "1") {
        fs::remove_all(tenute);
        for (const auto& [percorso, contenuto] : ottenuti) Scrivi(tenute / percorso, contenuto);
        Scrivi(tenute / "risultati.txt", riassunto);
        return;
    }
    std::map<std::string, std::string> attesi = FileSotto(tenute, "");
    ASSERT_TRUE(attesi.count("risultati.txt")) << "no kept copies in " << tenute << " (ROTAVIA_RIGENERA=1 writes them)";
    ConfrontaRiassunto(riassunto, attesi["risultati.txt"]);
    attesi.erase("risultati.txt");
    std::vector<std::string> nomiOttenuti, nomiAttesi;
    for (const auto& [p, c] : ottenuti) nomiOttenuti.push_back(p);
    for (const auto& [p, c] : attesi) nomiAttesi.push_back(p);
    EXPECT_EQ(nomiOttenuti, nomiAttesi);
    for (const auto& [percorso, contenuto] : ottenuti) {
        const auto atteso = attesi.find(percorso);
        if (atteso != attesi.end()) {
            EXPECT_TRUE(contenuto == atteso->second) << percorso << " differs from its kept copy";
        }
    }
}

// A drum cam in polar coordinates with a track depth and two rollers, one in
// cartesian coordinates; plate cams with a centred roller (at both spacings), an
// offset roller, a rocker with roller in degrees and in millimetres; the rocker
// drum and globoidal cams; the linear and the lobed cam.
INSTANTIATE_TEST_SUITE_P(, CorseDiRiferimento,
                         ::testing::Values("tamburo-due-rulli", "tamburo-cartesiano", "piana-2", "piana-2-costante",
                                           "piana-3", "piana-5", "piana-5-mm", "bilanciere-cilindrico",
                                           "bilanciere-globoidale", "lineare", "lobata"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

} // namespace
