#pragma once
// Paths that a workbook names in its own cells. A workbook can come from someone
// else: what its cells name is taken as the user's wish (absolute paths and other
// folders stay allowed), but a relative text is read against the workbook's own
// folder, and a name that would create, replace or read into an output a hidden
// file, or anything inside a hidden folder, is refused: those hold the user's
// start-up files, settings and keys, which a received document must never be able
// to rewrite or carry away. A link on the way counts as where it leads, so a
// folder link shipped beside the workbook cannot take an output into a hidden
// folder, nor bring a file from one, either.
#include <string>
#include <string_view>

namespace os {

// The code of the first control character of testo: C0, DEL, or C1 (U+0080 to
// U+009F, two bytes in UTF-8); -1 for none. No name a program writes may hold
// one: the cells' paths here, and the host's options that name its files.
int PrimoCarattereDiControllo(std::string_view testo);

// The path the text of cella names: the text itself when absolute, else the text
// under cartellaBase (the workbook's folder). Empty text: empty. Raises 75
// ("Path/File access error: cell B12 ...", naming the cell and what is wrong)
//  - for a control character anywhere in the text;
//  - when a component of the text itself starts with "." (other than "." and
//    "..");
//  - when the path, links followed (the part of it that exists), leads into a
//    hidden folder that the workbook's own folder does not lie in: a workbook kept
//    inside a hidden folder still writes and reads beside itself. Of an output
//    (perScrivere) the folder is judged, since the output replaces a link at its
//    own name; of a file only read (the NC header and footer) the whole path, so
//    that a link beside the workbook to a hidden file is refused too.
std::string PercorsoDaCella(const std::string& testo, const std::string& cartellaBase, const std::string& cella,
                            bool perScrivere);

// A name that cella adds to the files of a fixed folder (the working folder): a
// plain name, never a path. Raises 75 naming the cell when the text holds a
// control character or a folder part ("/"), or, when it begins the files' names,
// when it starts with "." (a hidden name, "." or ".."). seguito: the text only
// continues a name that another cell begins, so it cannot make it hidden.
void ControllaNomeDaCella(const std::string& testo, const std::string& cella, bool seguito = false);

} // namespace os
