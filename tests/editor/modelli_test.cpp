// The editor on new workbooks made from the product's cam templates: the
// example motion of each template it handles is read whole and written back
// unchanged; the templates of the computations without a law table are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AmbienteEditor.h"

namespace {

using namespace EditorLeggi;

// Joins the build-defined ROTAVIA_MODELLI_XLTX folder, the name and ".xltx", e.g. "2D-polare"
// gives ".../2D-polare.xltx".
std::string Modello(const std::string& nome) { return std::string(ROTAVIA_MODELLI_XLTX) + "/" + nome + ".xltx"; }

class EditorSuModelli : public prova::AmbienteEditor {
protected:
    // Flattens each row 1..NumeroRighe, empty ones included, into "Text1|Text2|Combo1|parameters",
    // so one comparison checks the whole table.
    static std::vector<std::string> Righe(const FormLeggi& e) {
        std::vector<std::string> righe;
        for (int i = 1; i <= NumeroRighe; ++i) {
            const std::string& parametri = ParStringa[static_cast<std::size_t>(i)];
            // A leading apostrophe is dropped from the parameter string before it is compared.
            righe.push_back(e.Text1(i).Text() + "|" + e.Text2(i).Text() + "|" + e.Combo1(i).Text() + "|" +
                            (parametri.starts_with("'") ? parametri.substr(1) : parametri));
        }
        return righe;
    }
};

TEST_F(EditorSuModelli, MotoDEsempioLettoERiscritto) {
    int letti = 0;
    for (const char* nome : {"2D-polare", "2D-cartesiana", "3D-bilanciere", "3D-punteria", "camma_dentata",
                             "cinema-inv", "cilindrica_oscillante"}) {
        SCOPED_TRACE(nome);
        // Each template is checked at law levels 0 and 1, clearing instances and messages first so
        // one pass cannot leak into the next.
        for (int16_t livello : {int16_t{0}, int16_t{1}}) {
            ui::DistruggiIstanze();
            utente->messaggi.clear();
            const spreadsheet::Workbook wb = app.Workbooks().Add(Modello(nome));
            const spreadsheet::Worksheet calcolo = Calcolo(wb);
            // The motion as the sheet holds it: rows up to the first empty law or "fine".
            int segmenti = 0;
            while (segmenti < NumeroRighe) {
                // Column 5 of the row that RigaDi gives for this segment and level holds the law
                // name.
                const std::string legge = calcolo.Cells(prova::RigaDi(segmenti + 1, livello), 5).Value().ComeTesto();
                if (legge.empty() || legge == "fine") break;
                ++segmenti;
            }
            // Summed over every template and level, then required to be positive.
            letti += segmenti;
            // Set before Editor() so the editor reads that level's table.
            LivelloLeggi = livello;
            FormLeggi& e = Editor();
            EXPECT_TRUE(Messaggi().empty()) << livello;
            for (int i = 1; i <= NumeroRighe; ++i) {
                const long r = prova::RigaDi(i, livello);
                // A row has a law exactly when it lies within the counted motion.
                EXPECT_EQ(e.Combo1(i).Text().empty(), i > segmenti) << "level " << livello << " row " << i;
                if (i <= segmenti) {
                    EXPECT_EQ(e.Text1(i).Text(), calcolo.Cells(r, 3).Value().ComeTesto());
                }
            }
            const std::vector<std::string> lette = Righe(e);
            // Written, then read back: the rows must equal the snapshot taken before writing.
            ASSERT_TRUE(e.ScriviLeggiSuExcel());
            e.LeggiLeggiDaExcel();
            EXPECT_EQ(Righe(e), lette) << "level " << livello;
            EXPECT_TRUE(Messaggi().empty()) << livello;
        }
    }
    // The templates come with example motions (the inverse-kinematics one without).
    EXPECT_GT(letti, 0);
}

TEST_F(EditorSuModelli, ModelliSenzaTabellaDelleLeggiRifiutati) {
    for (const char* nome : {"manovellismo_spinta", "cocleaPV", "piattello-revENG", "rullino-revENG", "Hertz_2cilindri",
                             "ConduraFlex", "ConduraHard"}) {
        SCOPED_TRACE(nome);
        ui::DistruggiIstanze();
        utente->messaggi.clear();
        const spreadsheet::Workbook wb = app.Workbooks().Add(Modello(nome));
        // Any form shown fails the test and is hidden, so an accepted template cannot wait for
        // input.
        utente->interazione = [](ui::Form& f) {
            ADD_FAILURE() << "the editor waits for the user";
            f.Hide();
        };
        MostraEditor(0);
        EXPECT_FALSE(EsitoEditor);
        ASSERT_FALSE(utente->messaggi.empty());
        // The refusal names the workbook, and EsitoEditor stays false.
        EXPECT_EQ(utente->messaggi.back().testo, "Non trovo alcuna legge di moto in " + wb.Name());
    }
}

} // namespace
