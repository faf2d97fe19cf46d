#pragma once
// The SolidWorks stand-in: the automation objects the product calls, late-bound
// as it calls them, over a recording (Registrazione.h) that keeps the calls and
// the state of the documents (SolidWorksStato.h).
//
// The application, of class "SldWorks.Application", is only ever found running:
// the product looks it up (ApplicazioneInEsecuzione) and never starts it; with no
// recording registered the look-up raises 429. Creating the class gives the same
// running instance.
//
// Every object is a handle: a copy names the same object. A handle made by default
// is Nothing, and any member called on it raises 91 before the call reaches the
// CAD system (nothing is logged). Every other member first logs its call, which
// may raise a failure planned by a test, then does what the model does.
//
// What the model does, in short:
//   - documents are parts (type 1) or drawings (type 3); a new part, made from the
//     template that text preference 8 names, holds "Annotazioni", "Materiale", the
//     three reference planes "Piano frontale", "Piano superiore", "Piano destro"
//     and "Origine", in that order;
//   - new features are named as an Italian installation names them, each kind
//     numbered in the order made: sketches "Schizzo<n>", curves "Curva<n>", bosses
//     "Estrusione<n>", cuts "Taglio<n>"; sketch entities "Linea<n>", "Arco<n>",
//     "Cerchio<n>", "Spline<n>", "Punto<n>";
//   - a sketch is opened on the selected plane (the first reference plane when
//     none is selected) or by drawing with no sketch open; a boss or a cut takes
//     the selected sketch (else the one open), closes it and clears the selection;
//   - a new entity becomes the selection; a select by name finds a feature of the
//     type asked ("SKETCH", "PLANE", "REFERENCECURVES"); not appending, it first
//     clears the selection, found or not;
//   - a curve inserted from a file reads its points from the file (x, y, z a line,
//     separated by blanks, millimetres); loading points into its definition and
//     applying the definition replaces them;
//   - calls that nothing relies on (the view, start and end calls, the
//     application's switches) are only logged.
// Lengths are metres, angles radians.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/cad/Registrazione.h"
#include "platform/cad/SolidWorksStato.h"

namespace cad::solidworks {

inline constexpr const char* ClasseApplicazione = "SldWorks.Application";
// Document types.
inline constexpr long TipoParte = 1;
inline constexpr long TipoDisegno = 3;

class RegistrazioneSolidWorks;
class Documento;
class GestoreConfigurazioni;  // SolidWorksConfigurazione.h
class Schizzo;
class DatiSelezione;

// What every object of a document holds: the recording and the document; Nothing
// when made by default.
class OggettoDelDocumento {
public:
    explicit operator bool() const { return documento_ != nullptr; }

protected:
    OggettoDelDocumento() = default;
    OggettoDelDocumento(std::shared_ptr<RegistrazioneSolidWorks> r, std::shared_ptr<DocumentoRegistrato> d)
        : r_(std::move(r)), documento_(std::move(d)) {}
    OggettoDelDocumento(const OggettoDelDocumento&) = default;
    OggettoDelDocumento& operator=(const OggettoDelDocumento&) = default;
    virtual ~OggettoDelDocumento() = default;
    // Raises 91 on Nothing: the error comes before any call reaches the CAD system.
    void Controlla() const;
    // Controlla, then logs the call on the object (which may raise a planned
    // failure); the recording stays locked while the lock given back lives.
    std::unique_lock<std::recursive_mutex> Chiama(const char* operazione, Accesso accesso,
                                                  std::vector<Argomento> argomenti = {}) const;
    // The object as the log names it ("documento Parte1").
    virtual std::string NomeOggetto() const = 0;
    std::shared_ptr<RegistrazioneSolidWorks> r_;
    std::shared_ptr<DocumentoRegistrato> documento_;
};

class Dimensione : public OggettoDelDocumento {
public:
    Dimensione() = default;
    double SystemValue() const;
    void SystemValue(double valore) const;

private:
    std::string NomeOggetto() const override;
    friend class Documento;
    Dimensione(std::shared_ptr<RegistrazioneSolidWorks> r, std::shared_ptr<DocumentoRegistrato> d, std::string nome)
        : OggettoDelDocumento(std::move(r), std::move(d)), nome_(std::move(nome)) {}
    std::string nome_;
};

// A dimension shown in a sketch or on a drawing. The two switches and the
// finish are kept as given; nothing else depends on them.
class QuotaVisualizzata : public OggettoDelDocumento {
public:
    QuotaVisualizzata() = default;
    void PrimoInterruttore(bool valore) const;
    void SecondoInterruttore(bool valore) const;
    // The whole text shown is replaced (the position is kept as given, not used).
    void SetText(int16_t posizione, const std::string& testo) const;
    void Finitura(long a, long b, long c, long d) const;
    std::shared_ptr<QuotaRegistrata> Registrata() const { return q_; }

private:
    std::string NomeOggetto() const override;
    friend class Documento;
    QuotaVisualizzata(std::shared_ptr<RegistrazioneSolidWorks> r, std::shared_ptr<DocumentoRegistrato> d,
                      std::shared_ptr<QuotaRegistrata> q)
        : OggettoDelDocumento(std::move(r), std::move(d)), q_(std::move(q)) {}
    std::shared_ptr<QuotaRegistrata> q_;
};

// The active view of a drawing.
class VistaDisegno : public OggettoDelDocumento {
public:
    VistaDisegno() = default;
    // X0 and Y0 of the view on the sheet (metres).
    std::vector<double> Position() const;
    double ScaleDecimal() const;

private:
    std::string NomeOggetto() const override;
    friend class Documento;
    using OggettoDelDocumento::OggettoDelDocumento;
};

class Vista : public OggettoDelDocumento {
public:
    Vista() = default;
    void FrameState(int16_t stato) const;

private:
    std::string NomeOggetto() const override;
    friend class Documento;
    using OggettoDelDocumento::OggettoDelDocumento;
};

// An entity of a sketch (a line, an arc, a spline, ...).
class EntitaSchizzo : public OggettoDelDocumento {
public:
    EntitaSchizzo() = default;
    // Selects a segment or a curve (append False: instead of what was selected);
    // the select-data object comes back as it went. Select2 selects a point.
    bool Select4(bool aggiungi, DatiSelezione& dati) const;
    bool Select2(bool aggiungi, const DatiSelezione& dati) const;
    // What it stands for, for tests (no call).
    std::shared_ptr<EntitaRegistrata> Registrata() const { return e_; }

private:
    std::string NomeOggetto() const override;
    friend class GestoreSchizzi;
    friend class Schizzo;
    EntitaSchizzo(std::shared_ptr<RegistrazioneSolidWorks> r, std::shared_ptr<DocumentoRegistrato> d,
                  std::shared_ptr<EntitaRegistrata> e)
        : OggettoDelDocumento(std::move(r), std::move(d)), e_(std::move(e)) {}
    std::shared_ptr<EntitaRegistrata> e_;
};

// The definition of a feature: a copy that can be changed and then applied to the
// feature (Feature::ModifyDefinition).
class DefinizioneFeature : public OggettoDelDocumento {
public:
    DefinizioneFeature() = default;
    // A curve's definition takes the points of a curve file; false, the points
    // kept, when the file cannot be read or is not a list of points. The
    // definition of any other feature has no such member (438).
    bool LoadPointsFromFile(const std::string& percorso) const;
    // Prepares the definition of a body made from a surface for changes; its
    // size (metres) then set. Other definitions have no size (438).
    bool AccessSelections(const Documento& documento, const Argomento& componente) const;
    void Thickness(double spessore) const;

private:
    std::string NomeOggetto() const override;
    friend class Feature;
    struct Copia {
        std::vector<Punto3> punti;
        std::string file;
        double spessore = 0;
    };
    DefinizioneFeature(std::shared_ptr<RegistrazioneSolidWorks> r, std::shared_ptr<DocumentoRegistrato> d,
                       std::shared_ptr<FeatureRegistrata> f);
    std::shared_ptr<FeatureRegistrata> f_;
    std::shared_ptr<Copia> copia_;
};

class Feature : public OggettoDelDocumento {
public:
    Feature() = default;
    // The next feature of the tree; Nothing after the last.
    Feature GetNextFeature() const;
    std::string GetTypeName2() const;
    std::string Name() const;
    // A name another feature of the document bears is refused: the name stays.
    void Name(const std::string& nome) const;
    // Selects the feature (append False: instead of what was selected).
    bool Select2(bool aggiungi, long marca) const;
    DefinizioneFeature GetDefinition() const;
    // The sketch of a sketch feature; Nothing for any other feature.
    Schizzo GetSpecificFeature2() const;
    // Applies a definition taken from this feature; the third argument, an
    // assembly component, is Nothing for a part.
    bool ModifyDefinition(const DefinizioneFeature& definizione, const Documento& documento,
                          const Argomento& componente) const;
    // What it stands for, for tests (no call).
    std::shared_ptr<FeatureRegistrata> Registrata() const { return f_; }

private:
    std::string NomeOggetto() const override;
    friend class Documento;
    friend class Schizzo;
    friend class GestoreFeature;
    friend class GestoreSelezione;
    Feature(std::shared_ptr<RegistrazioneSolidWorks> r, std::shared_ptr<DocumentoRegistrato> d,
            std::shared_ptr<FeatureRegistrata> f)
        : OggettoDelDocumento(std::move(r), std::move(d)), f_(std::move(f)) {}
    std::shared_ptr<FeatureRegistrata> f_;
};

// A sketch; it is also its feature.
class Schizzo : public OggettoDelDocumento {
public:
    Schizzo() = default;
    // The same object handled as a feature (no call); Nothing for Nothing.
    Feature ComeFeature() const;
    // Selects the sketch itself.
    bool Select4(bool aggiungi, DatiSelezione& dati) const;
    // Its entities other than points, in the order drawn.
    std::vector<EntitaSchizzo> GetSketchSegments() const;
    // Its points: the point entities and the ends of its lines, arcs and splines
    // (each end a point of the sketch, made when first asked for), in the order
    // drawn. GetSketchPoints is the same list reached by name.
    std::vector<EntitaSchizzo> GetSketchPoints2() const;
    std::vector<EntitaSchizzo> GetSketchPoints() const;

private:
    std::string NomeOggetto() const override;
    friend class Documento;
    friend class Feature;
    std::vector<EntitaSchizzo> Punti() const;
    Schizzo(std::shared_ptr<RegistrazioneSolidWorks> r, std::shared_ptr<DocumentoRegistrato> d,
            std::shared_ptr<FeatureRegistrata> f)
        : OggettoDelDocumento(std::move(r), std::move(d)), f_(std::move(f)) {}
    std::shared_ptr<FeatureRegistrata> f_;
};

// The document's selection object: selections by name and inside a box.
class Estensione : public OggettoDelDocumento {
public:
    Estensione() = default;
    // Selects the feature of that name and type ("SKETCH", "PLANE",
    // "REFERENCECURVES"); append False clears the selection first. The 16-bit 1
    // when found, else 0; True or False when the recording answers with Booleans.
    Argomento SelectByID2(const std::string& nome, const std::string& tipo, double x, double y, double z,
                          bool aggiungi, long marca, const Argomento& richiamo, long opzione) const;
    // Selects, instead of what was selected, every entity of the sketch open whose
    // points all lie inside the box (x and y); false when no sketch is open.
    bool SketchBoxSelect(double x1, double y1, double z1, double x2, double y2, double z2) const;

private:
    std::string NomeOggetto() const override;
    friend class Documento;
    using OggettoDelDocumento::OggettoDelDocumento;
};

// The object a selection of an entity is made with (it carries nothing the
// model uses; each one is numbered in the log).
class DatiSelezione : public OggettoDelDocumento {
public:
    DatiSelezione() = default;
    long Numero() const { return numero_; }

private:
    std::string NomeOggetto() const override;
    friend class GestoreSelezione;
    DatiSelezione(std::shared_ptr<RegistrazioneSolidWorks> r, std::shared_ptr<DocumentoRegistrato> d, long numero)
        : OggettoDelDocumento(std::move(r), std::move(d)), numero_(numero) {}
    long numero_ = 0;
};

class GestoreSelezione : public OggettoDelDocumento {
public:
    GestoreSelezione() = default;
    void EnableContourSelection(bool attiva) const;
    DatiSelezione CreateSelectData() const;
    // The indice-th selected feature (from 1; a sketch counts as its feature);
    // Nothing when there is none or it is an entity. The mark is not compared.
    Feature GetSelectedObject6(long indice, long marca) const;

private:
    std::string NomeOggetto() const override;
    friend class Documento;
    using OggettoDelDocumento::OggettoDelDocumento;
};

// The sketch-drawing object. Drawing with no sketch open opens a new one first;
// the new entity becomes the selection.
class GestoreSchizzi : public OggettoDelDocumento {
public:
    GestoreSchizzi() = default;
    // An arc about the centre between the two points. Of the two arcs there, the
    // direction 0 takes the shorter and 1 the longer; two halves of a circle are
    // told apart by the way they run from the first point, 0 clockwise and 1
    // counter-clockwise.
    EntitaSchizzo CreateArc(double xc, double yc, double zc, double x1, double y1, double z1, double x2, double y2,
                            double z2, int16_t direzione) const;
    // A spline through the points, three values each; Nothing for fewer than two
    // points, 5 when the values are not whole points.
    EntitaSchizzo CreateSpline(const std::vector<double>& punti) const;
    // A circle about the centre through the point.
    EntitaSchizzo CreateCircle(double xc, double yc, double zc, double xp, double yp, double zp) const;
    EntitaSchizzo CreateLine(double x1, double y1, double z1, double x2, double y2, double z2) const;
    // Closes the sketch open; with none open, opens one as the document's
    // InsertSketch2 does.
    void InsertSketch(bool ricostruisci) const;
    // Closes the sketch open; with none open, opens a new space sketch
    // ("Schizzo3D<n>", on no plane).
    void Insert3DSketch(bool ricostruisci) const;
    EntitaSchizzo CreatePoint(double x, double y, double z) const;
    EntitaSchizzo CreateCircleByRadius(double xc, double yc, double zc, double raggio) const;
    // An equation curve: the texts of x, y and z in the parameter t (an empty
    // text is 0) and of the range of t, with the flags and numbers as given, all
    // kept with the spline it makes. Its points are the texts worked out at
    // evenly spaced t by the evaluator set with ImpostaValutatoreEquazioni, as
    // millimetres; none when there is no evaluator or a text cannot be read.
    EntitaSchizzo CreateEquationSpline2(const std::string& x, const std::string& y, const std::string& z,
                                        const std::string& inizio, const std::string& fine, bool piana,
                                        double n1, double n2, double n3, bool b1, bool b2) const;

private:
    std::string NomeOggetto() const override;
    friend class Documento;
    using OggettoDelDocumento::OggettoDelDocumento;
    EntitaSchizzo Aggiungi(EntitaRegistrata e) const;
    // A spline through the points, three values each (see CreateSpline).
    EntitaSchizzo AggiungiSpline(const std::vector<double>& punti) const;
};

// The feature-making object: bosses and cuts from the selected sketch (else the
// one open). The arguments are kept with the feature as given; Nothing when there
// is no sketch to make it from.
class GestoreFeature : public OggettoDelDocumento {
public:
    GestoreFeature() = default;
    Feature FeatureExtrusion(bool p1, bool p2, bool p3, int16_t p4, int16_t p5, double p6, double p7, bool p8, bool p9,
                             bool p10, bool p11, double p12, double p13, bool p14, bool p15, bool p16, bool p17,
                             bool p18, bool p19, bool p20) const;
    // The longer boss.
    Feature FeatureExtrusion2(bool p1, bool p2, bool p3, int16_t p4, int16_t p5, double p6, double p7, bool p8, bool p9,
                              bool p10, bool p11, double p12, double p13, bool p14, bool p15, bool p16, bool p17,
                              bool p18, bool p19, bool p20, int16_t p21, int16_t p22, bool p23) const;
    Feature FeatureCut(bool p1, bool p2, bool p3, int16_t p4, int16_t p5, double p6, double p7, bool p8, bool p9,
                       bool p10, bool p11, double p12, double p13, bool p14, bool p15, bool p16, bool p17, bool p18,
                       bool p19, bool p20) const;
    // A body of the size (metres) about the selected surface ("Ispessimento<n>",
    // type "Thicken"), made the selection; Nothing without a selected surface.
    Feature FeatureBossThicken(double spessore, long direzione, double faccia, long riempi, bool p5, bool p6,
                               bool p7) const;

private:
    std::string NomeOggetto() const override;
    friend class Documento;
    using OggettoDelDocumento::OggettoDelDocumento;
    Feature Crea(const char* operazione, const char* tipo, const char* prefisso, std::vector<Argomento> argomenti) const;
};

class Documento : public OggettoDelDocumento {
public:
    Documento() = default;
    // TipoParte or TipoDisegno.
    long GetType() const;

    // --- the feature tree ---
    Feature FirstFeature() const;
    // Nothing when the document has no feature of that name.
    Feature FeatureByName(const std::string& nome) const;
    // A new curve through the points of a curve file; false, and no curve, when the
    // file cannot be read, is not a list of points or holds fewer than two.
    bool InsertCurveFile(const std::string& percorso) const;
    // A new curve given point by point; the end makes it (false, and no curve, for
    // fewer than two points).
    void InsertCurveFileBegin() const;
    bool InsertCurveFilePoint(double x, double y, double z) const;
    bool InsertCurveFileEnd() const;
    void EditRebuild() const;
    bool EditRebuild3() const;

    // --- the objects that do the work ---
    Vista ActiveView() const;
    Estensione Extension() const;
    GestoreSelezione SelectionManager() const;
    GestoreSchizzi SketchManager() const;
    GestoreFeature FeatureManager() const;
    // The part's configurations and their custom properties (SolidWorksConfigurazione.h).
    GestoreConfigurazioni ConfigurationManager() const;

    // --- sketches ---
    // Opens the selected sketch for editing.
    void EditSketch() const;
    // Opens a new sketch on the selected plane, or closes the sketch open.
    void InsertSketch2(bool ricostruisci) const;
    // The sketch open; Nothing when none is.
    Schizzo GetActiveSketch2() const;
    // The selected entities, taken out of their sketches.
    bool EditDelete() const;
    // Adds a relation ("sgFIXED") to every selected entity.
    bool SketchAddConstraints(const std::string& relazione) const;
    // A line in the sketch open (a new one is opened when none is).
    EntitaSchizzo CreateLine2(double x1, double y1, double z1, double x2, double y2, double z2) const;
    // A surface through the selected sketches, in the order selected
    // ("Superficie-Loft<n>", type "RefSurface"), made the selection; no surface
    // with fewer than two sketches selected.
    void InsertLoftRefSurface2(bool p1, bool p2, bool p3, double p4, int16_t p5, int16_t p6) const;
    // --- drawing on a drawing (into its sheet's sketch, opened when none is) ---
    // The active view of a drawing; Nothing for a part or a drawing without one.
    VistaDisegno ActiveDrawingView() const;
    EntitaSchizzo CreatePoint2(double x, double y, double z) const;
    EntitaSchizzo CreateSpline(const std::vector<double>& punti) const;
    // The spline switch (kept as given).
    void InterruttoreSpline(bool valore) const;
    // A spline given point by point: k is the number of points still to come,
    // and 0 makes the spline (none for fewer than two points).
    EntitaSchizzo SketchSpline(long k, double x, double y, double z) const;
    // A dimension between the two entities selected (points, or lines by their
    // first point), its text at the position given: the horizontal one measures
    // the distance in x, the vertical one in y. Nothing unless two are selected.
    QuotaVisualizzata AddHorizontalDimension2(double x, double y, double z) const;
    QuotaVisualizzata AddVerticalDimension2(double x, double y, double z) const;
    // Takes the relation away from every selected entity that has it.
    bool SketchConstraintsDel(long indice, const std::string& relazione) const;
    // Every selected entity takes the line style.
    bool SetLineStyle(const std::string& stile) const;
    // The offsets of the selected curves, by the distance (to the left of each
    // curve's run; both sides: also to the right), as splines of the sketch open;
    // false when no sketch is open or no curve is selected.
    bool SketchOffsetEntities2(double distanza, bool dueLati, int16_t catena) const;

    // --- selection and features by name ---
    void ClearSelection2(bool tutto) const;
    void ActivateSelectedFeature() const;
    // The dimension of that full name; Nothing when the document has none.
    Dimensione Parameter(const std::string& nome) const;

    // --- calls nothing relies on: logged only ---
    void StartCall() const;
    void StartBox(double x1, double y1, double z1, double x2, double y2, double z2) const;
    void EndCall() const;
    void FinishCall() const;
    void AfterDiscCall() const;
    void ShowNamedView2(const std::string& vista, long numero) const;

    std::shared_ptr<DocumentoRegistrato> Registrato() const { return documento_; }

private:
    std::string NomeOggetto() const override;
    friend class Applicazione;
    friend class Feature;
    using OggettoDelDocumento::OggettoDelDocumento;
    // An object that names a part of the document, read as a property.
    template <class Oggetto>
    Oggetto Proprieta(const char* nome) const;
};

class Applicazione {
public:
    Applicazione() = default;  // Nothing
    explicit Applicazione(std::shared_ptr<RegistrazioneSolidWorks> r) : r_(std::move(r)) {}
    explicit operator bool() const { return r_ != nullptr; }
    // Nothing when no document is open.
    Documento ActiveDoc() const;
    // Text preference 8: the template of a new part; "" for any other.
    std::string GetUserPreferenceStringValue(long preferenza) const;
    // A new part, made active, from the template of a new part; Nothing from any
    // other template.
    Documento NewDocument(const std::string& modello, long formato, double larghezza, double altezza) const;
    // The application's switches (logged only).
    void UserControl(bool valore) const;
    void CommandInProgress(bool valore) const;
    // A user preference toggle (false when never set).
    bool GetUserPreferenceToggle(long preferenza) const;
    void SetUserPreferenceToggle(long preferenza, bool valore) const;

private:
    std::unique_lock<std::recursive_mutex> Chiama(const char* operazione, Accesso accesso,
                                                  std::vector<Argomento> argomenti = {}) const;
    std::shared_ptr<RegistrazioneSolidWorks> r_;
};

// The running "SldWorks.Application": the registered recording's application;
// 429 when none is registered (SolidWorks is never started).
Applicazione ApplicazioneInEsecuzione();
// Creating the automation object "SldWorks.Application": the same running
// instance; 429 when none is registered.
Applicazione CreaApplicazione();

class RegistrazioneSolidWorks : public Registrazione, public std::enable_shared_from_this<RegistrazioneSolidWorks> {
public:
    RegistrazioneSolidWorks();

    // Opens a part (the features of a new part, then sketches of the names given,
    // empty, on "Piano frontale"), which becomes the active document.
    std::shared_ptr<DocumentoRegistrato> ApriDocumento(const std::string& nome, std::vector<std::string> schizzi = {},
                                                       Quote quote = {}, Ricostruzione ricostruzione = {});
    // Opens a drawing, which becomes the active document.
    std::shared_ptr<DocumentoRegistrato> ApriDisegno(const std::string& nome);
    // No document active any more.
    void ChiudiDocumenti();
    std::shared_ptr<DocumentoRegistrato> DocumentoAttivo() const;
    std::vector<std::shared_ptr<DocumentoRegistrato>> Documenti() const;

    // The value a user preference toggle would have had before any change.
    void ImpostaPreferenza(long preferenza, bool valore);
    bool Preferenza(long preferenza) const;
    // The template of a new part that text preference 8 names ("" makes every new
    // document fail).
    void ImpostaModelloParte(const std::string& modello);
    std::string ModelloParte() const;
    // Select by name answers True or False instead of the 16-bit 1 or 0.
    void SelezioniBooleane(bool booleane);

    Applicazione App();
    // Registers the application as the running "SldWorks.Application" (found by
    // the look-up and by creation); RevocaInEsecuzione takes it away.
    void RegistraInEsecuzione();
    static void RevocaInEsecuzione();

    // The geometry group of a sketch: "<document>/<sketch>".
    static std::string Gruppo(const DocumentoRegistrato& d, const std::string& schizzo);

protected:
    void ScriviStato(ScrittoreJson& j) const override;

private:
    friend class OggettoDelDocumento;
    friend class Applicazione;
    friend class Documento;
    friend class Feature;
    friend class DefinizioneFeature;
    friend class Estensione;
    friend class GestoreSchizzi;
    friend class GestoreFeature;
    friend class GestoreSelezione;
    friend class Schizzo;

    std::shared_ptr<DocumentoRegistrato> NuovaParte(const std::string& nome);
    // The document's next name of a feature or an entity ("Schizzo" -> "Schizzo3"):
    // the number after the highest one the document ever gave or holds, so a name
    // that was renamed or deleted is not given again.
    static std::string NomeLibero(DocumentoRegistrato& d, const std::string& prefisso, bool entita);
    // A new sketch on the plane (or the selected plane, or the first one), made the
    // one open.
    std::shared_ptr<FeatureRegistrata> ApriSchizzo(DocumentoRegistrato& d);
    void ChiudiSchizzo(DocumentoRegistrato& d);
    // The sketch open is closed; with none open, a new one is opened.
    void ApriOChiudiSchizzo(DocumentoRegistrato& d);
    // The sketch's drawing in the record, made again from its entities.
    void RidisegnaSchizzo(const DocumentoRegistrato& d, const FeatureRegistrata& schizzo);
    void DisegnaEntita(const DocumentoRegistrato& d, const FeatureRegistrata& schizzo, const EntitaRegistrata& e);

    std::vector<std::shared_ptr<DocumentoRegistrato>> documenti_;
    std::shared_ptr<DocumentoRegistrato> attivo_;
    std::string modelloParte_ = "Parte.prtdot";
    bool selezioniBooleane_ = false;
    std::map<long, bool> preferenze_;
    long datiSelezione_ = 0;  // select-data objects made so far
};

// How the stand-in works out an equation curve's text at t: false when it
// cannot. None is set at first; the add-in sets the product's own evaluator.
using ValutatoreEquazioni = std::function<bool(const std::string& testo, double t, double& valore)>;
void ImpostaValutatoreEquazioni(ValutatoreEquazioni valutatore);

// A curve file read as a list of points (x, y, z a line, separated by blanks;
// millimetres, given back in metres); false when the file cannot be read or a
// line that is not empty is not three numbers.
bool LeggiFileCurva(const std::string& percorso, std::vector<Punto3>& punti);

} // namespace cad::solidworks
