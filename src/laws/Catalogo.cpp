// The catalogue of motion laws: every law name the library knows, in program
// order, with the evaluator of the law's family.
//
// How a law family plugs in:
//  1. Write the family in a source file of its own in src/laws (LeggiXxx.cpp),
//     as one function with the common signature
//         void ValutaXxx(ContestoLegge& c, int variante);
//     declared in Famiglie.h, with an enum class that numbers the family's laws.
//     The function reads the arguments it needs from c, writes c.S, c.V, c.A and
//     c.Tratti as soon as each is computed (through Scrivi, which refuses
//     infinities and NaNs), and raises runtime errors through the checked
//     arithmetic of the runtime (Quoziente, RadiceQuadrata, ...): the frame in
//     ModLeggi.cpp turns them into the common error report. A law that refuses
//     its data calls Rifiuta (message box, then the function value False) and
//     returns.
//  2. Put the evaluator and the law's number into the law's row below, in place
//     of nullptr. Nothing else changes: the name index is built from this table.
// A row with nullptr stands for a law not provided yet; its names are refused as
// undefined laws, and the catalogue-wide tests skip it.
//
// Names are compared exactly (case-sensitive) after the frame has mapped the
// given name back to Italian; each name occurs once in the whole table.
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "laws/Famiglie.h"

namespace ModLeggi {
namespace {

template <typename E>
constexpr int N(E legge) { return static_cast<int>(legge); }

using B = LeggeBase;
using Pa = LeggeParabola;
using CC = LeggeCicloideComposta;
using Po = LeggePolinomio;
using BF = LeggeBerzakFreudenstein;
using SA = LeggeSerieArmonica;
using S7 = LeggeSettimoGrado;
using Q = LeggeQuartoQuinto;

using TM = LeggeTrapezoidaleModificata;
using SM = LeggeSinusoidaleModificata;
using VM = LeggeVelCostanteModificata;

constexpr VoceCatalogo Voci[] = {
    {1, {"sosta"}, ValutaLeggeBase, N(B::Sosta)},
    {2, {"armonica", "har"}, ValutaLeggeBase, N(B::Armonica)},
    {3, {"cicloide", "cyc", "cicloidale"}, ValutaLeggeBase, N(B::Cicloide)},
    {4, {"vel. costante", "cv"}, ValutaLeggeBase, N(B::VelCostante)},
    {5, {"acc. costante", "ca"}, ValutaLeggeBase, N(B::AccCostante)},
    {6, {"ca1"}, ValutaLeggeBase, N(B::Ca1)},
    {7, {"ca2"}, ValutaLeggeBase, N(B::Ca2)},
    {8, {"parabola in salita"}, ValutaParabola, N(Pa::ParabolaInSalita)},
    {9, {"parabola in discesa"}, ValutaParabola, N(Pa::ParabolaInDiscesa)},
    {10, {"doppia cicloide 2/3 - 1/3", "doppia cicloide"}, ValutaCicloideComposta, N(CC::DoppiaCicloide)},
    {11, {"cicl+arm", "cicloide + armonica"}, ValutaCicloideComposta, N(CC::CicloidePiuArmonica)},
    {12, {"raggio", "vel. costante con raccordi"}, ValutaVelCostanteRaccordi, 0},
    {13, {"biarmonica"}, ValutaSerieArmonica, N(SA::Biarmonica)},
    {14, {"biarm. Inv."}, ValutaSerieArmonica, N(SA::BiarmonicaInversa)},
    {15, {"polin. 3-4-5", "3-4-5"}, ValutaPolinomioFisso, N(Po::Polin345)},
    {16, {"polin. 4-5-6-7", "4-5-6-7"}, ValutaPolinomioFisso, N(Po::Polin4567)},
    {17, {"polin. 5-6-7-8-9", "5-6-7-8-9"}, ValutaPolinomioFisso, N(Po::Polin56789)},
    {18, {"polin. 6-7-8-9-10-11", "6-7-8-9-10-11"}, ValutaPolinomioFisso, N(Po::Polin67891011)},
    {19, {"polin. 8° grado", "polin. 8°"}, ValutaPolinomioFisso, N(Po::Polin8Grado)},
    {20, {"polin. 8° grado inversa"}, ValutaPolinomioFisso, N(Po::Polin8GradoInversa)},
    {21, {"polin. 3-4-5-6"}, ValutaPolinomioFisso, N(Po::Polin3456)},
    {22, {"polin. 3-4-5-6 inversa"}, ValutaPolinomioFisso, N(Po::Polin3456Inversa)},
    {23, {"polin. 2-3", "2-3"}, ValutaPolinomioFisso, N(Po::Polin23)},
    {24, {"polin. 3-4-5-6-7-8-9-10-11"}, ValutaPolinomioFisso, N(Po::Polin34567891011)},
    {25, {"polin. P9 (BB, BM)"}, ValutaPolinomioP9, 0},
    {26, {"polin. 11° grado", "polin. 5-6-7-8-9-10-11"}, ValutaPolinomioFisso, N(Po::Polin11Grado)},
    {27, {"polin. D (Berzak-Freudenstein)"}, ValutaBerzakFreudenstein, N(BF::PolinomioD)},
    {28, {"polin. E (Berzak-Freudenstein)"}, ValutaBerzakFreudenstein, N(BF::PolinomioE)},
    {29, {"armonica 1-3 di Gutman"}, ValutaSerieArmonica, N(SA::Gutman13)},
    {30, {"armonica 1-3 di Freudenstein"}, ValutaSerieArmonica, N(SA::Freudenstein13)},
    {31, {"armonica 1-3-5 di Freudenstein"}, ValutaSerieArmonica, N(SA::Freudenstein135)},
    {32, {"ellittica"}, ValutaSerieArmonica, N(SA::Ellittica)},
    {33, {"armonica 1-3 di Weber"}, ValutaSerieArmonica, N(SA::Weber13)},
    {34, {"Dudley 2-10-12-14"}, ValutaDudley, N(LeggeDudley::Dudley2101214)},
    {35, {"Dudley"}, ValutaDudley, N(LeggeDudley::DudleyParametrica)},
    {36, {"Peisekah 5-6-7-8-9"}, ValutaPolinomioFisso, N(Po::Polin56789)},
    {37, {"Peisekah 5-6-7-8-9-10-11"}, ValutaPeisekahNorvelt, N(LeggePeisekahNorvelt::Peisekah567891011)},
    {38, {"Norvelt 3-5", "polin. 3-5"}, ValutaPeisekahNorvelt, N(LeggePeisekahNorvelt::Norvelt35)},
    {39, {"trapezoidale modificata", "mt"}, ValutaTrapezoidaleModificata, N(TM::Mt)},
    {40, {"trapezoidale modificata 2"}, ValutaTrapezoidaleModificata, N(TM::Mt2)},
    {41, {"mt01", "trapezoidale modificata 0-1"}, ValutaTrapezoidaleModificata, N(TM::Mt01)},
    {42, {"mezza trapezoidale"}, ValutaTrapezoidaleModificata, N(TM::MezzaTrapezoidale)},
    {43, {"ms", "sinusoidale modificata"}, ValutaSinusoidaleModificata, N(SM::Ms)},
    {44, {"ms 0-1", "sinusoidale modificata 0-1"}, ValutaSinusoidaleModificata, N(SM::Ms01)},
    {45, {"sinusoidale mod. con vel costante"}, ValutaVelCostanteModificata, N(VM::SinusoidaleVelCostante)},
    {46, {"mcv50"}, ValutaVelCostanteModificata, N(VM::Mcv50)},
    {47, {"mcv70"}, ValutaVelCostanteModificata, N(VM::Mcv70)},
    {48, {"mcv70 0-1"}, ValutaVelCostanteModificata, N(VM::Mcv70_01)},
    {49, {"mcv90"}, ValutaVelCostanteModificata, N(VM::Mcv90)},
    {50, {"trapezoidale 7 coef.", "7 coef."}, ValutaTrapezoidale7Coef, 0},
    {51, {"SHP-5", "curva asimmetrica"}, ValutaCurvaAsimmetrica, 0},
    {52, {"global curve", "SMT-3", "SMS-3", "SMCV-3"}, ValutaSetteTrattiCubici, 0},
    {53, {"Universale Melchiorri trig.", "Universale Melchiorri poly."}, ValutaUniversaleMelchiorri, 0},
    {54, {"polinomiale per coefficienti o condizioni al contorno"}, ValutaPolinomioCoefficienti, 0},
    {55, {"vlq1"}, ValutaSettimoGradoPreimpostato, N(S7::Vlq1)},
    {56, {"vlq0"}, ValutaSettimoGradoPreimpostato, N(S7::Vlq0)},
    {57, {"polin. 7° grado con condizioni su V,A,J", "polin. con condizioni su V,A,J"}, ValutaPoly7SVAJ, 0},
    {58, {"utente"}, ValutaUtente, 0},
    {59, {"spline"}, ValutaSpline, 0},
    {60, {"moto armonico semplice"}, ValutaMotoArmonicoSemplice, 0},
    {61, {"polin. per punto intermedio"}, ValutaPuntoIntermedio, 0},
    {62, {"polin. 4° grado"}, ValutaQuartoQuintoGrado, N(Q::Polin4Grado)},
    {63, {"polin. 5° grado"}, ValutaQuartoQuintoGrado, N(Q::Polin5Grado)},
    {64, {"polin. 5° grado inversa"}, ValutaQuartoQuintoGrado, N(Q::Polin5GradoInversa)},
};

// Name -> row, built once on first use; the first row holding a name wins.
// Open addressing over a power-of-two table, keyed by the name's length and its
// first and last eight bytes: a look-up hashes and compares those words, and
// compares the rest of the name only for names longer than sixteen bytes. Every
// evaluation looks its law up, so this stays a handful of instructions.
class IndiceNomi {
public:
    IndiceNomi() {
        for (const VoceCatalogo& voce : Voci)
            for (std::string_view nome : voce.Nomi)
                if (!nome.empty() && Cerca(nome) == nullptr) {
                    const Chiave k = ChiaveDi(nome);
                    std::size_t i = Hash(k);
                    while (posti_[i].voce != nullptr) i = (i + 1) & (Posti - 1);
                    posti_[i] = {k, nome, &voce};
                }
    }

    const VoceCatalogo* Cerca(std::string_view nome) const {
        const Chiave k = ChiaveDi(nome);
        for (std::size_t i = Hash(k);; i = (i + 1) & (Posti - 1)) {
            const Posto& p = posti_[i];
            if (p.voce == nullptr) return nullptr;
            if (p.chiave.inizio == k.inizio && p.chiave.fine == k.fine && p.chiave.lunghezza == k.lunghezza &&
                (k.lunghezza <= 16 || std::memcmp(p.nome.data() + 8, nome.data() + 8, k.lunghezza - 16) == 0))
                return p.voce;
        }
    }

private:
    static constexpr std::size_t Posti = 512;  // well above the number of names

    struct Chiave {
        std::uint64_t inizio = 0, fine = 0;  // the first and the last (up to) eight bytes
        std::size_t lunghezza = 0;
    };
    struct Posto {
        Chiave chiave;
        std::string_view nome;
        const VoceCatalogo* voce = nullptr;
    };

    static Chiave ChiaveDi(std::string_view s) {
        Chiave k;
        k.lunghezza = s.size();
        if (s.size() >= 8) {
            std::memcpy(&k.inizio, s.data(), 8);
            std::memcpy(&k.fine, s.data() + s.size() - 8, 8);
        } else {
            std::memcpy(&k.inizio, s.data(), s.size());
        }
        return k;
    }

    static std::size_t Hash(const Chiave& k) {
        const std::uint64_t h = (k.inizio * 0x9E3779B97F4A7C15ull) ^ ((k.fine + k.lunghezza) * 0xC2B2AE3D27D4EB4Full);
        return static_cast<std::size_t>((h ^ (h >> 29)) & (Posti - 1));
    }

    std::array<Posto, Posti> posti_{};
};

const IndiceNomi& Indice() {
    static const IndiceNomi indice;
    return indice;
}

} // namespace

std::span<const VoceCatalogo> Catalogo() { return Voci; }

const VoceCatalogo* CercaLegge(std::string_view nomeItaliano) { return Indice().Cerca(nomeItaliano); }

} // namespace ModLeggi
