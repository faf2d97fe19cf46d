// The motion written as x-y points: the settings dialog answered by a script,
// the files compared with golden files and with the laws' formulas, the
// separators, the decimals, the two ways of placing the points, the overwrite
// question, and settings the dialog refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AmbienteEditor.h"
#include "editor/FormExportPnt.h"
#include "platform/runtime/Numeri.h"
#include "platform/ui/Script.h"
#include "support/Ambiente.h"

namespace {

namespace fs = std::filesystem;
using namespace EditorLeggi;
using prova::RigaLegge;

constexpr double Pi = 3.14159265358979323846;

// A cycloidal rise of 30 over 0 to 180 and a harmonic return over 180 to 360.
double Spostamento(double x) {
    if (x <= 180) {
        const double t = x / 180;
        return 30 * (t - std::sin(2 * Pi * t) / (2 * Pi));
    }
    const double t = (x - 180) / 180;
    return 30 - 30 * (1 - std::cos(Pi * t)) / 2;
}

std::vector<std::string> Righe(const std::string& testo, const std::string& fine = "\r\n") {
    std::vector<std::string> righe;
    std::size_t da = 0;
    for (std::size_t a; (a = testo.find(fine, da)) != std::string::npos; da = a + fine.size())
        righe.push_back(testo.substr(da, a - da));
    EXPECT_EQ(da, testo.size()) << "text after the last line end";
    return righe;
}

class Esportazione : public prova::AmbienteEditor {
protected:
    const std::vector<RigaLegge> tabella = {{180, 30, "cicloide", ""}, {180, -30, "armonica", ""}};

    std::string Uscita(const std::string& nome = "punti.txt") const { return (*cartella_ / nome).string(); }

    // The export from an editor on the table, the settings dialog answered by
    // the script lines (each followed by a line end).
    void Esporta(const std::string& script) {
        ui::LeggiScript(*utente, "form FormExportPnt\n" + script);
        ConEditor(tabella, [&](FormLeggi& e) { e.Command7.UtentePreme(); });
        EXPECT_TRUE(utente->azioni.empty());
    }

    // The golden file's bytes; with ROTAVIA_RIGENERA set it is first written from
    // what the test produced (to be reviewed as a diff).
    static std::string Atteso(const std::string& nome, const std::string& prodotto) {
        const std::string percorso = std::string(ROTAVIA_FIXTURES) + "/editor/" + nome;
        if (std::getenv("ROTAVIA_RIGENERA")) std::ofstream(percorso, std::ios::binary) << prodotto;
        return prova::ContenutoFile(percorso);
    }

    prova::CartellaProvvisoria cartella_{"rotavia-prova-esportazione"};
};

TEST_F(Esportazione, FileDiRiferimento) {
    const struct {
        const char* golden;
        std::string impostazioni;
    } casi[] = {
        {"punti_per_tratto.txt", "set Text4 = 4\nset Text3 = 3\n"},
        {"punti_per_tratto_acapo.txt", "set Text4 = 3\nset Text3 = 0\nset Text5 = \\n\nset Text1 = 2\nset Text8 = 5\n"},
        {"punti_totali_tab.txt", "click Option1\nset Text4 = 10\nset Text3 = 4\nset Text5 = \\t\n"},
        {"punti_totali_spazio.txt", "click Option1\nset Text4 = 8\nset Text3 = 2\nset Text5 = \"\"\nset Text7 = 10\n"},
        {"punti_totali_due_caratteri.txt", "click Option1\nset Text4 = 6\nset Text3 = 1\nset Text5 = ;;\nset Text2 = -1\n"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.golden);
        Esporta(c.impostazioni + "set Text6 = " + Uscita() + "\nclick Command2\n");
        const std::string prodotto = prova::ContenutoFile(Uscita());
        EXPECT_EQ(prodotto, Atteso(c.golden, prodotto));
        EXPECT_TRUE(Messaggi().empty());
        fs::remove(Uscita());
    }
}

// The initial settings: per segment, 100 points, factors 1, 8 decimals, ",",
// offsets 0. Each line against the laws' formulas.
TEST_F(Esportazione, PerTrattoConLeImpostazioniIniziali) {
    Esporta("set Text6 = " + Uscita() + "\nclick Command2\n");
    const std::vector<std::string> righe = Righe(prova::ContenutoFile(Uscita()));
    ASSERT_EQ(righe.size(), 201u);
    EXPECT_EQ(righe[0], "0.00000000,0.00000000");
    for (std::size_t k = 1; k < righe.size(); ++k) {
        const std::size_t virgola = righe[k].find(',');
        ASSERT_NE(virgola, std::string::npos);
        EXPECT_EQ(righe[k].size() - virgola - 1, righe[k].find('.', virgola) - virgola + 8) << righe[k];
        const double x = std::stod(righe[k].substr(0, virgola)), y = std::stod(righe[k].substr(virgola + 1));
        EXPECT_NEAR(x, 1.8 * static_cast<double>(k), 5e-9) << k;
        EXPECT_NEAR(y, Spostamento(x), 1e-7) << k;
    }
    EXPECT_EQ(righe[100], "180.00000000,30.00000000");
    EXPECT_EQ(righe[200], "360.00000000,0.00000000");
    EXPECT_EQ(ExportFormato, "#0.00000000");
    EXPECT_EQ(ExportNumPunti, -100);
}

// Over the whole plot range: a line per step inside the motion, none for the
// part of the range before a motion that starts at 30. (A step on a boundary,
// written once, is in the golden file with steps of 36.)
TEST_F(Esportazione, TotaliSoloDentroIlMoto) {
    ui::LeggiScript(*utente, "form FormExportPnt\nclick Option1\nset Text3 = 6\nset Text4 = 78\nset Text6 = " +
                                 Uscita() + "\nclick Command2\n");
    ConEditor(tabella, [&](FormLeggi& e) {
        e.Text13.SetText("30");
        e.AggiornaGrafico();
        e.Command7.UtentePreme();
        e.Text13.SetText("0");
    });
    const std::vector<std::string> righe = Righe(prova::ContenutoFile(Uscita()));
    ASSERT_DOUBLE_EQ(XMin, 0);
    const double passo = XMax / 78;
    ASSERT_FALSE(righe.empty());
    double precedente = 0;
    for (std::size_t k = 0; k < righe.size(); ++k) {
        const std::size_t virgola = righe[k].find(',');
        const double x = std::stod(righe[k].substr(0, virgola));
        // On the grid of the range, inside the motion, each abscissa once.
        EXPECT_NEAR(std::remainder(x, passo), 0, 1e-5) << x;
        EXPECT_GE(x, 30);
        if (k == 0) {
            EXPECT_LT(x - passo, 30);
        } else {
            EXPECT_NEAR(x - precedente, passo, 1e-5) << x;
        }
        EXPECT_NEAR(std::stod(righe[k].substr(virgola + 1)), Spostamento(x - 30), 1e-5) << x;
        precedente = x;
    }
    // Up to the range's end; the end itself may be lost to the sum of the steps.
    EXPECT_GT(precedente + 1.5 * passo, XMax);
}

// The sign of the count and the option together choose the placement.
TEST_F(Esportazione, SegnoDelNumeroDiPunti) {
    const struct {
        const char* caso;
        const char* impostazioni;
        int16_t numPunti;
        std::size_t righe;
    } casi[] = {
        {"per segment", "set Text4 = 7\n", -7, 15},
        {"whole range, negative count gives per segment", "click Option1\nset Text4 = -3\n", -3, 7},
        {"whole range, count 0 gives the start only", "click Option1\nset Text4 = 0\n", 0, 1},
        {"per segment, negative count gives the whole range", "set Text4 = -5\n", 5, 6},
        {"count rounded half to even", "set Text4 = 2.5\n", -2, 5},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        Esporta(std::string(c.impostazioni) + "set Text6 = " + Uscita() + "\nclick Command2\n");
        EXPECT_EQ(ExportNumPunti, c.numPunti);
        EXPECT_EQ(Righe(prova::ContenutoFile(Uscita())).size(), c.righe);
        fs::remove(Uscita());
    }
}

// An existing file: No keeps the dialog open with its texts (here then left with
// Annulla, nothing written); Yes replaces the file.
TEST_F(Esportazione, DomandaDiSovrascrittura) {
    for (const bool sostituisci : {false, true}) {
        SCOPED_TRACE(sostituisci ? "yes" : "no");
        utente->messaggi.clear();
        { std::ofstream(Uscita(), std::ios::binary) << "vecchio"; }
        utente->risposteMessaggi.push_back(sostituisci ? ui::vbYes : ui::vbNo);
        Esporta("set Text4 = 2\nset Text6 = " + Uscita() + "\nclick Command2\n" +
                (sostituisci ? "" : "form FormExportPnt\nclick Command1\n"));
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, Uscita() + " già esistente\r\nSostituire il file?");
        EXPECT_EQ(utente->messaggi[0].Pulsanti(), ui::vbYesNo);
        EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbExclamation);
        EXPECT_EQ(ExportOK, sostituisci);
        const std::string contenuto = prova::ContenutoFile(Uscita());
        if (sostituisci) {
            EXPECT_EQ(Righe(contenuto).size(), 5u);
        } else {
            EXPECT_EQ(contenuto, "vecchio");
        }
        EXPECT_EQ(ui::Istanza<FormExportPnt>().Text4.Text(), "2");
    }
}

// Annulla writes nothing; the file box is proposed from the active workbook at
// every showing (the output rule takes four characters off "camma.xlsx"), the
// other boxes keep what was typed.
TEST_F(Esportazione, AnnullaEFileProposto) {
    ConEditor(tabella, [&](FormLeggi& e) {
        app.ActiveWorkbook().SaveAs((*cartella_ / "camma.xlsx").string());
        ui::LeggiScript(*utente, "form FormExportPnt\nset Text3 = 5\nset Text6 = " + Uscita() +
                                     "\nclick Command1\nform FormExportPnt\nclick Command1\n");
        e.Command7.UtentePreme();
        EXPECT_FALSE(fs::exists(Uscita()));
        EXPECT_EQ(ui::Istanza<FormExportPnt>().Text6.Text(), Uscita());
        e.Command7.UtentePreme();
        const FormExportPnt& d = ui::Istanza<FormExportPnt>();
        EXPECT_EQ(d.Text6.Text(), (*cartella_ / "camma..txt").string());
        EXPECT_EQ(d.Text3.Text(), "5");
        EXPECT_FALSE(ExportOK);
        EXPECT_FALSE(d.Visible());
    });
    EXPECT_TRUE(utente->azioni.empty());
    EXPECT_TRUE(Messaggi().empty());
}

// With all 31 rows in use the last row has no row after it: its end comes from
// the motion's boundary points.
TEST_F(Esportazione, PerTrattoConTrentunoRighe) {
    ui::LeggiScript(*utente, "form FormExportPnt\nset Text4 = 2\nset Text3 = 3\nset Text6 = " + Uscita() +
                                 "\nclick Command2\n");
    ConEditor(std::vector<RigaLegge>(31, RigaLegge{10, 1, "cicloide", ""}),
              [&](FormLeggi& e) { e.Command7.UtentePreme(); });
    const std::vector<std::string> righe = Righe(prova::ContenutoFile(Uscita()));
    ASSERT_EQ(righe.size(), 63u);
    EXPECT_EQ(righe[60], "300.000,30.000");
    EXPECT_EQ(righe[61], "305.000,30.500");
    EXPECT_EQ(righe[62], "310.000,31.000");
    EXPECT_TRUE(Messaggi().empty());
}

// "..." puts the chosen file into the box, and keeps the box when cancelled.
TEST_F(Esportazione, SceltaDelFile) {
    utente->risposteFile = {Uscita("scelto.dat"), ""};
    Esporta("click Command3\nclick Command3\nclick Command2\n");
    ASSERT_EQ(utente->dialoghi.size(), 2u);
    EXPECT_TRUE(utente->dialoghi[0].salva);
    EXPECT_EQ(utente->dialoghi[0].titolo, "Seleziona il nome del file esportazione moto");
    EXPECT_NE(utente->dialoghi[0].filtro.find("*.dat"), std::string::npos) << utente->dialoghi[0].filtro;
    EXPECT_EQ(ExportNomeFile, Uscita("scelto.dat"));
    EXPECT_TRUE(fs::exists(Uscita("scelto.dat")));
}

// Decimals the format cannot carry and counts beyond 16 bits are refused by OK
// with a message, nothing stored; text without a number counts as 0.
TEST_F(Esportazione, ImpostazioniRifiutate) {
    const struct {
        const char* caso;
        const char* impostazioni;
        const char* messaggio;
    } casi[] = {
        {"negative decimals", "set Text3 = -1\n", "Il numero di decimali deve essere compreso fra 0 e 16"},
        {"too many decimals", "set Text3 = 17\n", "Il numero di decimali deve essere compreso fra 0 e 16"},
        {"count beyond 16 bits", "set Text4 = 40000\n", "Il numero di punti deve essere compreso fra -32767 e 32767"},
        {"count far beyond", "set Text4 = 1e400\n", "Il numero di punti deve essere compreso fra -32767 e 32767"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        utente->messaggi.clear();
        Esporta(std::string(c.impostazioni) + "set Text6 = " + Uscita() +
                "\nclick Command2\nform FormExportPnt\nclick Command1\n");
        EXPECT_EQ(Messaggi(), std::vector<std::string>{c.messaggio});
        EXPECT_FALSE(ExportOK);
        EXPECT_FALSE(fs::exists(Uscita()));
    }
    // Decimals "due" read as 0: every number ends with the decimal mark.
    utente->messaggi.clear();
    Esporta("set Text3 = due\nset Text4 = 1\nset Text6 = " + Uscita() + "\nclick Command2\n");
    EXPECT_EQ(Righe(prova::ContenutoFile(Uscita())),
              (std::vector<std::string>{"0.,0.", "180.,30.", "360.,0."}));
    EXPECT_TRUE(Messaggi().empty());
}

// A law the library refuses, or a name it does not know, stops the export at the
// first row that holds it, in both placements: after the law's own box, one box
// names the row and its law, and the earlier file stays as it was.
TEST_F(Esportazione, LeggeRifiutataFermaLEsportazione) {
    const struct {
        const char* caso;
        const char* legge;
        const char* impostazioni;
        const char* testo;
    } casi[] = {
        {"per segment, refused data", "vel. costante con raccordi", "set Text4 = 4\n",
         "Esportazione interrotta: la legge di moto non accetta i suoi dati\rTratto n. 2 - vel. costante con raccordi"},
        {"whole range, refused data", "vel. costante con raccordi", "click Option1\nset Text4 = 10\n",
         "Esportazione interrotta: la legge di moto non accetta i suoi dati\rTratto n. 2 - vel. costante con raccordi"},
        {"per segment, unknown name", "armonica doppia", "set Text4 = 4\n",
         "Esportazione interrotta: legge di moto non definita\rTratto n. 2 - armonica doppia"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        utente->messaggi.clear();
        { std::ofstream(Uscita(), std::ios::binary) << "vecchio"; }
        utente->risposteMessaggi.push_back(ui::vbYes);
        ui::LeggiScript(*utente, "form FormExportPnt\n" + std::string(c.impostazioni) + "set Text6 = " + Uscita() +
                                     "\nclick Command2\n");
        ConEditor({{180, 30, "cicloide", ""}, {90, -10, c.legge, ""}, {90, -20, "armonica", ""}},
                  [&](FormLeggi& e) { e.Command7.UtentePreme(); });
        EXPECT_TRUE(utente->azioni.empty());
        ASSERT_GE(utente->messaggi.size(), 2u);
        EXPECT_EQ(utente->messaggi.back().testo, c.testo);
        EXPECT_EQ(utente->messaggi.back().Icona(), ui::vbCritical);
        EXPECT_EQ(prova::ContenutoFile(Uscita()), "vecchio");
    }
}

// A file that cannot be created: the common error report, nothing else.
TEST_F(Esportazione, FileNonCreabile) {
    Esporta("set Text6 = " + (*cartella_ / "manca" / "punti.txt").string() + "\nclick Command2\n");
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].titolo, "Errore!");
}

} // namespace
