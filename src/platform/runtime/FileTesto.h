#pragma once
// Text files by number, as the system writes and reads them: lines end with CR LF,
// printed items align on print zones of 14 columns, records of quoted fields, and
// line input that accepts CR LF or a lone CR (or LF) as the end of a line. A table
// of open files lets a caller close every open file at once.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace runtime {

enum class ModoFile { Lettura, Scrittura, Aggiunta };

// The lowest file number not in use (1 to 511); 67 ("too many files") when none is free.
int NumeroFileLibero();
// Opens percorso as file number n. Errors: 52 bad number, 55 number in use,
// 53 missing file for reading, 75 path or access refused, 76 missing folder
// (each naming the file).
// A file opened for writing (or appending) is written as a new file, which takes
// the name when it is closed: until then, and whenever the writing fails, the
// file at that name stays as it was; a link standing at the name is replaced,
// never written through. Appending starts the new file with the old content.
// During a run of outputs (UsciteInSospeso.h) a file read, or appended to, is the
// run's own newest file of that name, and a written file waits for the end of the
// run before it takes its name, named by regola (the rule of UsciteInSospeso.h;
// empty: by its path).
void ApriFile(int n, const std::string& percorso, ModoFile modo, const std::string& regola = {});
// Closes n; a written file takes its name. 52 when n is not open; 75 (naming the
// file) when the file cannot be completed, and then the earlier file stays.
void ChiudiFile(int n);
// Closes n after a failure: a file being written is dropped and the earlier file
// at its name stays as it was. 52 when n is not open.
void ScartaFile(int n);
// "Close every open file": every written file takes its name. The first failure
// is raised after every file is closed.
void ChiudiTuttiIFile();
// Closes every open file after a failure: the files being written are dropped and
// the earlier files at their names stay as they were.
void ScartaTuttiIFile();
bool FileAperto(int n);
// Tests: the files opened for reading are opened with this function (given the
// path to open) instead of std::fopen, so that a stream can fail as a device
// makes it fail. An empty function: std::fopen.
void ImpostaAperturaInLettura(std::function<std::FILE*(const std::string&)> apri);

// The files written since the record was last cleared, in the order they were
// first opened for writing (or put in place under their name), each once; a
// workbook saved is none of them. A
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
