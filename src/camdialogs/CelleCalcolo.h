#pragma once
// The cells of the computation sheet "Calcolo " that the cam data dialogs show
// and write, and the Italian words stored in them. The computation reads the
// same cells when it next runs: lengths in millimetres, angles in degrees.
// Words are stored in Italian whatever the interface language; a dialog maps a
// word cell back to Italian (ModLingua::TraduciInItaliano) before comparing it,
// except the unit words and the numeric codes, which are compared as stored.

namespace CelleCalcolo {

// The sheet; its name ends with a blank.
inline constexpr const char* FoglioCalcolo = "Calcolo ";

// Cells every cam type has.
inline constexpr const char* TipoCamma = "A2";                 // the cam type code
inline constexpr const char* NomeFunzioneCAD = "E6";           // CAD function or sketch name
inline constexpr const char* CellaStato = "K6";                // "!" after a change of the data
inline constexpr const char* CellaLingua = "I69";              // the interface language code
inline constexpr const char* CoordinateNC = "B9";              // "polari" or "cartesiane"
inline constexpr const char* FileIntestazioneNC = "B14";       // NC header file
inline constexpr const char* FileChiusuraNC = "B15";           // NC footer file
inline constexpr const char* PassoNC = "C19";                  // empty: the calculation step
inline constexpr const char* PassoCalcolo = "C20";
inline constexpr const char* PassoVisualizzazione = "C21";     // step of the result rows
inline constexpr const char* SpaziaturaPunti = "D21";          // "costante" or "evidenzia punti notevoli"
// The start of the first law row: the cam's initial phase and the follower's initial lift.
inline constexpr const char* FaseIniziale = "A27";
inline constexpr const char* AlzataIniziale = "B27";

// Plate cam (type 5).
namespace Piana {
inline constexpr const char* TipoPunteria = "H9";              // one of the follower kinds below
inline constexpr const char* Verso = "H10";                    // "orario" or "antiorario"
inline constexpr const char* GiriMinuto = "H11";               // revolutions per minute
inline constexpr const char* PosizioneIniziale = "H12";        // angle, cam radius, height or radius by kind
inline constexpr const char* RaggioRullo = "H13";
inline constexpr const char* Eccentricita = "H14";
inline constexpr const char* LunghezzaBilanciere = "H15";
inline constexpr const char* Interasse = "H16";                // cam centre to rocker pivot
inline constexpr const char* RaggioFresa = "H17";
inline constexpr const char* TipoContatto = "H19";             // 1 single surface, 2 channel
inline constexpr const char* UnitaSpostamento = "H22";         // "°", or "mm" / "[mm]"
inline constexpr const char* SpessoreCamma = "H23";
inline constexpr const char* DiametroDisco = "H24";
inline constexpr const char* ProfonditaCanale = "H25";
inline constexpr const char* SpessoreMozzo1 = "H75";
inline constexpr const char* DiametroMozzo1 = "H76";
inline constexpr const char* SpessoreMozzo2 = "H77";
inline constexpr const char* DiametroMozzo2 = "H78";
inline constexpr const char* DiametroForo = "H79";
inline constexpr const char* LetteraAngolo = "G35";            // polar NC line: word of the angle
inline constexpr const char* LetteraRaggio = "G36";            // polar NC line: word of the radius
inline constexpr const char* LetteraX = "G41";                 // cartesian NC line
inline constexpr const char* LetteraY = "G42";
inline constexpr const char* ProfiloEsportato = "B16";         // "primitivo", "reale interno", "reale esterno"
} // namespace Piana

// Drum cam with translating follower (type 2).
namespace Tamburo {
inline constexpr const char* RaggioCilindro = "H9";
inline constexpr const char* GiriMinuto = "H10";
inline constexpr const char* Verso = "H11";
inline constexpr const char* RaggioRullo = "H12";
inline constexpr const char* Massa = "H13";                    // kilograms
inline constexpr const char* AltezzaCilindro = "H14";
inline constexpr const char* LarghezzaPista = "H15";           // track width or channel depth
inline constexpr const char* TipoContatto = "H16";             // 1 cup cam, 2 channel, 3 two rollers
inline constexpr const char* RaggioFresa = "H17";
inline constexpr const char* LarghezzaPista2 = "H18";          // track of the second roller
inline constexpr const char* UnitaAscissa = "H22";             // "°", or "mm" / "[mm]" on the development
inline constexpr const char* DiametroSviluppo = "H23";         // empty: twice H9
inline constexpr const char* DistanzaQuote = "H24";
inline constexpr const char* OffsetPista1 = "H77";
inline constexpr const char* OffsetPista2 = "H78";
inline constexpr const char* RaggioRullo2 = "C10";
inline constexpr const char* DiametroInterno = "C11";          // a diameter
inline constexpr const char* DistanzaRulli = "C13";
inline constexpr const char* Lettera35 = "G35";                // polar NC words ...
inline constexpr const char* Lettera36 = "G36";
inline constexpr const char* Lettera37 = "G37";
inline constexpr const char* Lettera38 = "G38";
inline constexpr const char* Segno35 = "I35";                  // ... and their signs, "+" or "-"
inline constexpr const char* Segno36 = "I36";
inline constexpr const char* Segno37 = "I37";
inline constexpr const char* Segno38 = "I38";
inline constexpr const char* Lettera41 = "G41";                // cartesian NC words
inline constexpr const char* Lettera42 = "G42";
inline constexpr const char* Lettera43 = "G43";
inline constexpr const char* EtichettaPassoNC = "A19";         // the sheet's row labels of the two steps
inline constexpr const char* EtichettaPassoVisualizzazione = "A21";
} // namespace Tamburo

// Drum or globoidal cam with rocker (type 6).
namespace Bilanciere {
inline constexpr const char* RaggioPrimitivo = "H9";
inline constexpr const char* GiriMinuto = "H10";
inline constexpr const char* Verso = "H11";
inline constexpr const char* RaggioRullo = "H12";
inline constexpr const char* LunghezzaBilanciere = "H13";
inline constexpr const char* Interasse = "H14";
inline constexpr const char* FormaCamma = "H15";               // "globoidale" or "cilindrica"
inline constexpr const char* AltezzaCamma = "H16";
inline constexpr const char* RaggioFresa = "H17";
inline constexpr const char* LarghezzaPista = "H18";           // or the roller's thickness (globoidal)
inline constexpr const char* PassoScelto = "H19";              // the step chosen for NC and CAD
inline constexpr const char* UnitaSpostamento = "H22";
inline constexpr const char* Lettera35 = "G35";
inline constexpr const char* Lettera36 = "G36";
inline constexpr const char* Lettera37 = "G37";
inline constexpr const char* Lettera38 = "G38";
inline constexpr const char* Segno35 = "I35";
inline constexpr const char* Segno36 = "I36";
inline constexpr const char* Segno37 = "I37";
inline constexpr const char* Segno38 = "I38";
} // namespace Bilanciere

// Lobed cam of labelling machines (type 9).
namespace Lobi {
inline constexpr const char* RaggioGiostra = "AH3";            // the carousel
inline constexpr const char* RaggioCrociera = "AH4";           // the star wheel
} // namespace Lobi

// The words stored in the cells.
namespace Parole {
inline constexpr const char* Stantio = "!";                    // CellaStato: results to compute again
inline constexpr const char* Orario = "orario";
inline constexpr const char* Antiorario = "antiorario";
inline constexpr const char* Polari = "polari";
inline constexpr const char* Cartesiane = "cartesiane";
inline constexpr const char* Costante = "costante";
inline constexpr const char* EvidenziaPuntiNotevoli = "evidenzia punti notevoli";
inline constexpr const char* Primitivo = "primitivo";
inline constexpr const char* RealeInterno = "reale interno";
inline constexpr const char* RealeEsterno = "reale esterno";
inline constexpr const char* Globoidale = "globoidale";
inline constexpr const char* Cilindrica = "cilindrica";
inline constexpr const char* Gradi = "°";
inline constexpr const char* Millimetri = "mm";
inline constexpr const char* MillimetriTraParentesi = "[mm]";
// The follower kinds of the plate cam, in the order its dialog lists them.
inline constexpr const char* PunteriaColtello = "punteria a coltello";
inline constexpr const char* PunteriaRotellaCentrata = "punteria a rotella centrata";
inline constexpr const char* PunteriaRotellaDeviata = "punteria a rotella deviata";
inline constexpr const char* PunteriaPiattello = "punteria a piattello";
inline constexpr const char* BilanciereRotella = "bilanciere con rotella";
inline constexpr const char* BilancierePiattello = "bilanciere con piattello";
inline constexpr const char* const TipiPunteria[] = {PunteriaColtello,  PunteriaRotellaCentrata, PunteriaRotellaDeviata,
                                                     PunteriaPiattello, BilanciereRotella,       BilancierePiattello};
} // namespace Parole

} // namespace CelleCalcolo
