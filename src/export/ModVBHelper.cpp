/*
 * Finds objects kept by name in the thinkdesign application's dictionary, giving Nothing at the
 * first missing step; the smart-identifier manager is found through the general entry look-up.
 */
#include "export/ModVBHelper.h"

namespace ModVBHelper {

using namespace cad::thinkdesign;

Oggetto GetDictionaryObject(Oggetto& obj, std::string& EntryName) {
    if (!obj) return {};
    const Dizionario dizionario = Come<Applicazione>(obj).Dictionary();
    if (!dizionario) return {};
    if (!dizionario.Item(EntryName).IsObject()) return {};
    return dizionario.Item(EntryName).ComeOggetto();
}

GestoreIdentificatori GetSmartIdManager(Oggetto& obj) {
    if (!obj) return {};
    std::string voce = "SmartIdManager";
    return Come<GestoreIdentificatori>(GetDictionaryObject(obj, voce));
}

} // namespace ModVBHelper
