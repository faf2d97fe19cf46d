// The user at the terminal: boxes and forms printed, answers and actions read
// a line at a time.
#include <algorithm>
#include <iostream>
#include <map>
#include <vector>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/Stringhe.h"
#include "platform/ui/Controlli.h"
#include "platform/ui/Form.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Script.h"
#include "platform/ui/Utente.h"

namespace ui {
namespace {

// The picture folder lives in a function-local static, so it exists on first use; it stays empty
// until ImpostaCartellaImmagini sets it, and while empty no SVG file is written.
std::string& Cartella() {
    static std::string cartella;
    return cartella;
}

// icona is the style's icon bits (stile & 0x70): vbYesNo + vbQuestion = 36 gives 32 and the prefix
// "[?] "; 0 or any other value gives no prefix.
std::string NomeIcona(int icona) {
    switch (icona) {
    case vbCritical: return "[X] ";
    case vbQuestion: return "[?] ";
    case vbExclamation: return "[!] ";
    case vbInformation: return "[i] ";
    default: return "";
    }
}

std::string TraVirgolette(const std::string& testo) { return "\"" + testo + "\""; }

// ---- what a form shows --------------------------------------------------

struct Rettangolo {
    double x1, y1, x2, y2;
    // A zero width or height counts as empty, and so does the inverted rectangle Interseca returns
    // for two boxes that do not overlap.
    bool Vuoto() const { return x2 <= x1 || y2 <= y1; }
};

Rettangolo Interseca(const Rettangolo& a, const Rettangolo& b) {
    return {std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

// The control's place on the form (in twips) and whether some of it is in view:
// inside its containers and the form, and not wholly under a container placed on
// the form after its own (the later one lies on top). Inside a picture box with a
// scale of its own the place is that of the box.
struct Posto {
    double top = 0, left = 0;
    bool inVista = false;
};

// Climbs the containers to the control placed directly on the form; a control with no container is
// itself the answer.
const Controllo* SulForm(const Controllo& c) {
    const Controllo* k = &c;
    while (k->Container()) k = k->Container();
    return k;
}

Posto PostoSulForm(const Controllo& c, const Form& f) {
    // Starts in the container's coordinates; each container met on the way out shifts the
    // rectangle by its offset and clips it to its own area.
    Rettangolo r{c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()};
    for (const Controllo* k = c.Container(); k; k = k->Container()) {
        const auto* scatola = dynamic_cast<const PictureBox*>(k);
        // A box with its own scale has no twips inside it, so the whole box stands in for the
        // control: in a box at Left 100, Top 200, sized 500 by 300, the control becomes 100,200 to
        // 600,500.
        if (scatola && scatola->ScaleMode() != vbTwips) r = {0, 0, k->Width(), k->Height()};
        r = {r.x1 + k->Left(), r.y1 + k->Top(), r.x2 + k->Left(), r.y2 + k->Top()};
        r = Interseca(r, {k->Left(), k->Top(), k->Left() + k->Width(), k->Top() + k->Height()});
    }
    r = Interseca(r, {0, 0, f.Width(), f.Height()});
    Posto p;
    p.top = r.y1;
    p.left = r.x1;
    // The covering check below runs only for a control that is truly visible and still has area
    // after clipping.
    p.inVista = c.VisibileDavvero() && !r.Vuoto();
    if (!p.inVista) return p;
    const auto& controlli = f.Controls();
    // Later entries of Controls lie on top, so only top-level controls after this one's top-level
    // ancestor can hide it.
    const auto proprio = std::find(controlli.begin(), controlli.end(), SulForm(c));
    // An ancestor missing from the list starts the loop at end, so it runs zero times.
    for (auto it = proprio == controlli.end() ? proprio : proprio + 1; it != controlli.end(); ++it) {
        const Controllo& sopra = **it;
        if (sopra.Container() || !sopra.Visible()) continue;
        if (sopra.Tipo() != TipoControllo::PictureBox && sopra.Tipo() != TipoControllo::Frame) continue;
        const Rettangolo copre{sopra.Left(), sopra.Top(), sopra.Left() + sopra.Width(), sopra.Top() + sopra.Height()};
        const Rettangolo comune = Interseca(r, copre);
        // Hidden only when the coverer holds the whole clipped rectangle: 100,100-200,200 under a
        // frame at 0,0-300,300 is hidden, while a partial overlap leaves it in view.
        if (comune.x1 == r.x1 && comune.y1 == r.y1 && comune.x2 == r.x2 && comune.y2 == r.y2) p.inVista = false;
    }
    return p;
}

// A box that holds controls (beyond the shapes and lines drawn on it).
bool Contenitore(const Form& f, const Controllo& c) {
    // Shapes and lines are only drawing, so a box holding just those still shows a line of its
    // own.
    for (const Controllo* k : f.Controls())
        if (k->Container() == &c && k->Tipo() != TipoControllo::Shape && k->Tipo() != TipoControllo::Line)
            return true;
    return false;
}

std::string FileImmagine(const Form& f, const Controllo& c) {
    std::string nome = f.Name() + "_" + c.Name();
    // Members of a control array get their index: Form1's Picture1 with index 2 becomes
    // "<folder>/Form1_Picture1_2.svg".
    if (c.InMatrice()) nome += "_" + std::to_string(c.Index());
    return Cartella() + "/" + nome + ".svg";
}

// What a control shows, as one line; "" for what shows nothing a user can act
// on or read (shapes and lines, empty labels, boxes that only hold controls).
std::string Contenuto(const Form& f, Controllo& c) {
    switch (c.Tipo()) {
    // An empty label returns "", which makes Fotografa leave it out.
    case TipoControllo::Label: return c.Caption().empty() ? std::string() : TraVirgolette(c.Caption());
    case TipoControllo::Frame: return TraVirgolette(c.Caption());
    case TipoControllo::TextBox: return TraVirgolette(static_cast<TextBox&>(c).Text());
    case TipoControllo::ComboBox: {
        auto& combo = static_cast<ComboBox&>(c);
        return TraVirgolette(combo.Text()) + " (" + std::to_string(combo.ListCount()) + " items)";
    }
    case TipoControllo::CommandButton:
        // A button without a caption is shown by its tooltip in brackets.
        return c.Caption().empty() ? "[" + c.ToolTipText() + "]" : TraVirgolette(c.Caption());
    case TipoControllo::CheckBox:
        return TraVirgolette(c.Caption()) + " = " + std::to_string(static_cast<CheckBox&>(c).Value());
    case TipoControllo::OptionButton:
        return TraVirgolette(c.Caption()) + (static_cast<OptionButton&>(c).Value() ? " = 1" : " = 0");
    case TipoControllo::Slider:
    case TipoControllo::VScrollBar: {
        // Slider and VScrollBar share Cursore, giving "value (min to max)", e.g. "5 (0 to 10)".
        auto& cursore = static_cast<Cursore&>(c);
        return std::to_string(cursore.Value()) + " (" + std::to_string(cursore.Min()) + " to " +
               std::to_string(cursore.Max()) + ")";
    }
    case TipoControllo::TabStrip: {
        auto& schede = static_cast<TabStrip&>(c);
        return schede.ContaTab() ? TraVirgolette(schede.SelectedItem().Caption) : "(no tab)";
    }
    case TipoControllo::PictureBox: {
        auto& scatola = static_cast<PictureBox&>(c);
        // A box that only holds other controls shows nothing of its own.
        if (Contenitore(f, c) && scatola.TrattiVisibili().empty() && !scatola.Picture()) return {};
        const std::string linee = std::to_string(scatola.TrattiVisibili().size()) + " lines";
        if (Cartella().empty()) return linee;
        const std::string file = FileImmagine(f, c);
        // The SVG is written again at every snapshot, so the file follows the box's drawing; a
        // failed write is reported inside the line instead of stopping the listing.
        try {
            scatola.ScriviSvg(file);
        } catch (const runtime::ErroreRuntime& e) {
            return linee + ", not written: " + e.Description();
        }
        return linee + ", " + file;
    }
    case TipoControllo::Shape:
    case TipoControllo::Line: return {};
    }
    return {};
}

// The form as the terminal prints it: one line per control in view, top to
// bottom and left to right, keyed by the control's name.
struct Schermata {
    std::string titolo;
    std::vector<std::pair<std::string, std::string>> righe; // name, line
};

Schermata Fotografa(Form& f) {
    struct Voce {
        Posto posto;
        std::string nome, riga;
    };
    std::vector<Voce> voci;
    for (Controllo* c : f.Controls()) {
        Posto p = PostoSulForm(*c, f);
        if (!p.inVista) continue;
        std::string contenuto = Contenuto(f, *c);
        if (contenuto.empty()) continue;
        std::string riga = c->NomeCompleto();
        // Pads the name to at least 14 columns with at least one space after it: "Text1" becomes
        // 14 wide, while a 20-character name gets one space.
        riga.resize(std::max<std::size_t>(riga.size() + 1, 14), ' ');
        riga += std::string(NomeTipo(c->Tipo())) + " " + contenuto;
        if (!c->AbilitatoDavvero()) riga += "  (disabled)";
        voci.push_back({p, c->NomeCompleto(), riga});
    }
    // Sorted by top, then left; the stable sort keeps form order for controls at the same place.
    std::stable_sort(voci.begin(), voci.end(), [](const Voce& a, const Voce& b) {
        return a.posto.top != b.posto.top ? a.posto.top < b.posto.top : a.posto.left < b.posto.left;
    });
    Schermata s;
    s.titolo = "== " + f.Name() + ": " + f.Caption() + " ==";
    // The name is kept beside each line because StampaDifferenze matches lines by it.
    for (auto& v : voci) s.righe.emplace_back(std::move(v.nome), std::move(v.riga));
    return s;
}

// The form's texts (captions, text boxes, list items) are the workbook's and the
// user's: printed escaped, each line one line.
void Stampa(std::ostream& out, const Schermata& s) {
    out << "\n" << runtime::TestoStampabile(s.titolo) << "\n";
    for (const auto& [nome, riga] : s.righe) out << "  " << runtime::TestoStampabile(riga) << "\n";
}

// What changed from one picture of the form to the next.
void StampaDifferenze(std::ostream& out, const Schermata& prima, const Schermata& dopo) {
    std::map<std::string, std::string> vecchie(prima.righe.begin(), prima.righe.end());
    // The title is printed only when it changed.
    if (dopo.titolo != prima.titolo) out << runtime::TestoStampabile(dopo.titolo) << "\n";
    std::map<std::string, bool> presenti;
    for (const auto& [nome, riga] : dopo.righe) {
        presenti[nome] = true;
        auto it = vecchie.find(nome);
        // A control that is new or whose line changed is printed; an unchanged one is not.
        if (it == vecchie.end() || it->second != riga) out << "  " << runtime::TestoStampabile(riga) << "\n";
    }
    // A control that left view or now shows nothing is reported by name as gone.
    for (const auto& [nome, riga] : prima.righe)
        if (!presenti.count(nome)) out << "  " << nome << " (gone)\n";
}

// "? CONTROL": the items of a combo box or the tabs of a tab strip.
void StampaVoci(std::ostream& out, Form& f, const std::string& nome) {
    for (Controllo* c : f.Controls()) {
        // Matched on the full name with its index, as "Combo1(2)"; the first match decides.
        if (c->NomeCompleto() != nome) continue;
        if (auto* combo = dynamic_cast<ComboBox*>(c)) {
            for (int i = 0; i < combo->ListCount(); ++i)
                out << "  " << runtime::TestoStampabile(combo->List(i)) << "\n";
            return;
        }
        if (auto* schede = dynamic_cast<TabStrip*>(c)) {
            // Tabs are numbered from 1, as Tabs() indexes them.
            for (int i = 1; i <= schede->ContaTab(); ++i)
                out << "  " << i << " " << runtime::TestoStampabile(schede->Tabs(i).Caption) << "\n";
            return;
        }
        out << runtime::TestoStampabile(nome) << " has no items\n";
        return;
    }
    out << "the form " << f.Name() << " has no control " << runtime::TestoStampabile(nome) << "\n";
}

} // namespace

void ImpostaCartellaImmagini(const std::string& cartella) { Cartella() = cartella; }
const std::string& CartellaImmagini() { return Cartella(); }

// Prompts and listings go to standard error.
UtenteTerminale::UtenteTerminale() : UtenteTerminale(std::cin, std::cerr) {}
UtenteTerminale::UtenteTerminale(std::istream& ingresso, std::ostream& uscita) : in_(&ingresso), out_(&uscita) {}

bool UtenteTerminale::LeggiRiga(std::string& riga) {
    // False at end of input or on a read failure.
    if (!std::getline(*in_, riga)) return false;
    // Drops a trailing CR so that lines typed with CRLF endings compare like plain ones.
    if (!riga.empty() && riga.back() == '\r') riga.pop_back();
    return true;
}

int UtenteTerminale::MostraMessaggio(const Messaggio& m) {
    std::ostream& out = *out_;
    out << "\n== " << runtime::TestoStampabile(m.titolo) << " ==\n" << NomeIcona(m.Icona())
        << runtime::TestoStampabile(m.testo, runtime::Righe::Mantenute) << "\n";
    struct Scelta { const char* tasto; int risposta; };
    std::vector<Scelta> scelte;
    // Pulsanti is stile & 7; vbOKOnly and the values 6 and 7 return vbOK without reading anything.
    switch (m.Pulsanti()) {
    case vbOKCancel: scelte = {{"o", vbOK}, {"c", vbCancel}}; break;
    case vbAbortRetryIgnore: scelte = {{"a", vbAbort}, {"r", vbRetry}, {"i", vbIgnore}}; break;
    case vbYesNoCancel: scelte = {{"y", vbYes}, {"n", vbNo}, {"c", vbCancel}}; break;
    case vbYesNo: scelte = {{"y", vbYes}, {"n", vbNo}}; break;
    case vbRetryCancel: scelte = {{"r", vbRetry}, {"c", vbCancel}}; break;
    default: return vbOK;
    }
    out << "(";
    // Prints the keys, e.g. "(y/n/c) " for vbYesNoCancel.
    for (std::size_t i = 0; i < scelte.size(); ++i) out << (i ? "/" : "") << scelte[i].tasto;
    out << ") ";
    std::string riga;
    // End of input answers as the scripted user does.
    if (!LeggiRiga(riga)) return PrimoPulsante(m.stile);
    for (auto& s : scelte)
        if (!riga.empty() && riga[0] == s.tasto[0]) return s.risposta;
    // An empty or unknown line takes the first button: "x" on vbYesNo gives vbYes.
    return scelte.front().risposta;
}

std::string UtenteTerminale::ChiediTesto(const RichiestaInput& r) {
    *out_ << "\n== " << runtime::TestoStampabile(r.titolo) << " ==\n"
          << runtime::TestoStampabile(r.testo, runtime::Righe::Mantenute) << " ["
          << runtime::TestoStampabile(r.predefinito) << "] ";
    std::string riga;
    if (!LeggiRiga(riga)) return r.predefinito;
    // An empty line keeps the default, so an empty text comes back only when the default is empty.
    return riga.empty() ? r.predefinito : riga;
}

std::string UtenteTerminale::ScegliFile(const DialogoFile& d) {
    *out_ << "\n== " << runtime::TestoStampabile(d.titolo) << " ==\n" << (d.salva ? "Save as" : "Open") << " ("
          << runtime::TestoStampabile(d.filtro) << "): ";
    std::string riga;
    // End of input and an empty line both give "", which callers take as cancel.
    if (!LeggiRiga(riga)) return {};
    return riga;
}

void UtenteTerminale::InteragisciConForm(Form& f) {
    std::ostream& out = *out_;
    // The first snapshot is printed in full and kept as the baseline for the differences.
    Schermata schermata = Fotografa(f);
    Stampa(out, schermata);
    std::string riga;
    // Ends when the form is hidden or unloaded, whether by an action here or by the form's own
    // code.
    while (f.Visible() && !f.Terminato()) {
        // Flushed so that the prompt shows before the read blocks.
        out << f.Name() << "> " << std::flush;
        if (!LeggiRiga(riga))
            throw ErroreScript("the input ended while the form " + f.Name() + " was waiting for the user");
        const std::string testo = runtime::TogliSpazi(riga);
        // Blank lines and lines starting with '#' are skipped.
        if (testo.empty() || testo[0] == '#') continue;
        if (testo[0] == '?') {
            const std::string nome = runtime::TogliSpazi(testo.substr(1));
            // A bare "?" reprints everything and also resets the baseline.
            if (nome.empty())
                Stampa(out, schermata = Fotografa(f));
            else
                StampaVoci(out, f, nome);
            continue;
        }
        // The line is parsed by a throwaway scripted user, so its form actions land in that user's
        // queue; "input" is the origin named in messages.
        UtenteScriptato letto;
        try {
            LeggiScript(letto, riga, "input");
        } catch (const ErroreScript& e) {
            out << runtime::TestoStampabile(e.what(), runtime::Righe::Mantenute) << "\n";
            continue;
        }
        // A line that parses to no form action, such as a box answer, only earns this hint.
        if (letto.azioni.empty()) {
            out << "answers are typed when a box asks for them\n";
            continue;
        }
        for (const AzioneForm& azione : letto.azioni) {
            // One line can hold several actions; those after the one that closes the form are not
            // carried out.
            if (!f.Visible() || f.Terminato()) break;
            try {
                EseguiAzione(f, azione);
            } catch (const ErroreScript& e) {
                // A form shown from this one may have run out of input: that ends it all.
                if (in_->eof()) throw;
                out << runtime::TestoStampabile(e.what(), runtime::Righe::Mantenute) << "\n";
            }
        }
        // A closed form gets no difference listing.
        if (!f.Visible() || f.Terminato()) break;
        Schermata dopo = Fotografa(f);
        // Differences are measured against the last snapshot, which the new one then replaces.
        StampaDifferenze(out, schermata, dopo);
        schermata = std::move(dopo);
    }
    out << f.Name() << " closed\n";
}

} // namespace ui
