// The phase diagram's strips: the walk over the host's windows with the
// editor's silent runs, the wrap-around of the phase shift, the drawing of a
// strip, the cursor and value labels, and the EDIT buttons.
#include <string>

#include "camdialogs/FormDiaFase.h"
#include "editor/FormLeggi.h"
#include "editor/ModelloTratti.h"
#include "editor/ProtocolloEditor.h"
#include "platform/os/RegistroOggetti.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "services/ModWin32.h"
#include "services/ValoriShell.h"

using DiagrammaFase::NumeroStrisce;
using DiagrammaFase::xlAppDiaFase;
using EditorLeggi::Visualizzato;

namespace DiagrammaFase {

spreadsheet::Application xlAppDiaFase;

std::size_t IndiceSfasato(int x, double s) {
    double k;
    if (s >= 0 && x <= s)
        k = x + 360 - s;
    else if (s < 0 && x >= 360 + s)
        k = x - 360 - s;
    else
        k = x - s;
    if (!(k >= 0 && k <= 361)) runtime::Solleva(runtime::ErrIndiceFuoriIntervallo);
    return static_cast<std::size_t>(k);
}

} // namespace DiagrammaFase

namespace {

constexpr int Gradi = 360;

spreadsheet::Application ApplicazioneInEsecuzione() {
    return os::OggettoAttivo<spreadsheet::Application>(spreadsheet::ClasseApplicazione);
}

// The cam types whose motion the diagram compares; the code compared as a
// number, so that a text that is no number raises 13.
bool TipoConStriscia(const spreadsheet::Valore& a2) {
    const double tipo = a2.ComeNumero();
    return tipo == 2 || tipo == 5 || tipo == 6 || tipo == 8 || tipo == 9;
}

// The phase shift in whole degrees from the start abscissas of the first two
// law rows of the base level (A27, A28 of the active sheet): the start phase
// rounded down, turned round when the first segment runs backwards; none when
// the level is not shifted.
double Sfasamento(const spreadsheet::Application& app, bool sfasato) {
    const double a27 = app.Range("A27").Value().ComeNumero();
    double s = runtime::Int(a27);
    if (!sfasato) s = 0;
    if (s != 0) {
        const double a28 = app.Range("A28").Value().ComeNumero();
        s = runtime::Prodotto(s, runtime::Segno(runtime::Differenza(a28, a27)));
    }
    return s;
}

// Leaves the walk or an EDIT, however it ends: no silent run pending, the
// application released.
struct FineGiro {
    ~FineGiro() {
        EditorLeggi::ChiudiEditorLeggi = false;
        xlAppDiaFase = {};
    }
};

} // namespace

void FormDiaFase::CorsaSilenziosa(int16_t livello) {
    EditorLeggi::Vettore360.fill(0.0);
    EditorLeggi::ChiudiEditorLeggi = true;
    EditorLeggi::LivelloLeggi = livello;
    FormLeggi& editor = ui::Istanza<FormLeggi>();
    try {
        editor.Show(ui::vbModal);
    } catch (...) {
        // A failure inside the editor's silent paint (its sampling) leaves it
        // shown with nobody to close it: hidden, so that it can be opened again.
        if (editor.Visible()) editor.Hide();
        throw;
    }
}

void FormDiaFase::AggiornaGrafico() {
    ModWin32::UltimoErrore = 0;
    for (int i = 0; i < NumeroStrisce; ++i) {
        Picture1(i).SetPicture(nullptr);
        Picture1(i).Cls();
        Label23(i).SetCaption(".");
        Label4(i).SetCaption(".");
        Label5(i).SetCaption(".");
        Command1(i).SetEnabled(false);
        DiagFase[static_cast<std::size_t>(i)].fill(0.0);
        Label2(i).SetEnabled(false);
    }
    AggiornaSlider();

    FineGiro fine;
    try {
        xlAppDiaFase = ApplicazioneInEsecuzione();
        int i = 0;
        for (const spreadsheet::Window finestra : xlAppDiaFase.Windows()) {
            finestra.Activate();
            {
                // A workbook without the sheet: A2 is read from the sheet that is active.
                runtime::ErroriIgnorati ignora;
                ignora([&] { xlAppDiaFase.ActiveWorkbook().Sheets("Calcolo ").Select(); });
            }
            if (!TipoConStriscia(xlAppDiaFase.Range("A2").Value())) continue;

            CorsaSilenziosa(0);
            // A fifth cam workbook has no strip: the walk ends here, reported.
            Label23(i).SetCaption(xlAppDiaFase.ActiveWindow().Caption());
            Command1(i).SetEnabled(true);
            Command1(i + NumeroStrisce).SetEnabled(true);
            FormLeggi& editor = ui::Istanza<FormLeggi>();
            xminL.SetCaption(editor.xminL.Caption());
            xmaxL.SetCaption(editor.xmaxL.Caption());
            std::array<double, 362>& striscia = DiagFase[static_cast<std::size_t>(i)];
            // The base level moves with its phase only when asked; the added level always.
            double s = Sfasamento(xlAppDiaFase, ValoriShell::ApplicaFasi);
            for (int x = 0; x <= Gradi; ++x)
                striscia[static_cast<std::size_t>(x)] = EditorLeggi::Vettore360[DiagrammaFase::IndiceSfasato(x, s)];

            CorsaSilenziosa(1);
            s = Sfasamento(xlAppDiaFase, true);
            for (int x = 0; x <= Gradi; ++x)
                striscia[static_cast<std::size_t>(x)] = runtime::Somma(
                    striscia[static_cast<std::size_t>(x)], EditorLeggi::Vettore360[DiagrammaFase::IndiceSfasato(x, s)]);

            DisegnaStriscia(i);
            Label2(i).SetEnabled(true);
            EditorLeggi::ChiudiEditorLeggi = false;
            ++i;
        }
    } catch (const std::exception& e) {
        // The strips drawn so far stay.
        EditorLeggi::ChiudiEditorLeggi = false;
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
    }
}

void FormDiaFase::DisegnaStriscia(int i) {
    using EditorLeggi::XMax;
    using EditorLeggi::XMin;
    using EditorLeggi::YMax;
    using EditorLeggi::YMin;
    const std::array<double, 362>& striscia = DiagFase[static_cast<std::size_t>(i)];
    ui::PictureBox& p = Picture1(i);
    p.SetPicture(nullptr);
    p.SetAutoRedraw(true);
    p.Cls();
    p.SetDrawWidth(1);
    p.SetDrawStyle(ui::vbSolid);

    XMin = 0;
    XMax = Gradi;
    YMin = 1000000;
    YMax = -1000000;
    for (int x = 0; x <= Gradi; ++x) {
        const double y = striscia[static_cast<std::size_t>(x)];
        if (y < YMin) YMin = y;
        if (y > YMax) YMax = y;
    }
    Label5(i).SetCaption(Visualizzato(YMin));
    Label4(i).SetCaption(Visualizzato(YMax));

    // Larger displacements higher; a fiftieth of the turn beside it, a fifth of
    // the range and one unit above and below, so a constant motion has height 2.
    const double larghezza = p.ScaleWidth();
    const double dx = runtime::Differenza(XMax, XMin), dy = runtime::Differenza(YMax, YMin);
    p.Scale(XMin - dx / 50, runtime::Somma(YMax, dy / 5 + 1), XMax + dx / 50, runtime::Differenza(YMin, dy / 5 + 1));
    for (int x = 0; x < Gradi; ++x)
        p.Line(x + 1, striscia[static_cast<std::size_t>(x) + 1], x, striscia[static_cast<std::size_t>(x)], 0xFF0000);
    p.Line(0, 0, Gradi, 0, 0);
    // The horizontal units go back to what they were, from the new left edge:
    // the cursor is placed in them.
    p.SetScaleWidth(larghezza);

    ui::Shape& cursore = Cursore1(i);
    cursore.SetTop(p.ScaleTop());
    cursore.SetHeight(p.ScaleHeight());
    cursore.SetWidth(p.ScaleX(1, ui::vbPixels, ui::vbUser));
}

void FormDiaFase::AggiornaSlider() {
    const int x = Slider1.Value();
    const std::size_t k = static_cast<std::size_t>(x);
    Slider1.SetToolTipText(std::to_string(x));
    for (int i = 0; i < NumeroStrisce; ++i) {
        Cursore1(i).SetLeft(x / 360.0 * 10690 + 210);
        Label2(i).SetCaption(Visualizzato(DiagFase[static_cast<std::size_t>(i)][k]));
    }
    Label1.SetCaption("x = " + std::to_string(x));
    for (int i = 0; i + 1 < NumeroStrisce; ++i) {
        const std::size_t s = static_cast<std::size_t>(i);
        Label3(i).SetCaption(Visualizzato(runtime::Differenza(DiagFase[s + 1][k], DiagFase[s][k])));
    }
}

void FormDiaFase::Command1_Click(int Index) {
    const int striscia = Index >= NumeroStrisce ? Index - NumeroStrisce : Index;
    EditorLeggi::LivelloLeggi = static_cast<int16_t>(Index >= NumeroStrisce ? 1 : 0);
    FineGiro fine;
    try {
        xlAppDiaFase = ApplicazioneInEsecuzione();
        xlAppDiaFase.Windows(Label23(striscia).Caption()).Activate();
    } catch (const std::exception& e) {
        // The workbook's window has gone since the walk: the strip stays as it was.
        ModWin32::MostraErrore(runtime::StatoErrore::Da(e));
        return;
    }
    EditorLeggi::ChiudiEditorLeggi = false;
    FormLeggi& editor = ui::Istanza<FormLeggi>();
    editor.Show(ui::vbModal);
    if (!EditorLeggi::EsitoEditor) return;

    // The edited level alone, as the editor draws it, without phase shift.
    Picture1(striscia).SetPicture(editor.Picture1.Image());
    Label4(striscia).SetCaption(editor.Label4.Caption());
    Label5(striscia).SetCaption(editor.Label5.Caption());
    xminL.SetCaption(editor.xminL.Caption());
    xmaxL.SetCaption(editor.xmaxL.Caption());
    for (std::size_t x = 0; x <= Gradi; ++x) DiagFase[static_cast<std::size_t>(striscia)][x] = EditorLeggi::Vettore360[x];
    AggiornaSlider();
}
