/*
 * Defines the module-wide model values declared in the header, all starting at zero, empty or
 * false. It also provides three helpers: removing the spreadsheet text mark from a parameter
 * string, picking a row's colour, and writing a polynomial record in its stored text form.
 * AzzeraModello returns every value to its load state.
 */
#include "editor/ModelloTratti.h"

#include "platform/runtime/Numeri.h"

namespace EditorLeggi {

std::array<std::string, NumeroSlot> ParStringa;
std::array<std::array<double, 9>, NumeroSlot> ParLegge{};
std::array<PolinomioLegge, NumeroSlot> Polinomi;
std::array<bool, NumeroSlot> RaccordoPrecedente{};
std::array<PuntoXY, NumeroSlot + 1> Punti;
int32_t NumPunti = 0;
std::array<double, 8> ColoriTratti{};
std::array<double, 362> Vettore360{};
double XMin = 0, XMax = 0, YMin = 0, YMax = 0, VMin = 0, VMax = 0, AMin = 0, AMax = 0, FineX = 0;
int16_t TipoCamma = 0;
spreadsheet::Valore DiametroRiferimento;
std::string UnitaAscissa;
bool AscissaInMm = false;
spreadsheet::Application AppExcel;

std::string ParametriComeNelFoglio(const std::string& parametri) {
    // Only one leading mark is removed, so "''x" becomes "'x".
    return parametri.starts_with('\'') ? parametri.substr(1) : parametri;
}

long ColoreTratto(int riga) {
    // The colours are held as doubles; a colour value is a whole number.
    return static_cast<long>(runtime::ArrotondaPari(ColoriTratti[static_cast<std::size_t>(riga % 5)]));
}

std::string TestoPolinomio(const PolinomioLegge& p) {
    auto flag = [](bool b) { return std::string(b ? "-1" : "0"); };
    // Sixteen fields follow the apostrophe: the Condizioni flag, fourteen numbers in record order,
    // then the Raccordo flag.
    std::string testo = "'" + flag(p.Condizioni);
    for (double v : {p.Coefficiente1, p.Esponente1, p.Coefficiente2, p.Esponente2, p.Coefficiente3, p.Esponente3,
                     p.Coefficiente4, p.Esponente4, p.Coefficiente5, p.Esponente5, p.V0, p.A0, p.V1, p.A1})
        testo += "," + runtime::FormaGenerale(v);
    return testo + "," + flag(p.Raccordo);
}

void AzzeraModello() {
    ParStringa.fill({});
    for (auto& k : ParLegge) k.fill(0.0);
    Polinomi.fill({});
    RaccordoPrecedente.fill(false);
    Punti.fill({});
    NumPunti = 0;
    ColoriTratti.fill(0.0);
    Vettore360.fill(0.0);
    XMin = XMax = YMin = YMax = VMin = VMax = AMin = AMax = FineX = 0;
    TipoCamma = 0;
    DiametroRiferimento = {};
    UnitaAscissa.clear();
    AscissaInMm = false;
    AppExcel = {};
}

} // namespace EditorLeggi
