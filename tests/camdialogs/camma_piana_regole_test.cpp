// The plate-cam dialog's rules: what each follower kind makes apply, the
// illustration by sign and rotation, the contact types, the channel check.
#include <gtest/gtest.h>

#include "AmbienteDatiCamma.h"
#include "camdialogs/FormCammaPiana.h"

namespace {

using spreadsheet::Valore;

// What the rules decide, read from the dialog.
struct Regole {
    std::string caption;          // of the initial position
    std::string abilitati;        // the boxes that apply, by index of Text1 (labels alike)
    bool unita = false;           // the unit options
    int figura = -1;              // the illustration shown, -1 none
    bool canale = false;          // the channel option can be chosen
    bool operator==(const Regole&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Regole& r) {
    return os << "{" << r.caption << ", boxes " << r.abilitati << ", units " << r.unita << ", picture " << r.figura
              << ", channel " << r.canale << "}";
}

Regole Leggi(FormCammaPiana& f) {
    Regole r;
    r.caption = f.Label1(4).Caption();
    for (int i : {2, 3, 5, 6}) {
        EXPECT_EQ(f.Text1(i).Enabled(), f.Label1(i).Enabled()) << i;
        if (f.Text1(i).Enabled()) r.abilitati += std::to_string(i);
    }
    EXPECT_EQ(f.Option3.Enabled(), f.Option4.Enabled());
    r.unita = f.Option3.Enabled();
    int visibili = 0;
    for (int i = 0; i <= 10; ++i)
        if (f.Picture1(i).Visible()) {
            r.figura = i;
            ++visibili;
        }
    EXPECT_LE(visibili, 1);
    r.canale = f.Option15.Enabled();
    return r;
}

const prova::Celle Base = {{"H9", "punteria a rotella centrata"}, {"H10", "antiorario"}, {"H11", 60}, {"H12", 50},
                           {"H13", 10}, {"H14", 0}, {"H19", 2}, {"H22", "°"}, {"H23", 20}, {"H24", 150},
                           {"H25", 8}};

class RegolePiana : public prova::AmbienteDatiCamma {};

// Every kind by the sign of its box and the direction of rotation, chosen as
// the user chooses them.
TEST_F(RegolePiana, PerTipoSegnoERotazione) {
    struct Caso { const char* tipo; const char* valore; bool orario; Regole attese; };
    const Caso casi[] = {
        {"punteria a coltello", "5", true, {"raggio iniziale primitivo", "", false, 8, false}},
        {"punteria a coltello", "-5", false, {"raggio iniziale primitivo", "", false, 8, false}},
        {"punteria a rotella centrata", "5", true, {"raggio iniziale primitivo", "3", false, 8, true}},
        {"punteria a rotella deviata", "5", true, {"quota iniziale", "23", false, 1, true}},
        {"punteria a rotella deviata", "5", false, {"quota iniziale", "23", false, 4, true}},
        {"punteria a rotella deviata", "-5", true, {"quota iniziale", "23", false, 2, true}},
        {"punteria a rotella deviata", "-0.001", false, {"quota iniziale", "23", false, 3, true}},
        {"punteria a rotella deviata", "0", true, {"quota iniziale", "23", false, 8, true}},
        {"punteria a rotella deviata", "", false, {"quota iniziale", "23", false, 8, true}},
        {"punteria a rotella deviata", "abc", true, {"quota iniziale", "23", false, 8, true}},
        {"punteria a rotella deviata", "3mm", false, {"quota iniziale", "23", false, 4, true}},
        {"punteria a piattello", "5", true, {"raggio base", "", false, 9, false}},
        {"bilanciere con rotella", "5", true, {"angolo iniziale", "356", true, 5, true}},
        {"bilanciere con rotella", "5", false, {"angolo iniziale", "356", true, 7, true}},
        {"bilanciere con rotella", "-5", true, {"angolo iniziale", "356", true, 6, true}},
        {"bilanciere con rotella", "-5", false, {"angolo iniziale", "356", true, 0, true}},
        {"bilanciere con rotella", "0", true, {"angolo iniziale", "356", true, -1, true}},
        {"bilanciere con rotella", "x", false, {"angolo iniziale", "356", true, -1, true}},
        {"bilanciere con piattello", "5", true, {"angolo iniziale", "26", false, 10, false}},
        {"bilanciere con piattello", "-5", false, {"angolo iniziale", "26", false, 10, false}},
    };
    prova::CartellaCamma(app, 5, Base);
    for (const Caso& c : casi) {
        Regole viste;
        Mostra<FormCammaPiana>([&](FormCammaPiana& f) {
            f.Combo1.UtenteSceglie(f.Combo1.TrovaVoce(c.tipo));
            // The user types where the kind lets him.
            if (f.Text1(2).Enabled()) f.Text1(2).UtenteScrive(c.valore);
            f.Text1(4).UtenteScrive(c.valore);
            (c.orario ? f.Option1 : f.Option2).UtenteClicca();
            viste = Leggi(f);
            f.Command2.UtentePreme();
        });
        EXPECT_EQ(viste, c.attese) << c.tipo << " " << c.valore << (c.orario ? " clockwise" : " anticlockwise");
    }
}

// A kind that is no item leaves the rules of no kind; the captions follow the
// interface language, the rocker's the unit as loaded even when the units
// cannot be changed.
TEST_F(RegolePiana, NessunTipoLinguaEUnita) {
    struct Caso { int16_t lingua; Valore h9; Valore h22; Regole attese; bool mm; };
    const Caso casi[] = {
        {1, "altro", "°", {"raggio iniziale primitivo", "", false, -1, true}, false},
        {1, "bilanciere con rotella", "mm", {"raggio camma iniziale", "356", true, -1, true}, true},
        {1, "bilanciere con piattello", "[mm]", {"raggio camma iniziale", "26", false, 10, false}, true},
        {1, "bilanciere con piattello", "°", {"angolo iniziale", "26", false, 10, false}, false},
        {2, "punteria a rotella deviata", "°", {"initial height", "23", false, 8, true}, false},
        {2, "bilanciere con rotella", "mm", {"initial cam radius", "356", true, -1, true}, true},
        {2, "punteria a piattello", "mm", {"base radius", "", false, 9, false}, true},
    };
    for (const Caso& c : casi) {
        Lingua(c.lingua);
        ui::DistruggiIstanze();
        prova::Celle celle = Base;
        celle["H9"] = c.h9;
        celle["H22"] = c.h22;
        celle["H12"] = 0;
        prova::CartellaCamma(app, 5, celle);
        Regole viste;
        bool mm = false;
        Mostra<FormCammaPiana>([&](FormCammaPiana& f) {
            viste = Leggi(f);
            mm = f.Option3.Value();
            f.Command2.UtentePreme();
        });
        EXPECT_EQ(viste, c.attese) << c.h9;
        EXPECT_EQ(mm, c.mm) << c.h9;
    }
}

// A kind without roller forces the single surface: roller radius 0, the
// channel option disabled, the depth taken from the thickness, no disc.
TEST_F(RegolePiana, TipiSenzaRotellaForzanoLaSuperficieSingola) {
    for (const char* tipo : {"punteria a coltello", "punteria a piattello", "bilanciere con piattello"}) {
        prova::CartellaCamma(app, 5, Base);
        Mostra<FormCammaPiana>([&](FormCammaPiana& f) {
            ASSERT_TRUE(f.Option15.Value());
            ASSERT_EQ(f.Texth1.Text(), "8");
            f.Combo1.UtenteSceglie(f.Combo1.TrovaVoce(tipo));
            EXPECT_EQ(f.Text1(3).Text(), "0") << tipo;
            EXPECT_TRUE(f.Option14.Value()) << tipo;
            EXPECT_FALSE(f.Option15.Enabled()) << tipo;
            EXPECT_EQ(f.Texth1.Text(), "20") << tipo;
            EXPECT_EQ(f.TextD.Text(), "0") << tipo;
            for (ui::Controllo* c : std::initializer_list<ui::Controllo*>{&f.TextD, &f.Texth1, &f.LabelD, &f.Labelh1})
                EXPECT_FALSE(c->Enabled()) << tipo << " " << c->Name();
            EXPECT_TRUE(f.Picture4(1).Visible());
            EXPECT_FALSE(f.Picture4(0).Visible());
            // Back to a roller: the channel can be chosen again, the choice stays.
            f.Combo1.UtenteSceglie(f.Combo1.TrovaVoce("bilanciere con rotella"));
            EXPECT_TRUE(f.Option15.Enabled());
            EXPECT_TRUE(f.Option14.Value());
            f.TabStrip1.UtenteSceglie(4);
            f.Option15.UtenteClicca();
            EXPECT_TRUE(f.Picture4(0).Visible());
            EXPECT_TRUE(f.Texth1.Enabled());
            f.TabStrip1.UtenteSceglie(1);
            f.Command2.UtentePreme();
        });
    }
}

// The contact type loads after the last rules pass: a channel stored for a
// kind without roller shows and stores the channel until the next rules pass.
TEST_F(RegolePiana, CanaleCaricatoPerUnTipoSenzaRotella) {
    struct Caso { const char* nome; std::function<void(FormCammaPiana&)> modifica; Valore h19; };
    const Caso casi[] = {
        {"OK at once", [](FormCammaPiana&) {}, 2},
        {"after an edit of the speed", [](FormCammaPiana& f) { f.Text1(1).UtenteScrive("30"); }, 1},
        {"after the rotation", [](FormCammaPiana& f) { f.Option1.UtenteClicca(); }, 1},
    };
    for (const Caso& c : casi) {
        prova::Celle celle = Base;
        celle["H9"] = "punteria a coltello";
        auto wb = prova::CartellaCamma(app, 5, celle);
        Mostra<FormCammaPiana>([&](FormCammaPiana& f) {
            EXPECT_TRUE(f.Option15.Value()) << c.nome;
            EXPECT_FALSE(f.Option15.Enabled()) << c.nome;
            EXPECT_EQ(f.Text1(3).Text(), "0") << c.nome;
            EXPECT_EQ(f.Texth1.Text(), "8") << c.nome;
            c.modifica(f);
            f.Command3.UtentePreme();
        });
        auto calcolo = wb.Sheets(prova::Calcolo);
        EXPECT_EQ(calcolo.Range("H19").Value(), c.h19) << c.nome;
        EXPECT_EQ(calcolo.Range("H13").Value(), Valore(0)) << c.nome;
    }
}

// The one check: a channel deeper than the cam is thick is told, and stored.
TEST_F(RegolePiana, AvvisoProfonditaCanale) {
    struct Caso { int16_t lingua; bool canale; const char* spessore; const char* profondita; std::vector<std::string> messaggi; Valore h25; };
    const Caso casi[] = {
        {1, true, "20", "25", {"profondità solco > spessore camma"}, 25},
        {2, true, "20", "25", {"groove depth > cam thickness"}, 25},
        {1, true, "20", "20", {}, 20},
        {1, true, "20", "19.5", {}, 19.5},
        {1, true, "abc", "1", {"profondità solco > spessore camma"}, 1},
        {1, true, "20mm", "25", {"profondità solco > spessore camma"}, 25},
        {1, false, "20", "25", {}, 20},
    };
    for (const Caso& c : casi) {
        Lingua(c.lingua);
        utente->messaggi.clear();
        prova::Celle celle = Base;
        celle["H19"] = c.canale ? 2 : 1;
        auto wb = prova::CartellaCamma(app, 5, celle);
        bool nascosto = false;
        Mostra<FormCammaPiana>([&](FormCammaPiana& f) {
            f.TabStrip1.UtenteSceglie(4);
            f.TextH.UtenteScrive(c.spessore);
            if (c.canale) f.Texth1.UtenteScrive(c.profondita);
            f.Command3.UtentePreme();
            nascosto = !f.Visible();
        });
        EXPECT_EQ(Messaggi(), c.messaggi) << c.spessore << " " << c.profondita;
        for (const auto& m : utente->messaggi) EXPECT_EQ(m.Icona(), ui::vbExclamation);
        EXPECT_TRUE(nascosto);
        EXPECT_EQ(wb.Sheets(prova::Calcolo).Range("H25").Value(), c.h25) << c.spessore << " " << c.profondita;
        EXPECT_EQ(wb.Sheets(prova::Calcolo).Range("K6").Value(), Valore("!"));
    }
}

// OK runs the rules again on what it stored: a single surface copies the
// thickness into the depth box too.
TEST_F(RegolePiana, OkAggiornaLeRegole) {
    prova::Celle celle = Base;
    celle["H19"] = 1;
    celle["H25"] = 3;
    prova::CartellaCamma(app, 5, celle);
    Mostra<FormCammaPiana>([&](FormCammaPiana& f) {
        EXPECT_EQ(f.Texth1.Text(), "3");
        f.Command3.UtentePreme();
    });
    auto& f = ui::Istanza<FormCammaPiana>();
    EXPECT_EQ(f.Texth1.Text(), "20");
    EXPECT_EQ(f.Label1(4).Caption(), "raggio iniziale primitivo");
}

} // namespace
