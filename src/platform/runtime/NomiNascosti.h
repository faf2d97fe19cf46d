#pragma once
// The names that this program gives the files it makes beside an output's name
// or in its working folders, as it writes them and reads them back. Each carries
// the mark of the process that made it, "rotavia-<token>-<n>": the token is 16
// lowercase hexadecimal digits drawn once per process from the system's random
// source, and <n> (decimal, at most 10 digits, no leading zero) tells apart the
// names of one process. No user's name and no other program's has that mark by
// chance; a name of any other form (a number alone, a process number, an earlier
// version's forms) is no name of this program's, and nothing here reads it as one.
//
//   .<name>.rotavia-<token>-<n>.tmp    new files, and copies kept for a rollback
//   .<name>.rotavia-<token>-<n>.kept   a copy that a rollback could not put back
//   <prefix>rotavia-<token>-<n><suffix>  a working file (FileProvvisorio's first constructor)
//   .rotavia-<token>.lock              the lock of that token's names in the folder
//                                      (ProvvisoriPropri.h, BloccoNomi.h)
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// The ending of the hidden names of new files and of the copies a commit keeps
// for its rollback, and so of the leftovers that a killed run leaves, which a
// later run removes once it proves that their run has ended
// (TogliAvanziDellaCartella).
inline constexpr std::string_view FineAvanzo = ".tmp";
// The ending under which an earlier file that a rollback could not put back
// waits: no clean-up removes it (named in its error, and by every commit into
// its folder).
inline constexpr std::string_view FineCustodito = ".kept";

// The last part of a path.
std::string NomeDi(const std::string& percorso);
// ".<name>." of the hidden names beside destinazione. A name too long to be
// kept whole in them is cut, never in the middle of a character, and carries a
// hash of the whole name after the cut ("~" and 16 hexadecimal digits), so that
// its hidden names still tell it from every other name. For one of this
// process's own hidden new files, the prefix of the name it stands for.
std::string PrefissoAvanzo(const std::string& destinazione);

// A token: 16 lowercase hexadecimal digits from the system's random source.
std::string NuovoSegno();
// prima + "rotavia-<segno>-<numero>" + fine.
std::string NomeSegnato(std::string_view prima, std::string_view segno, std::string_view numero,
                        std::string_view fine);
// A name read as prima + "rotavia-<token>-<n>" + fine: the part before the mark
// and the token. Nothing for a name of any other form.
struct NomeLetto {
    std::string_view prima, segno;
};
std::optional<NomeLetto> LeggiNomeSegnato(std::string_view nome, std::string_view fine);
// The token of a hidden name beside an output, ".<name>.rotavia-<token>-<n>" and
// fine (prima is then ".<name>."); nothing for a name of any other form.
std::optional<NomeLetto> LeggiNomeNascosto(std::string_view nome, std::string_view fine);
// The name of the lock file of segno, and the token of a lock file's name
// (nothing for any other name).
std::string NomeDelBlocco(std::string_view segno);
std::optional<std::string_view> SegnoDelBlocco(std::string_view nome);

} // namespace runtime
