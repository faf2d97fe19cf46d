#pragma once
// Help topics and the number separators.
#include <string>

// Shows the topic Argomento ("file%20per%20chm/Camma%20piana.htm") of the help
// FileGuida with the user's program for web pages. The help is installed as a
// folder of pages: FileGuida itself when it is a folder, else the folder of the
// same name without ".chm". A missing help or topic, or no program to show it,
// is ignored.
void ApriGuida(const std::string& FileGuida, const std::string& Argomento);

// Sets the decimal separator of the product's number formatting to "." and the
// thousands separator to ","; the machine's own settings are left alone.
void ImpostaSeparatori();
