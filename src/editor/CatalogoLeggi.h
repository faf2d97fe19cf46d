#pragma once
// The law catalogue of the editor's law boxes: 59 Italian law names and 10 group
// headers (texts that begin with "---" and stand for no law), in list order.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace EditorLeggi {

inline constexpr int NumeroVociCatalogo = 69;
extern const std::array<const char*, NumeroVociCatalogo> CatalogoLeggi;

// A row whose law text is empty or a group header has no law: the samplers skip it.
bool RigaSenzaLegge(std::string_view testoLegge);

// The display forms (in the interface language) of a fixed list of Italian law
// names, translated again only when the language or the text table changes: the
// editor compares row texts with them at every sample of its plots.
class NomiVisualizzati {
public:
    explicit NomiVisualizzati(std::vector<const char*> italiani);
    // The display form of name k of the list.
    const std::string& operator[](std::size_t k);
    // The first name of the list whose display form equals the text exactly; -1 for none.
    int Trova(std::string_view testo);

private:
    void Aggiorna();

    std::vector<const char*> italiani_;
    std::vector<std::string> nomi_;
    uint32_t versione_ = 0;
    int16_t lingua_ = -1;
    bool pronti_ = false;
};

} // namespace EditorLeggi
