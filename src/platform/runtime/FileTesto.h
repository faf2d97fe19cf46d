#pragma once
// Text files by number, as the system writes and reads them: lines end with CR LF,
// printed items align on print zones of 14 columns, records of quoted fields, and
// line input that accepts CR LF or a lone CR (or LF) as the end of a line. A table
// of open files lets a caller close every open file at once.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace runtime {

enum class ModoFile { Lettura, Scrittura, Aggiunta };

// The lowest file number not in use (1 to 511); 67 ("too many files") when none is free.
int NumeroFileLibero();
// Opens percorso as file number n. Errors: 52 bad number, 55 number in use,
// 53 missing file for reading, 75 path or access refused, 76 missing folder.
// senzaCollegamenti: refuse to write through an existing symbolic link.
void ApriFile(int n, const std::string& percorso, ModoFile modo, bool senzaCollegamenti = false);
void ChiudiFile(int n);              // 52 when n is not open
void ChiudiTuttiIFile();             // "close every open file"
bool FileAperto(int n);

// The files written since the record was last cleared, in the order they were
// first opened for writing (or put in place under their name), each once. A
// caller that tells the user what a command wrote clears it before and reads it
// after; a name that stands for a temporary file renamed away, or a file removed
// since, is the reader's to leave out.
void RegistraFileScritto(const std::string& percorso);
const std::vector<std::string>& FileScritti();
void AzzeraFileScritti();

// Printing. Testo and number items are written as "Print #" writes them (a number
// in the printed-number form); ProssimaZona moves to the start of the next print
// zone (columns 1, 15, 29, ...); FineRiga writes CR LF.
void StampaTesto(int n, std::string_view testo);
void StampaNumero(int n, double v);
void ProssimaZona(int n);
void FineRiga(int n);
// A whole line of texts: the items joined as given, then CR LF.
void StampaRiga(int n, std::string_view riga);

// A record ("Write #"): fields separated by ",", texts in double quotes, numbers in
// the general form, Booleans as #TRUE#/#FALSE#, then CR LF.
using CampoRecord = std::variant<std::string, double, bool>;
void ScriviRecord(int n, const std::vector<CampoRecord>& campi);

// Reads the next line without its end; raises 62 past the end of the file.
std::string LeggiRiga(int n);
bool FineFile(int n);

} // namespace runtime
