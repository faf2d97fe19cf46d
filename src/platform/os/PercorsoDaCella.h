#pragma once
// Paths that a workbook names in its own cells. A workbook can come from someone
// else: what its cells name is taken as the user's wish (absolute paths and other
// folders stay allowed), but a relative text is read against the workbook's own
// folder, and a name that would create or replace a hidden file, or anything
// inside a hidden folder, is refused: those hold the user's start-up files and
// settings, which a received document must never be able to rewrite.
#include <string>

namespace os {

// The path the text of cella names: the text itself when absolute, else the text
// under cartellaBase (the workbook's folder). Empty text: empty. With perScrivere,
// raises 75 ("Path/File access error: cell B12 names a hidden file or folder:
// '<text>'") when a component of the text itself starts with "." (other than "."
// and ".."); the folders of cartellaBase are not judged.
std::string PercorsoDaCella(const std::string& testo, const std::string& cartellaBase, const std::string& cella,
                            bool perScrivere);

} // namespace os
