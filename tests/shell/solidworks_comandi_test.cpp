// The SolidWorks commands of the menu and the ribbon as a user of this system
// runs them: no SolidWorks recording is registered, so each one says that no
// SolidWorks session runs, and nothing else.
#include "AmbienteShell.h"

#include "platform/cad/SolidWorks.h"

namespace {

using SolidWorksDalComando = prova::AmbienteShell;

TEST_F(SolidWorksDalComando, SenzaSolidWorksOgniComandoLoDice) {
    struct Caso {
        const char* nome;
        void (AddInDesigner1::*gestore)(const PulsanteComando*, bool&);
        const char* callback;
    };
    const Caso casi[] = {
        {"SolidWorks: curve", &AddInDesigner1::MenuSWcrv_Click, "Ribbon307"},
        {"SolidWorks: sketch camma piana", &AddInDesigner1::MenuSWSK_Click, "Ribbon310"},
        {"SolidWorks: camma piana", &AddInDesigner1::MenuSW_Click, "Ribbon305"},
    };
    cad::solidworks::RegistrazioneSolidWorks::RevocaInEsecuzione();
    addIn.OnConnection(&app, 1);
    CartellaCamma().Sheets("Calcolo ").Range("A2").Value(5);
    for (const Caso& c : casi) {
        for (const bool dalRibbon : {false, true}) {
            SCOPED_TRACE(std::string(c.nome) + (dalRibbon ? " from the ribbon" : ""));
            utente->messaggi.clear();
            const std::vector<std::string> fatto = Esegui([&] {
                bool annulla = false;
                if (dalRibbon) addIn.Invoca(c.callback, nullptr, annulla);
                else (addIn.*c.gestore)(nullptr, annulla);
            });
            EXPECT_TRUE(fatto.empty()) << fatto.front();
            ASSERT_EQ(utente->messaggi.size(), 1u);
            EXPECT_EQ(utente->messaggi[0].testo,
                      "Impossibile trovare una sessione solidworks.\r\nLanciare solidworks e ripetere l'operazione.");
            EXPECT_EQ(utente->messaggi[0].Icona(), ui::vbCritical);
        }
    }
    // The commands selected the computation sheet and left it active.
    EXPECT_EQ(app.ActiveSheet().Name(), "Calcolo ");
}

} // namespace
