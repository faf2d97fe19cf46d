// Whole computations as a user runs them from the host ("rotavia compute"), against
// kept copies of what they gave: the result table and the cells the run writes,
// read back from the saved workbook by openpyxl, and every file written, byte for
// byte. Every DXF drawing must read with ezdxf without errors. A workbook made
// from the plate-cam template also keeps what its own sheets hold after the run
// (chart series, names, R4, AB7, "Spline 360").
//
// After a reviewed change (or when a writer that stood in as a recorder lands),
// the kept copies are written anew with
//     ROTAVIA_RIGENERA=1 build/test_host --gtest_filter='CorseDiRiferimento*:CorsaDiRiferimento*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/spreadsheet/Spreadsheet.h"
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

// What a summary script prints about a computed workbook.
std::string Riassunto(const std::string& script, const fs::path& file) {
    return prova::EseguiComando("/usr/bin/python3 " +
                                prova::Argomento(std::string(ROTAVIA_FIXTURES) + "/cam/riferimento/" + script) + " " +
                                prova::Argomento(file.string()) + " 'Calcolo '")
        .uscita;
}

// "rotavia compute" on the workbook nome.xlsx that prepara writes, in a folder of
// its own; what it gave (the summary of the computed workbook, with what
// altriFatti adds, and every file written) against the kept copies of nome, or
// kept anew with ROTAVIA_RIGENERA=1. verifica looks at the computed workbook first.
void ComeLeCopieTenute(const std::string& nome, const std::function<void(const fs::path&)>& prepara,
                       const std::string& altriFatti = "",
                       const std::function<void(const fs::path&)>& verifica = {}) {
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
    prepara(file);
    const prova::Esito r = esegui("compute " + prova::Argomento(file.string()));
    ASSERT_EQ(r.codice, 0) << r.uscita;

    std::map<std::string, std::string> ottenuti = FileSotto(camma, "accanto/");
    ottenuti.erase("accanto/" + nome + ".xlsx");
    // The working folder is the user's folder in TMPDIR, named after the user.
    for (const auto& voce : fs::directory_iterator(tmp))
        for (auto& [percorso, contenuto] : FileSotto(voce.path(), "lavoro/"))
            // The lock a run holds on the working folder is no output of it.
            if (percorso != "lavoro/.rotavia-lock") ottenuti[percorso] = contenuto;
    std::string riassunto = Riassunto("riassunto.py", file);
    ASSERT_NE(riassunto.find("ROW|9|K|"), std::string::npos) << riassunto;
    if (!altriFatti.empty()) riassunto += Riassunto(altriFatti, file);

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
    if (verifica) verifica(file);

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

class CorseDiRiferimento : public ::testing::TestWithParam<const char*> {};

TEST_P(CorseDiRiferimento, ComeLeCopieTenute) {
    const std::string nome = GetParam();
    ComeLeCopieTenute(nome, [&](const fs::path& file) {
        fs::copy_file(fs::path(ROTAVIA_FIXTURES) / "cam" / "cartelle" / (nome + ".xlsx"), file);
    });
}

// A drum cam in polar coordinates with a track depth and two rollers, one in
// cartesian coordinates; plate cams with a centred roller (at both spacings), an
// offset roller, a flat face, a rocker with roller in degrees and in millimetres;
// the rocker drum and globoidal cams; the linear and the lobed cam.
INSTANTIATE_TEST_SUITE_P(, CorseDiRiferimento,
                         ::testing::Values("tamburo-due-rulli", "tamburo-cartesiano", "piana-2", "piana-2-costante",
                                           "piana-3", "piana-4", "piana-5", "piana-5-mm", "bilanciere-cilindrico",
                                           "bilanciere-globoidale", "lineare", "lobata"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

// The plate-cam template as a new user computes it at a quarter of a degree
// (C20 = C21 = 0.25: 1441 rows, down to row 1449), on a motion whose largest
// radius comes after 250 degrees: the chart, the chart size R4, the low dwell's
// radius AB7 and "Spline 360" (the points for Inventor) follow every row.
TEST(CorsaDiRiferimentoDalModello, PianaAUnQuartoDiGrado) {
    const auto prepara = [](const fs::path& file) {
        auto app = spreadsheet::Application::Nuova();
        auto wb = app.Workbooks().Add(std::string(ROTAVIA_MODELLI_XLTX) + "/2D-polare.xltx");
        const spreadsheet::Worksheet calcolo = wb.Worksheets("Calcolo ");
        calcolo.Range("C20").Value(0.25);
        calcolo.Range("C21").Value(0.25);
        // A dwell of 150 degrees, a rise of 20 over 120, a dwell of 30 at the top,
        // the return over 60.
        const std::tuple<double, double, const char*> leggi[] = {
            {150, 0, "sosta"}, {120, 20, "cicloide"}, {30, 0, "sosta"}, {60, -20, "cicloide"}};
        long riga = 27;
        for (const auto& [ampiezza, alzata, legge] : leggi) {
            calcolo.Cells(riga, 3).Value(ampiezza);
            calcolo.Cells(riga, 4).Value(alzata);
            calcolo.Cells(riga, 5).Value(legge);
            ++riga;
        }
        wb.SaveAs(file.string());
    };
    const auto verifica = [](const fs::path& file) {
        const auto wb = spreadsheet::Application::Nuova().Workbooks().Open(file.string());
        const spreadsheet::Worksheet calcolo = wb.Worksheets("Calcolo ");
        const auto N = [](const spreadsheet::Worksheet& ws, long riga, long colonna) {
            return ws.Cells(riga, colonna).Value().ComeNumero();
        };
        long ultima = 9;
        while (!calcolo.Cells(ultima + 1, 11).Value().IsEmpty()) ++ultima;
        ASSERT_EQ(ultima, 1449);
        EXPECT_EQ(N(calcolo, ultima, 11), 360.0);

        // Each series of the chart draws the whole table, down to 360 degrees.
        const auto serie = wb.Charts("Profili camma").SeriesCollection();
        ASSERT_EQ(serie.Count(), 3);
        for (long i = 1; i <= serie.Count(); ++i) {
            for (const std::string& celle : {serie(i).XValues(), serie(i).Values()}) {
                spreadsheet::Riferimento rif;
                ASSERT_TRUE(spreadsheet::LeggiRiferimento(std::string_view(celle).substr(1), &rif)) << celle;
                EXPECT_EQ(rif.aree.at(0).riga1, 9) << celle;
                EXPECT_GE(rif.aree.at(0).riga2, ultima) << celle;
            }
        }

        // R4 is the largest polar radius of every row, AB7 the smallest inner one.
        double massimo = -std::numeric_limits<double>::infinity(), minimo = std::numeric_limits<double>::infinity();
        for (long r = 9; r <= ultima; ++r) {
            for (long colonna = 28; colonna <= 30; ++colonna) massimo = std::max(massimo, N(calcolo, r, colonna));
            minimo = std::min(minimo, N(calcolo, r, 28));
        }
        EXPECT_EQ(calcolo.Range("R4").Value().ComeNumero(), massimo);
        EXPECT_EQ(calcolo.Range("AB7").Value().ComeNumero(), minimo);

        // "Spline 360" holds no error, and its points run to the end of the motion,
        // each the pitch curve interpolated between the rows around its angle.
        const spreadsheet::Worksheet spline = wb.Worksheets("Spline 360");
        for (auto c : spline.UsedRange())
            EXPECT_FALSE(c.Value().IsError()) << spreadsheet::IndirizzoCella(c.Row(), c.Column());
        if (::testing::Test::HasFailure()) return;
        long r = 2;
        for (; !spline.Cells(r, 1).Value().IsEmpty(); ++r) {
            const double alfa = N(spline, r, 1);
            const long sotto = 9 + long(std::floor(alfa / 0.25));
            ASSERT_LE(N(calcolo, sotto, 11), alfa) << r;
            ASSERT_GT(N(calcolo, sotto + 1, 11), alfa) << r;
            const double t = (alfa - N(calcolo, sotto, 11)) / (N(calcolo, sotto + 1, 11) - N(calcolo, sotto, 11));
            for (long k = 0; k < 2; ++k) {
                const double a = N(calcolo, sotto, 18 + k), b = N(calcolo, sotto + 1, 18 + k);
                EXPECT_NEAR(N(spline, r, 2 + k), a + t * (b - a), 1e-9) << "angle " << alfa;
            }
        }
        // Four segments of 90 samples each, every one a point of its own.
        EXPECT_EQ(r, 362);
        EXPECT_DOUBLE_EQ(N(spline, 361, 1), 300 + 60.0 * 89 / 90);
    };
    ComeLeCopieTenute("piana-da-modello", prepara, "fogli_piana.py", verifica);
}

} // namespace
