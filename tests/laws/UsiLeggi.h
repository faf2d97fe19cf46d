#pragma once
// The usual parameter texts of the catalogue's laws, and the laws without an
// equation form: shared by the tests of the formula pieces and of the equation
// export that draws them.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace prova {

// The laws without an equation form: they stay without.
inline const std::set<std::string> SenzaPezzi = {
    "raggio", "vel. costante con raccordi", "trapezoidale modificata 2", "ms", "sinusoidale modificata", "ms 0-1",
    "sinusoidale modificata 0-1", "mcv70", "mcv70 0-1", "Universale Melchiorri trig.", "Universale Melchiorri poly.",
    "vlq1", "vlq0", "spline"};

// The usual parameter texts, by the first name of the law's row ("" when not listed).
struct Uso {
    std::vector<std::string> parametri;
    bool soloSegmenti = false;  // the parameters are lengths of the segment: not on the unit segment
};
inline const std::map<std::string, Uso>& Usi() {
    const std::vector<std::string> frazioni = {"", "0-1", "0.2-0.8", "+0.2-0.8", "0-0.5", "0.5-1", "0.8-0.2",
                                               "0.1 - 0.9", "'+0.25-0.7"};
    // A stretch whose end the law's x1 + (x2 - x1) X passes by a unit in the last
    // place at X = 1: the laws that take S from the whole curve there.
    std::vector<std::string> oltreLaFine = frazioni;
    oltreLaFine.push_back("0.03-0.3");
    static const std::map<std::string, Uso> usi = {
        {"armonica", {frazioni}},
        {"cicloide", {frazioni}},
        {"parabola in salita", {oltreLaFine}},
        {"parabola in discesa", {oltreLaFine}},
        {"trapezoidale modificata", {oltreLaFine}},
        {"raggio", {{"5-5", "2-3"}, true}},
        {"doppia cicloide 2/3 - 1/3", {{"", "0.5", "0.4", "0.75"}}},
        {"cicl+arm", {{"", "0.3", "0.5", "0.7"}}},
        {"polin. P9 (BB, BM)", {{"120;-30", "0;0", "40;7", "45;0.75"}}},
        {"Dudley", {{"", "10|1", "10|0", "4|1", "7.5|0", "12|1"}}},
        {"sinusoidale mod. con vel costante", {{"", "50", "30", "80", "0"}}},
        {"trapezoidale 7 coef.",
         {{".125-.25-.125-0-.125-.25-.125", "0.1-0.2-0.1-0.2-0.05-0.25", "0.2-0.2-0-0.2-0.2-0.1",
           "0.25-0.25-0-0-0.25-0.25", ".1-.1-.1-.1-.1-.1"}}},
        {"global curve", {{".125-.25-.125-0-.125-.25-.125", "0.1-0.2-0.1-0.2-0.05-0.25", "0.2-0.1-0.15-0.1-0.15-0.1"}}},
        {"polinomiale per coefficienti o condizioni al contorno",
         {{"'0,0.5,2,0,0,0,0,0,0,0,0,0,0,0,0,0", "-1,0.01,3,-0.002,2.5,0.2,1,0,0,0,0,0,0,0,0,0",
           "-1,0.0003,3,-0.000002,4,0,0,0,0,0,0,0,0,0,0,0"}}},
        {"polin. 7° grado con condizioni su V,A,J",
         {{"0,0,0,0,0,0", "A,A,A,A,A,A", "0.01,A,A,0,-0.001,A", "A,A,0.0001,0.02,A,A", "0.1,A,A,0.05,A,A"}}},
        {"utente", {{"10*x^3-15*x^4+6*x^5", "x^2", "2*x-x^2", "(1-cos(pi(0)*x))/2", "x-sin(2*pi(0)*x)/2/pi(0)"}}},
        {"moto armonico semplice", {{"2-4", "1.5-3", "3 - 0.5", "0.5-10"}}},
        {"polin. per punto intermedio", {{"45;0.75", "9;10", "30;3"}, true}},
        {"spline", {{"CSpline-0-0-1-1000-DEMO", "Bezier-0-0-1-100-"}}},
        {"Universale Melchiorri trig.", {{".125|.25|.125|0|.125|.25|.125|0.1|-0.1", ".1|.2|.1|.2|.05|.25||0|0.02"}}},
        {"Universale Melchiorri poly.", {{".125|.25|.125|0|.125|.25|.125|0.1|-0.1", ".1|.2|.1|.2|.05|.25||0|0.02"}}},
    };
    return usi;
}

inline const Uso& UsoDi(const std::string& legge) {
    static const Uso nessuno{{""}};
    const auto it = Usi().find(legge);
    return it == Usi().end() ? nessuno : it->second;
}

// The names whose law is its own, not the row's first name under another name.
inline bool NomeProprio(std::string_view nome) {
    return nome == "SMT-3" || nome == "SMS-3" || nome == "SMCV-3" || nome == "Universale Melchiorri poly.";
}

} // namespace prova
