#pragma once
// The per-user settings the add-in reads when it connects (application "Rotavia",
// section "Settings"), and what it keeps of them in memory for the common services.
#include <cstdint>
#include <string>

namespace ImpostazioniUtente {

inline constexpr const char* Applicazione = "Rotavia";
inline constexpr const char* Sezione = "Settings";

// The installation and template folder ("DirXLT"), without a trailing "/".
extern std::string PercorsoXLT;
// The application's help file: PercorsoXLT followed by "/Rotavia.chm".
extern std::string FileGuida;
// The number of decimals shown in the dialogs ("ndecimali", 0 to 16).
extern int16_t NumDecimali;
// The archive folder of the cam workbooks ("dirArch"); by default the
// installation folder just read.
extern std::string PercorsoArchivio;

// The customer variant of this installation: the configuration names at most one,
// none by default. A variant changes a few details of the computation's outputs.
// Setting "Variante": the variant's name; anything else names none.
enum class Variante { Nessuna, Quenby, Pelvaro, Fenwaldo, Lundra, Tessaro, Brisca, Mabrunte };
extern Variante VarianteCliente;
Variante VarianteDaNome(const std::string& nome);
// Setting "SaltaFileUscita": a computation run writes no exchange files (1); off
// by default.
extern bool SaltaFileUscita;

// Reads the settings, in this order: PercorsoXLT from "DirXLT" (default the
// installation folder) and the help file; LinguaCorrente from "Lingua" (1, 2, 3;
// 0, missing or anything else: Italian when idLinguaInterfacciaHost is 1040,
// English otherwise) and the text table; NumDecimali from "ndecimali" (default 3;
// a value that is not a whole number from 0 to 16 gives the default) and the
// number format; PercorsoArchivio from "dirArch"; the customer variant,
// SaltaFileUscita and the ME10 archive option ("ModoArchivioME10": on only when
// "1"). Nothing is written back.
void LeggiImpostazioni(long idLinguaInterfacciaHost);

// LeggiImpostazioni, then the working folder.
void ImpostaAllaConnessione(long idLinguaInterfacciaHost);

} // namespace ImpostazioniUtente
