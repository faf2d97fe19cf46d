#pragma once
// The open and save file dialogs, and the parts of a path ("/" separates folders).
#include <string>

namespace ModSaveFile {

// The save dialog, opened in the folder of PercorsoPredefinito with its file name
// proposed, titled "Seleziona il nome del " and Descrizione. Filtro is empty or the
// caller's own filter text (description, NUL, pattern, NUL, ...); the pattern of
// the default path's extension follows it. Returns the chosen path, or
// PercorsoPredefinito unchanged when the dialog is cancelled.
std::string ChiediFileSalva(const std::string& PercorsoPredefinito, const std::string& Descrizione,
                            const std::string& Filtro);
// The open dialog: as the save dialog, but with the extension in capitals and no
// file name proposed.
std::string ChiediFileApri(const std::string& PercorsoPredefinito, const std::string& Descrizione,
                           const std::string& Filtro);

// The part of Percorso up to and including its last "/"; Percorso itself without one.
std::string CartellaDi(const std::string& Percorso);
// The part after the last "/"; Percorso itself without one.
std::string NomeFileDi(const std::string& Percorso);
// The part after the last "."; Nome itself without one.
std::string EstensioneDi(const std::string& Nome);

} // namespace ModSaveFile
