// The plate-cam dialog's rules: what the follower kind makes apply, and the
// illustration sets of the rocker with roller.
#include "camdialogs/FormCammaPiana.h"

#include "camdialogs/CelleCalcolo.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
#include "services/ModLingua.h"
#include "services/ModWin32.h"

namespace {

namespace P = CelleCalcolo::Parole;

bool Bilanciere(const std::string& tipo) { return runtime::Sinistra(tipo, 10) == "bilanciere"; }

// The kinds without a roller: one contact surface only.
bool ContattoSingolo(const std::string& tipo) {
    return tipo == P::PunteriaColtello || tipo == P::PunteriaPiattello || tipo == P::BilancierePiattello;
}

void Abilita(ui::Controllo& box, ui::Controllo& etichetta, bool si) {
    box.SetEnabled(si);
    etichetta.SetEnabled(si);
}

// The picture by the sign of a value and the direction of rotation; the tests
// are strict, so 0 takes its own picture (-1: none).
int FiguraPerSegno(double valore, bool orario, const int (&figure)[5]) {
    if (valore > 0) return orario ? figure[0] : figure[1];
    if (valore < 0) return orario ? figure[2] : figure[3];
    return figure[4];
}

} // namespace

// The rules read the kind and the boxes as they stand; changing Text1(3) or
// selecting Option14 runs them (or the contact rule) again, nested, and the
// nested run finds nothing left to change.
void FormCammaPiana::AggiornaRegole() {
    const std::string tipo = ModLingua::TraduciInItaliano(Combo1.Text());
    const bool bilanciere = Bilanciere(tipo);

    const char* posizione = "raggio iniziale primitivo";
    if (bilanciere) posizione = Option4.Value() ? "angolo iniziale" : "raggio camma iniziale";
    else if (tipo == P::PunteriaRotellaDeviata) posizione = "quota iniziale";
    else if (tipo == P::PunteriaPiattello) posizione = "raggio base";
    Label1(4).SetCaption(ModLingua::Traduci(posizione, true));

    Abilita(Text1(3), Label1(3), tipo.find("rotella") != std::string::npos);
    Abilita(Text1(2), Label1(2), tipo == P::BilancierePiattello || tipo == P::PunteriaRotellaDeviata);
    Abilita(Text1(5), Label1(5), tipo == P::BilanciereRotella);
    Abilita(Text1(6), Label1(6), bilanciere);
    Option3.SetEnabled(tipo == P::BilanciereRotella);
    Option4.SetEnabled(tipo == P::BilanciereRotella);

    Picture1.PerOgni([](ui::PictureBox& p) { p.SetVisible(false); });
    int figura = -1;
    if (tipo == P::PunteriaColtello || tipo == P::PunteriaRotellaCentrata) figura = 8;
    else if (tipo == P::PunteriaPiattello) figura = 9;
    else if (tipo == P::BilancierePiattello) figura = 10;
    else if (tipo == P::PunteriaRotellaDeviata)
        figura = FiguraPerSegno(runtime::NumeroIniziale(Text1(2).Text()), Option1.Value(), {1, 4, 2, 3, 8});
    else if (tipo == P::BilanciereRotella)
        figura = FiguraPerSegno(runtime::NumeroIniziale(Text1(4).Text()), Option1.Value(), {5, 7, 6, 0, -1});
    if (figura >= 0) Picture1(figura).SetVisible(true);

    if (ContattoSingolo(tipo)) {
        Text1(3).SetText("0");
        Option15.SetEnabled(false);
        Option14.SetValue(true);
    } else {
        Option15.SetEnabled(true);
    }
}

void FormCammaPiana::aggiornaDatiCAD() {
    const bool canale = Option15.Value();
    Picture4(0).SetVisible(canale);
    Picture4(1).SetVisible(!canale);
    for (ui::Controllo* c : std::initializer_list<ui::Controllo*>{&TextD, &Texth1, &LabelD, &Labelh1})
        c->SetEnabled(canale);
}

// A single surface: the channel depth is the whole thickness, no disc.
void FormCammaPiana::Option14_Click() {
    Texth1.SetText(TextH.Text());
    TextD.SetText("0");
    aggiornaDatiCAD();
}

// Each illustration goes through the working folder's "mytmp.gif", one at a
// time; a picture whose file cannot be written or read keeps the image it had.
void FormCammaPiana::CaricaIllustrazioni(int n) {
    const std::pair<int, int> figure[] = {{0, 100 + n}, {7, 104 + n}, {6, 108 + n}, {5, 112 + n}};
    const std::string file = ModWin32::CartellaLavoro + "/mytmp.gif";
    runtime::ErroriIgnorati ignora;
    for (const auto& coppia : figure) {
        const int figura = coppia.first, risorsa = coppia.second;
        // A file left from before must never stand in for one that could not be written.
        if (!ignora([&] { ModWin32::EstraiRisorsa(static_cast<int16_t>(risorsa), file); })) continue;
        ignora([&] { Picture1(figura).SetPicture(ui::LoadPicture(file)); });
    }
}
