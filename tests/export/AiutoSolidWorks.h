#pragma once
// The SolidWorks commands under test: a host with a cam workbook (from the
// computation's tests), a SolidWorks recording registered as the running one on
// request, and readings of what the part holds and what the user was shown.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cam/AiutoCalcolo.h"
#include "platform/cad/SolidWorks.h"
#include "platform/runtime/Numeri.h"

namespace prova {

namespace sw = cad::solidworks;

class ProvaSolidWorks : public ProvaCalcolo {
protected:
    void SetUp() override {
        ProvaCalcolo::SetUp();
        sw::RegistrazioneSolidWorks::RevocaInEsecuzione();
    }
    void TearDown() override {
        sw::RegistrazioneSolidWorks::RevocaInEsecuzione();
        runtime::ImpostaSeparatoriNumerici('.', ',');
        ProvaCalcolo::TearDown();
    }
    // A running SolidWorks with a part open.
    void SolidWorks() {
        r = std::make_shared<sw::RegistrazioneSolidWorks>();
        r->RegistraInEsecuzione();
        parte = r->ApriDocumento("Parte1");
    }
    // The operations of the log, without objects and arguments, in order.
    std::vector<std::string> Operazioni() const {
        std::vector<std::string> o;
        for (const cad::Chiamata& c : r->Chiamate()) o.push_back(c.operazione);
        return o;
    }
    std::vector<cad::Argomento> Argomenti(const std::string& operazione, std::size_t volta = 0) const {
        std::size_t n = 0;
        for (const cad::Chiamata& c : r->Chiamate())
            if (c.operazione == operazione && n++ == volta) return c.argomenti;
        ADD_FAILURE() << "no call " << operazione << " #" << volta;
        return {};
    }
    // The names of the features of a type of the part opened first (else of the
    // active document), in tree order.
    std::vector<std::string> FeatureDiTipo(const std::string& tipo) const {
        std::vector<std::string> nomi;
        for (const auto& f : Documento()->feature)
            if (f->tipo == tipo) nomi.push_back(f->nome);
        return nomi;
    }
    std::shared_ptr<sw::FeatureRegistrata> Feature(const std::string& nome) const {
        return Documento()->Feature(nome);
    }
    std::shared_ptr<sw::DocumentoRegistrato> Documento() const { return parte ? parte : r->DocumentoAttivo(); }
    // The one message shown: its text, icon and title.
    void UnMessaggio(const std::string& testo, int icona, const std::string& titolo = "Rotavia") {
        ASSERT_EQ(utente->messaggi.size(), 1u) << (utente->messaggi.empty() ? "" : utente->messaggi[0].testo);
        EXPECT_EQ(utente->messaggi[0].testo, testo);
        EXPECT_EQ(utente->messaggi[0].Icona(), icona);
        EXPECT_EQ(utente->messaggi[0].titolo, titolo);
    }

    std::shared_ptr<sw::RegistrazioneSolidWorks> r;
    std::shared_ptr<sw::DocumentoRegistrato> parte;
};

// The points of a curve file read on their own: "x y z" a line, millimetres,
// given in metres.
inline std::vector<sw::Punto3> PuntiDelFile(const std::string& percorso) {
    std::ifstream in(percorso);
    std::vector<sw::Punto3> punti;
    for (double x, y, z; in >> x >> y >> z;) punti.push_back({x / 1000, y / 1000, z / 1000});
    return punti;
}

} // namespace prova
