/*
 * A picture box control. It keeps a coordinate scale in twips, pixels or user units, mapped onto
 * the box's pixel size, and records each Line call as a segment. Segments are persistent while
 * AutoRedraw is on and volatile otherwise; volatile ones are erased on Refresh and Cls. Rendering
 * goes through cairo in a fixed order: BackColor, loaded picture, segments, then the Shape and
 * Line controls placed inside the box. The result is written out as SVG or PNG. Image() packs the
 * background, picture and persistent segments into an Immagine, which DisegnaImmagine draws by
 * following its sotto chain.
 */
#include "platform/ui/PictureBox.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileProvvisorio.h"
#include "platform/ui/Form.h"

namespace ui {
namespace {

// Raises the invalid-property-value error, naming the control.
[[noreturn]] void ValoreNonValido(const Controllo& c) {
    runtime::Solleva(runtime::ErrValoreProprietaNonValido, "Invalid property value (" + c.NomeCompleto() + ")");
}

// rgb is 0xRRGGBB; 0xFF8000, for example, gives red 1, green about 0.5 and blue 0.
void ImpostaColore(cairo_t* cr, unsigned long rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// Dash lengths are in device pixels. Solid, inside solid and any other style clear the dash
// pattern.
void ImpostaTratteggio(cairo_t* cr, int stile) {
    static const double tratto[] = {6, 3};
    static const double punto[] = {1, 2};
    static const double trattoPunto[] = {6, 2, 1, 2};
    static const double trattoPuntoPunto[] = {6, 2, 1, 2, 1, 2};
    switch (stile) {
    case vbDash: cairo_set_dash(cr, tratto, 2, 0); break;
    case vbDot: cairo_set_dash(cr, punto, 2, 0); break;
    case vbDashDot: cairo_set_dash(cr, trattoPunto, 4, 0); break;
    case vbDashDotDot: cairo_set_dash(cr, trattoPuntoPunto, 6, 0); break;
    default: cairo_set_dash(cr, nullptr, 0, 0); break;
    }
}

// An invisible style draws nothing. Lines wider than one pixel are always solid with round caps;
// one-pixel lines keep their style with square caps.
void Traccia(cairo_t* cr, double x1, double y1, double x2, double y2, long colore, int larghezza, int stile) {
    if (stile == vbInvisible) return;
    ImpostaColore(cr, ColoreRgb(colore));
    cairo_set_line_width(cr, larghezza);
    cairo_set_line_cap(cr, larghezza > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_SQUARE);
    ImpostaTratteggio(cr, larghezza > 1 ? vbSolid : stile);
    // A line one pixel wide runs through the middle of its pixels.
    double m = larghezza % 2 ? 0.5 : 0;
    cairo_move_to(cr, x1 + m, y1 + m);
    cairo_line_to(cr, x2 + m, y2 + m);
    cairo_stroke(cr);
}

// Draws bottom layer first: the nested image under it, then the background fill, then the bitmap,
// then the segments.
void DisegnaImmagine(cairo_t* cr, const Immagine& im) {
    if (im.sotto) DisegnaImmagine(cr, *im.sotto);
    if (im.haSfondo) {
        ImpostaColore(cr, im.sfondoRgb);
        cairo_rectangle(cr, 0, 0, im.larghezzaPx, im.altezzaPx);
        cairo_fill(cr);
    }
    if (im.HaBitmap()) {
        // cairo wants rows at its own stride, so the pixels are copied into a buffer laid out that
        // way.
        int passo = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, im.larghezzaPx);
        std::vector<unsigned char> dati(static_cast<std::size_t>(passo) * static_cast<std::size_t>(im.altezzaPx));
        for (int y = 0; y < im.altezzaPx; ++y) {
            auto* riga = reinterpret_cast<std::uint32_t*>(dati.data() + static_cast<std::size_t>(y) * passo);
            for (int x = 0; x < im.larghezzaPx; ++x) {
                std::uint32_t p = im.pixel[static_cast<std::size_t>(y) * im.larghezzaPx + x];
                // ARGB32 surfaces are premultiplied. Zeroing every pixel with alpha 0 leaves only
                // opaque pixels, which need no change.
                riga[x] = (p >> 24) ? p : 0; // opaque or fully transparent: no premultiplying needed
            }
        }
        cairo_surface_t* s = cairo_image_surface_create_for_data(dati.data(), CAIRO_FORMAT_ARGB32, im.larghezzaPx,
                                                                 im.altezzaPx, passo);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(s);
    }
    for (const TrattoDisegnato& t : im.tratti)
        Traccia(cr, t.px1, t.py1, t.px2, t.py2, t.colore, t.larghezza, t.stile);
}

// Written whole, then put in its place: a link in the way is replaced, not followed.
// What a box shows is for the user to look at now, while its form waits: it takes
// its name at once and is no file of the command (it never waits for the command's
// end, nor is it listed with its files).
void ScriviFile(const std::string& percorso, const std::string& dati) {
    runtime::ScriviFileDaMostrare(percorso, dati);
}

// cairo's write callback: appends each chunk to the std::string given as closure and always
// reports success.
cairo_status_t AccodaDati(void* chiusura, const unsigned char* dati, unsigned int lunghezza) {
    static_cast<std::string*>(chiusura)->append(reinterpret_cast<const char*>(dati), lunghezza);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

PictureBox::PictureBox(Form& f, std::string nome, int indice)
    : Controllo(TipoControllo::PictureBox, f, std::move(nome), indice) {
    // Sets the initial scale from the size the control starts with.
    ScalaTwips();
}

PictureBox::PictureBox(Controllo& c, std::string nome, int indice)
    : Controllo(TipoControllo::PictureBox, c, std::move(nome), indice) {
    ScalaTwips();
}

// Copies the base properties, then the picture-box state when the model is a picture box. The
// drawn segments are not copied, so a new element starts with an empty drawing.
void PictureBox::CopiaDa(const Controllo& modello) {
    Controllo::CopiaDa(modello);
    if (auto* m = dynamic_cast<const PictureBox*>(&modello)) {
        modo_ = m->modo_;
        left_ = m->left_;
        top_ = m->top_;
        larghezza_ = m->larghezza_;
        altezza_ = m->altezza_;
        drawWidth_ = m->drawWidth_;
        drawStyle_ = m->drawStyle_;
        autoRedraw_ = m->autoRedraw_;
        picture_ = m->picture_;
        ForeColor = m->ForeColor;
        BackColor = m->BackColor;
        BorderStyle = m->BorderStyle;
    }
}

void PictureBox::ScalaTwips() {
    // A user scale stays as set. Twips and pixel modes are recomputed with origin 0: a box 3000
    // twips wide in pixel mode at 15 twips per pixel gets ScaleWidth 200.
    if (modo_ == vbUser) return;
    double f = modo_ == vbPixels ? Schermo::TwipsPerPixelX() : 1.0;
    double g = modo_ == vbPixels ? Schermo::TwipsPerPixelY() : 1.0;
    left_ = 0;
    top_ = 0;
    larghezza_ = Width() / f;
    altezza_ = Height() / g;
}

void PictureBox::SetWidth(double v) {
    // Resizing rescales in twips and pixel modes only.
    Controllo::SetWidth(v);
    ScalaTwips();
}

void PictureBox::SetHeight(double v) {
    Controllo::SetHeight(v);
    ScalaTwips();
}

int PictureBox::LarghezzaPx() const {
    // Rounds to whole pixels, at least 1: 3000 twips at 15 give 200, and 5 twips give 1 instead of
    // 0.
    return std::max(1, static_cast<int>(std::lround(Width() / Schermo::TwipsPerPixelX())));
}

int PictureBox::AltezzaPx() const {
    return std::max(1, static_cast<int>(std::lround(Height() / Schermo::TwipsPerPixelY())));
}

void PictureBox::Scale(double x1, double y1, double x2, double y2) {
    // Equal coordinates would give a zero scale width or height, so TwipsPerUnita would divide by
    // zero. Reversed coordinates give a negative width, and that axis then runs backwards.
    if (x2 == x1 || y2 == y1) ValoreNonValido(*this);
    modo_ = vbUser;
    left_ = x1;
    top_ = y1;
    larghezza_ = x2 - x1;
    altezza_ = y2 - y1;
}

// With no arguments, Scale returns to twips with origin 0.
void PictureBox::Scale() { SetScaleMode(vbTwips); }

void PictureBox::SetScaleMode(int modo) {
    if (modo != vbUser && modo != vbTwips && modo != vbPixels) ValoreNonValido(*this);
    modo_ = modo;
    ScalaTwips();
}

void PictureBox::SetScaleLeft(double v) {
    // Setting any one scale property switches to user mode and keeps the others as they were.
    modo_ = vbUser;
    left_ = v;
}

void PictureBox::SetScaleTop(double v) {
    modo_ = vbUser;
    top_ = v;
}

void PictureBox::SetScaleWidth(double v) {
    if (v == 0) ValoreNonValido(*this);
    modo_ = vbUser;
    larghezza_ = v;
}

void PictureBox::SetScaleHeight(double v) {
    if (v == 0) ValoreNonValido(*this);
    modo_ = vbUser;
    altezza_ = v;
}

// Twips per user unit; this is negative on an axis whose scale width is negative.
double PictureBox::TwipsPerUnitaX() const { return Width() / larghezza_; }
double PictureBox::TwipsPerUnitaY() const { return Height() / altezza_; }

namespace {
// A length from one unit to another, through twips.
double Converti(double valore, int da, int a, double twipsPerUnita, double twipsPerPixel) {
    // The twips in one unit of each mode. Any other mode raises an invalid-call error. For
    // example, 150 pixels to twips at 15 twips per pixel gives 2250.
    auto fattore = [&](int modo) {
        switch (modo) {
        case vbUser: return twipsPerUnita;
        case vbTwips: return 1.0;
        case vbPixels: return twipsPerPixel;
        default: runtime::Solleva(runtime::ErrChiamataNonValida);
        }
    };
    return valore * fattore(da) / fattore(a);
}
} // namespace

double PictureBox::ScaleX(double valore, int da, int a) const {
    return Converti(valore, da, a, TwipsPerUnitaX(), Schermo::TwipsPerPixelX());
}

double PictureBox::ScaleY(double valore, int da, int a) const {
    return Converti(valore, da, a, TwipsPerUnitaY(), Schermo::TwipsPerPixelY());
}

double PictureBox::PixelX(double x) const {
    // A 3000-twip box at 15 twips per pixel under Scale (0,0)-(100,100) has 30 twips per unit, so
    // x = 50 maps to 50 * 30 / 15 = 100 pixels.
    return (x - left_) * TwipsPerUnitaX() / Schermo::TwipsPerPixelX();
}

double PictureBox::PixelY(double y) const {
    return (y - top_) * TwipsPerUnitaY() / Schermo::TwipsPerPixelY();
}

void PictureBox::Line(double x1, double y1, double x2, double y2, long colore) {
    // Pixel positions are fixed when the line is drawn, so a later scale change does not move it.
    // A width above 1 is stored as solid, as Traccia draws it.
    TrattoDisegnato t{x1, y1, x2, y2, PixelX(x1), PixelY(y1), PixelX(x2), PixelY(y2),
                      colore, drawWidth_, drawWidth_ > 1 ? static_cast<int>(vbSolid) : drawStyle_};
    (autoRedraw_ ? persistenti_ : volatili_).push_back(t);
    CurrentX = x2;
    CurrentY = y2;
}

void PictureBox::Line(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, ForeColor); }

void PictureBox::Cls() {
    // With AutoRedraw off, persistent segments drawn earlier stay.
    if (autoRedraw_) persistenti_.clear();
    volatili_.clear();
    CurrentX = left_;
    CurrentY = top_;
}

void PictureBox::SetDrawWidth(int pixel) {
    if (pixel < 1 || pixel > 32767) ValoreNonValido(*this);
    drawWidth_ = pixel;
}

void PictureBox::SetDrawStyle(int stile) {
    if (stile < vbSolid || stile > vbInsideSolid) ValoreNonValido(*this);
    drawStyle_ = stile;
}

void PictureBox::SetPicture(std::shared_ptr<const Immagine> immagine) {
    // A new picture replaces the persistent image as well.
    picture_ = std::move(immagine);
    // Both the persistent and the volatile drawing are dropped.
    persistenti_.clear();
    volatili_.clear();
}

std::shared_ptr<const Immagine> PictureBox::Image() const {
    // A snapshot of the persistent drawing over the background and picture; volatile segments are
    // left out. The picture goes in as sotto, so DisegnaImmagine draws it first.
    auto im = std::make_shared<Immagine>();
    im->larghezzaPx = LarghezzaPx();
    im->altezzaPx = AltezzaPx();
    im->haSfondo = true;
    im->sfondoRgb = ColoreRgb(BackColor);
    im->sotto = picture_;
    im->tratti = persistenti_;
    return im;
}

std::vector<TrattoDisegnato> PictureBox::TrattiVisibili() const {
    // Persistent segments come first, so volatile ones are drawn over them.
    std::vector<TrattoDisegnato> tutti = persistenti_;
    tutti.insert(tutti.end(), volatili_.begin(), volatili_.end());
    return tutti;
}

void PictureBox::Refresh() {
    // Volatile segments go first. Paint then runs only without AutoRedraw, and its handler draws
    // anew.
    volatili_.clear();
    if (!autoRedraw_) EseguiEvento(Paint);
}

void PictureBox::Dipingi() {
    // A box that is not really on screen is neither cleared nor painted.
    if (VisibileDavvero()) Refresh();
}

void PictureBox::UtentePremeMouse(int button, int shift, double x, double y) {
    // Pressing gives the box the focus before MouseDown runs.
    if (!HaFuoco()) SetFocus();
    if (MouseDown) EseguiEvento(MouseDown, button, shift, static_cast<float>(x), static_cast<float>(y));
}

void PictureBox::UtenteMuoveMouse(int button, int shift, double x, double y) {
    if (MouseMove) EseguiEvento(MouseMove, button, shift, static_cast<float>(x), static_cast<float>(y));
}

void PictureBox::UtenteRilasciaMouse(int button, int shift, double x, double y) {
    if (MouseUp) EseguiEvento(MouseUp, button, shift, static_cast<float>(x), static_cast<float>(y));
    // Click runs on every release, even without a MouseUp handler.
    EseguiEvento(Click);
}

namespace {

void Rendi(const PictureBox& p, cairo_t* cr) {
    // Paints the whole surface with BackColor before any layer.
    ImpostaColore(cr, ColoreRgb(p.BackColor));
    cairo_paint(cr);
    if (p.Picture()) DisegnaImmagine(cr, *p.Picture());
    for (const TrattoDisegnato& t : p.TrattiVisibili())
        Traccia(cr, t.px1, t.py1, t.px2, t.py2, t.colore, t.larghezza, t.stile);
    // Shapes and line controls lie over the drawing, in the box's units.
    for (Controllo* c : p.Parent().Controls()) {
        // Only visible controls whose container is this box are drawn, in the form's control
        // order.
        if (c->Container() != &p || !c->Visible()) continue;
        if (auto* s = dynamic_cast<const Shape*>(c)) {
            double x1 = p.PixelX(s->Left()), y1 = p.PixelY(s->Top());
            double x2 = p.PixelX(s->Left() + s->Width()), y2 = p.PixelY(s->Top() + s->Height());
            // Normalises the corners, since a negative scale can flip them.
            double sx = std::min(x1, x2), sy = std::min(y1, y2), w = std::abs(x2 - x1), h = std::abs(y2 - y1);
            // Square, circle and rounded square use the largest square centred in the box: 100 x
            // 60 gives side 60, shifted 20 to the right.
            if (s->Forma == vbShapeSquare || s->Forma == vbShapeCircle || s->Forma == vbShapeRoundedSquare) {
                double lato = std::min(w, h);
                sx += (w - lato) / 2;
                sy += (h - lato) / 2;
                w = h = lato;
            }
            cairo_new_path(cr);
            // The ellipse is a unit circle scaled into the box; 1e-9 keeps the scale nonzero.
            // Restoring before the stroke keeps the border width unscaled, since the path has
            // already been fixed in device space.
            if (s->Forma == vbShapeOval || s->Forma == vbShapeCircle) {
                cairo_save(cr);
                cairo_translate(cr, sx + w / 2, sy + h / 2);
                cairo_scale(cr, std::max(w, 1e-9) / 2, std::max(h, 1e-9) / 2);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
            } else {
                cairo_rectangle(cr, sx, sy, w, h);
            }
            if (s->BackStyle == vbOpaque) {
                ImpostaColore(cr, ColoreRgb(s->BackColor));
                // Keeps the path so the border can stroke it after the fill.
                cairo_fill_preserve(cr);
            }
            if (s->BorderStyle != vbInvisible) {
                ImpostaColore(cr, ColoreRgb(s->BorderColor));
                cairo_set_line_width(cr, s->BorderWidth);
                ImpostaTratteggio(cr, s->BorderWidth > 1 ? vbSolid : s->BorderStyle);
                cairo_stroke(cr);
            }
            // Clears the path when the border is invisible, so it does not join the next shape.
            cairo_new_path(cr);
        } else if (auto* l = dynamic_cast<const ui::Line*>(c)) {
            Traccia(cr, p.PixelX(l->X1), p.PixelY(l->Y1), p.PixelX(l->X2), p.PixelY(l->Y2), l->BorderColor,
                    l->BorderWidth, l->BorderStyle);
        }
    }
}

} // namespace

std::string PictureBox::Svg() const {
    std::string testo;
    // cairo streams the SVG text into testo through AccodaDati.
    cairo_surface_t* s = cairo_svg_surface_create_for_stream(AccodaDati, &testo, LarghezzaPx(), AltezzaPx());
    cairo_t* cr = cairo_create(s);
    Rendi(*this, cr);
    cairo_destroy(cr);
    // Finishing flushes the last output; the status is read afterwards, so a write failure raises
    // the internal error with cairo's message.
    cairo_surface_finish(s);
    cairo_status_t stato = cairo_surface_status(s);
    cairo_surface_destroy(s);
    if (stato != CAIRO_STATUS_SUCCESS) runtime::Solleva(runtime::ErrInterno, cairo_status_to_string(stato));
    return testo;
}

void PictureBox::ScriviSvg(const std::string& percorso) const { ScriviFile(percorso, Svg()); }

void PictureBox::ScriviPng(const std::string& percorso) const {
    // RGB24 has no alpha channel, so the PNG comes out opaque. It is encoded in memory and then
    // written out in one piece.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, LarghezzaPx(), AltezzaPx());
    cairo_t* cr = cairo_create(s);
    Rendi(*this, cr);
    cairo_destroy(cr);
    std::string dati;
    cairo_status_t stato = cairo_surface_write_to_png_stream(s, AccodaDati, &dati);
    cairo_surface_destroy(s);
    if (stato != CAIRO_STATUS_SUCCESS) runtime::Solleva(runtime::ErrInterno, cairo_status_to_string(stato));
    ScriviFile(percorso, dati);
}

} // namespace ui
