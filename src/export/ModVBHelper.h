#pragma once
// Look-ups of the objects that the thinkdesign application keeps by name in its
// dictionary. Neither traps an error: what the application or its dictionary
// raises passes to the caller.
#include <string>

#include "platform/cad/ThinkDesign.h"

namespace ModVBHelper {

// The object stored under EntryName in the dictionary of the application obj;
// Nothing when obj is Nothing, when the application keeps no dictionary, or when
// the entry is no object (an absent entry included). The entry is read twice, as
// the application hands out its entries by value.
cad::thinkdesign::Oggetto GetDictionaryObject(cad::thinkdesign::Oggetto& obj, std::string& EntryName);

// The smart-identifier manager of the application obj: Nothing when obj is
// Nothing or the entry "SmartIdManager" is missing or no object; an entry that is
// an object of another kind raises 13.
cad::thinkdesign::GestoreIdentificatori GetSmartIdManager(cad::thinkdesign::Oggetto& obj);

} // namespace ModVBHelper
