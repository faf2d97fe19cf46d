#pragma once
// The SolidWorks commands under test: a host with a cam workbook (from the
// computation's tests), a SolidWorks recording registered as the running one on
// request, and readings of what the part holds and what the user was shown.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cam/AiutoCalcolo.h"
#include "platform/cad/SolidWorks.h"
#include "platform/runtime/Numeri.h"
#include "services/ImpostazioniUtente.h"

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

// The development drawings of a drum cam: a sheet with law rows and a result
// table, the decimals setting at 3, and readings of the dimensions.
class ProvaSviluppoSW : public ProvaSolidWorks {
protected:
    struct Legge {
        double a, b;
        const char* nome;
    };
    void SetUp() override {
        ProvaSolidWorks::SetUp();
        decimaliPrima_ = ImpostazioniUtente::NumDecimali;
        ImpostazioniUtente::NumDecimali = 3;
    }
    void TearDown() override {
        ImpostazioniUtente::NumDecimali = decimaliPrima_;
        ProvaSolidWorks::TearDown();
    }
    // A drum cam's sheet: one degree is one millimetre along the development;
    // the law rows (the last one only closes the table); n result rows whose
    // cells tell their column and row (100 column + row index).
    spreadsheet::Worksheet Foglio(const std::vector<Legge>& leggi, long n = 3) {
        const spreadsheet::Worksheet f = FoglioDiCalcolo(2);
        f.Range("H12").Value(4.0);
        f.Range("H14").Value(80.0);
        f.Range("H23").Value(2 * 180 / 3.14159265358979);
        f.Range("H24").Value(15.0);
        long r = 27;
        for (const Legge& l : leggi) {
            f.Cells(r, 1).Value(l.a);
            f.Cells(r, 2).Value(l.b);
            f.Cells(r, 5).Value(l.nome);
            ++r;
        }
        for (long i = 0; i < n; ++i) {
            f.Cells(9 + i, 11).Value(10.0 * i);
            for (long c = 12; c <= 26; ++c) f.Cells(9 + i, c).Value(double(100 * c + i));
        }
        return f;
    }
    // A law table of n dwells of 10 degrees.
    static std::vector<Legge> Soste(int n) {
        std::vector<Legge> leggi;
        for (int i = 0; i < n; ++i) leggi.push_back({10.0 * i, 0, "sosta"});
        leggi.push_back({10.0 * n, 0, ""});
        return leggi;
    }
    // The texts of the horizontal dimensions of a document, in order.
    static std::vector<std::string> Etichette(const sw::DocumentoRegistrato& d) {
        std::vector<std::string> t;
        for (const auto& q : d.quoteVisualizzate)
            if (q->orizzontale) t.push_back(q->testo);
        return t;
    }
    // The pitch line (chain line style) and the two track edges through the three
    // result rows of Foglio: T and L, X and W, Z and Y.
    static void TreSpline(const std::vector<std::shared_ptr<sw::EntitaRegistrata>>& spline) {
        ASSERT_EQ(spline.size(), 3u);
        const long colonne[3][2] = {{20, 12}, {24, 23}, {26, 25}};
        for (int s = 0; s < 3; ++s) {
            SCOPED_TRACE(s);
            EXPECT_EQ(spline[s]->stileLinea, s == 0 ? "CHAIN" : "");
            ASSERT_EQ(spline[s]->punti.size(), 3u);
            for (long i = 0; i < 3; ++i)
                EXPECT_EQ(spline[s]->punti[i], (sw::Punto3{(100.0 * colonne[s][0] + i) / 1000,
                                                            (100.0 * colonne[s][1] + i) / 1000, 0}));
        }
    }
    // The last n calls, as lines of the log.
    std::vector<std::string> Ultime(std::size_t n) const {
        const std::vector<std::string> l = r->Registro();
        return std::vector<std::string>(l.end() - static_cast<long>(std::min(n, l.size())), l.end());
    }

private:
    int16_t decimaliPrima_ = 3;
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
