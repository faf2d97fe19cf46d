#pragma once
// The law catalogue of the editor's law boxes: 59 Italian law names and 10 group
// headers (texts that begin with "---" and stand for no law), in list order.
#include <array>
#include <string_view>

namespace EditorLeggi {

inline constexpr int NumeroVociCatalogo = 69;
extern const std::array<const char*, NumeroVociCatalogo> CatalogoLeggi;

// A row whose law text is empty or a group header has no law: the samplers skip it.
bool RigaSenzaLegge(std::string_view testoLegge);

} // namespace EditorLeggi
