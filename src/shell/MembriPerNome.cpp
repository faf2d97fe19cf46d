// The connection object's public interface as the host reaches it by name, in
// the order of the interface.
#include "shell/AddInDesigner1.h"

#include <iterator>

#include "platform/runtime/ErroreRuntime.h"

namespace {

using Chiamata = std::string (*)(AddInDesigner1&, const ControlloRibbon*, bool&);

// One name the host may invoke, paired with an adapter. Every adapter shares one signature, so a
// single table can hold actions, getters and text-returning members alike.
struct Membro {
    const char* nome;
    Chiamata chiama;
};

// Adapts a callback that takes only the control. The pressed flag is ignored and the returned text
// is empty.
template <void (AddInDesigner1::*Callback)(const ControlloRibbon*)>
std::string Azione(AddInDesigner1& a, const ControlloRibbon* c, bool&) {
    (a.*Callback)(c);
    return {};
}

// Adapts a callback that also reads or sets the pressed flag; the caller's bool is passed through
// by reference, so the callback's change reaches the host.
template <void (AddInDesigner1::*Callback)(const ControlloRibbon*, bool&)>
std::string ConStato(AddInDesigner1& a, const ControlloRibbon* c, bool& premuto) {
    (a.*Callback)(c, premuto);
    return {};
}

// Kept in the interface's order, so Membri lists the names in that order. Invoca scans from the
// top and stops at the first equal name, so a name listed twice would only ever reach its first
// entry.
const Membro Membri[] = {
    // The host application is an object: by name it gives no text.
    {"appHostApp", [](AddInDesigner1&, const ControlloRibbon*, bool&) { return std::string(); }},
    {"IRibbonExtensibility_GetCustomUI",
     [](AddInDesigner1& a, const ControlloRibbon* c, bool&) { return a.IRibbonExtensibility_GetCustomUI(c ? c->Id : ""); }},
    {"GetRibbonXML", [](AddInDesigner1& a, const ControlloRibbon*, bool&) { return a.GetRibbonXML(); }},
    {"InsertCompanyName", Azione<&AddInDesigner1::InsertCompanyName>},
    {"Ribbon101", Azione<&AddInDesigner1::Ribbon101>},
    {"Ribbon102", Azione<&AddInDesigner1::Ribbon102>},
    {"Ribbon103", Azione<&AddInDesigner1::Ribbon103>},
    {"Ribbon104", Azione<&AddInDesigner1::Ribbon104>},
    {"Ribbon105", Azione<&AddInDesigner1::Ribbon105>},
    {"Ribbon106", Azione<&AddInDesigner1::Ribbon106>},
    {"Ribbon107", Azione<&AddInDesigner1::Ribbon107>},
    {"Ribbon108", Azione<&AddInDesigner1::Ribbon108>},
    {"Ribbon109", Azione<&AddInDesigner1::Ribbon109>},
    {"Ribbon110", Azione<&AddInDesigner1::Ribbon110>},
    {"Ribbon111", Azione<&AddInDesigner1::Ribbon111>},
    {"Ribbon112", Azione<&AddInDesigner1::Ribbon112>},
    {"Ribbon201", Azione<&AddInDesigner1::Ribbon201>},
    {"Ribbon201bis", Azione<&AddInDesigner1::Ribbon201bis>},
    {"Ribbon202", Azione<&AddInDesigner1::Ribbon202>},
    {"Ribbon203", Azione<&AddInDesigner1::Ribbon203>},
    {"Ribbon301", Azione<&AddInDesigner1::Ribbon301>},
    {"Ribbon302", Azione<&AddInDesigner1::Ribbon302>},
    {"Ribbon303", Azione<&AddInDesigner1::Ribbon303>},
    {"Ribbon304", Azione<&AddInDesigner1::Ribbon304>},
    {"Ribbon305", Azione<&AddInDesigner1::Ribbon305>},
    {"Ribbon310", Azione<&AddInDesigner1::Ribbon310>},
    {"Ribbon311", Azione<&AddInDesigner1::Ribbon311>},
    {"Ribbon306", Azione<&AddInDesigner1::Ribbon306>},
    {"Ribbon307", Azione<&AddInDesigner1::Ribbon307>},
    {"Ribbon308", Azione<&AddInDesigner1::Ribbon308>},
    {"Ribbon309", Azione<&AddInDesigner1::Ribbon309>},
    {"Ribbon40", Azione<&AddInDesigner1::Ribbon40>},
    {"Ribbon500", Azione<&AddInDesigner1::Ribbon500>},
    {"Ribbon501", Azione<&AddInDesigner1::Ribbon501>},
    {"Ribbon502", Azione<&AddInDesigner1::Ribbon502>},
    {"Ribbon503", Azione<&AddInDesigner1::Ribbon503>},
    {"Ribbon507", Azione<&AddInDesigner1::Ribbon507>},
    {"Ribbon504", Azione<&AddInDesigner1::Ribbon504>},
    {"Ribbon505", Azione<&AddInDesigner1::Ribbon505>},
    {"Ribbon506", Azione<&AddInDesigner1::Ribbon506>},
    {"buttonITAPressed",
     [](AddInDesigner1& a, const ControlloRibbon* c, bool& premuto) {
         // This getter's answer goes back through premuto; the returned text stays empty, like
         // that of every action.
         premuto = a.buttonITAPressed(c);
         return std::string();
     }},
    {"Ribbon601", Azione<&AddInDesigner1::Ribbon601>},
    {"Ribbon602", Azione<&AddInDesigner1::Ribbon602>},
    {"Ribbon603", Azione<&AddInDesigner1::Ribbon603>},
    {"CheckBox1_onAction", ConStato<&AddInDesigner1::CheckBox1_onAction>},
    {"Checkbox1_getPressed", ConStato<&AddInDesigner1::Checkbox1_getPressed>},
    {"Ribbon312", Azione<&AddInDesigner1::Ribbon312>},
};

} // namespace

std::vector<std::string> AddInDesigner1::Membri() const {
    std::vector<std::string> nomi;
    // Reserving the table's size up front means the loop never reallocates.
    nomi.reserve(std::size(::Membri));
    for (const Membro& m : ::Membri) nomi.emplace_back(m.nome);
    return nomi;
}

// Names compare exactly and case-sensitively. For example, "Ribbon101" calls Ribbon101 with the
// control and returns "", while "ribbon101" matches nothing.
std::string AddInDesigner1::Invoca(const std::string& membro, const ControlloRibbon* controllo, bool& premuto) {
    for (const Membro& m : ::Membri)
        if (membro == m.nome) return m.chiama(*this, controllo, premuto);
    // An unknown name returns no text: it raises ErrMembroNonSupportato through runtime::Solleva.
    runtime::Solleva(runtime::ErrMembroNonSupportato);
}
