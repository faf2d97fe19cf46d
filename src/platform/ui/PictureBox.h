#pragma once
// The picture box: a drawing surface with a user coordinate system (y may grow
// upwards), lines in colour and width, a persistent image (AutoRedraw), a
// background picture, mouse events in user units, and a container for shapes,
// lines and option groups. Everything drawn is recorded, so that a test can
// look at it and the surface can be written out as SVG and PNG.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Controlli.h"

namespace ui {

enum ModoScala : int { vbUser = 0, vbTwips = 1, vbPixels = 3 };

// One line as drawn: in the user units of the moment and in pixels of the surface.
struct TrattoDisegnato {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    long colore = 0;
    int larghezza = 1; // pixels
    int stile = vbSolid;
};

// A picture: a bitmap (from a file), or what a picture box held (its own
// picture and the lines of its persistent image), in pixels from the top left.
struct Immagine {
    int larghezzaPx = 0;
    int altezzaPx = 0;
    std::vector<std::uint32_t> pixel; // 0xAARRGGBB, row by row; empty without a bitmap
    bool haSfondo = false;            // a copied image is filled with its box's back colour
    unsigned long sfondoRgb = 0;
    std::shared_ptr<const Immagine> sotto; // the picture under the lines
    std::vector<TrattoDisegnato> tratti;
    bool HaBitmap() const { return !pixel.empty(); }
};

// LoadPicture: a GIF file as a picture; "" gives no picture (nullptr).
// Error 53 when the file is missing, 481 ("Invalid picture") when it is no GIF.
std::shared_ptr<const Immagine> LoadPicture(const std::string& percorso);
// The bytes of a GIF file as a picture (a picture kept with the form, not in a
// file); nome names it in the error 481 of bytes that are no GIF.
std::shared_ptr<const Immagine> ImmagineDaGif(const std::string& dati, const std::string& nome);

class PictureBox : public Controllo {
public:
    PictureBox(Form& f, std::string nome, int indice = -1);
    PictureBox(Controllo& c, std::string nome, int indice = -1);
    void CopiaDa(const Controllo& modello) override;
    void SetWidth(double v) override;
    void SetHeight(double v) override;

    // The surface in pixels (the size in twips over the screen's twips per pixel).
    int LarghezzaPx() const;
    int AltezzaPx() const;

    // Coordinate system. Scale(x1, y1, x2, y2) puts (x1, y1) at the top left
    // and (x2, y2) at the bottom right (y2 < y1 makes y grow upwards); a range of
    // width or height 0 raises 380. Scale() goes back to twips.
    void Scale(double x1, double y1, double x2, double y2);
    void Scale();
    int ScaleMode() const { return modo_; }
    void SetScaleMode(int modo);
    double ScaleLeft() const { return left_; }
    double ScaleTop() const { return top_; }
    double ScaleWidth() const { return larghezza_; }
    double ScaleHeight() const { return altezza_; }
    void SetScaleLeft(double v);
    void SetScaleTop(double v);
    void SetScaleWidth(double v);
    void SetScaleHeight(double v);
    // A width or height converted between units (vbUser, vbTwips, vbPixels).
    // ScaleY keeps the sign of the vertical axis: pixels to user units is
    // negative when y grows upwards.
    double ScaleX(double valore, int da, int a) const;
    double ScaleY(double valore, int da, int a) const;
    // A point in user units to pixels of the surface.
    double PixelX(double x) const;
    double PixelY(double y) const;

    // Drawing. Lines in colour (ForeColor when not given), DrawWidth pixels
    // wide, DrawStyle; with AutoRedraw on they go into the persistent image.
    void Line(double x1, double y1, double x2, double y2, long colore);
    void Line(double x1, double y1, double x2, double y2);
    // Clears the drawing (with AutoRedraw on also the persistent image; the
    // picture stays) and puts the current point back at the top left.
    void Cls();
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int pixel); // 1 .. 32767, else 380
    int DrawStyle() const { return drawStyle_; }
    void SetDrawStyle(int stile); // vbSolid .. vbInsideSolid, else 380
    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool valore) { autoRedraw_ = valore; }
    double CurrentX = 0, CurrentY = 0;
    long ForeColor = vbButtonText;
    long BackColor = vbButtonFace;
    int BorderStyle = 1;

    // The background picture (nullptr: none) and the persistent image.
    const std::shared_ptr<const Immagine>& Picture() const { return picture_; }
    void SetPicture(std::shared_ptr<const Immagine> immagine);
    std::shared_ptr<const Immagine> Image() const;

    // What was drawn since the last Cls: the lines of the persistent image and
    // those on the surface only.
    const std::vector<TrattoDisegnato>& TrattiPersistenti() const { return persistenti_; }
    const std::vector<TrattoDisegnato>& TrattiVolatili() const { return volatili_; }
    // Every line shown, in the order drawn (persistent first).
    std::vector<TrattoDisegnato> TrattiVisibili() const;

    // The surface as it shows now: background, picture, drawing, and the
    // visible shapes and lines placed in it.
    std::string Svg() const;
    // The surface as a file for the user to look at at once (no output of the
    // command that runs: runtime::ScriviFileDaMostrare).
    void ScriviSvg(const std::string& percorso) const;
    void ScriviPng(const std::string& percorso) const;

    // Repaint: the drawing kept only on the surface is lost, and Paint runs
    // for a box without persistent image.
    void Refresh();
    void Dipingi() override;

    // The user's mouse over the box, in user units.
    void UtentePremeMouse(int button, int shift, double x, double y);
    void UtenteMuoveMouse(int button, int shift, double x, double y);
    void UtenteRilasciaMouse(int button, int shift, double x, double y);

    std::function<void()> Paint;
    std::function<void()> Click;
    std::function<void(int Button, int Shift, float X, float Y)> MouseDown;
    std::function<void(int Button, int Shift, float X, float Y)> MouseMove;
    std::function<void(int Button, int Shift, float X, float Y)> MouseUp;

private:
    void ScalaTwips();
    double TwipsPerUnitaX() const;
    double TwipsPerUnitaY() const;

    int modo_ = vbTwips;
    double left_ = 0, top_ = 0, larghezza_ = 0, altezza_ = 0;
    int drawWidth_ = 1;
    int drawStyle_ = vbSolid;
    bool autoRedraw_ = false;
    std::shared_ptr<const Immagine> picture_;
    std::vector<TrattoDisegnato> persistenti_;
    std::vector<TrattoDisegnato> volatili_;
};

} // namespace ui
