#include "services/ModCalcolatrice.h"

#include <exception>

#include "platform/os/Avvio.h"
#include "platform/os/Sistema.h"

namespace ModCalcolatrice {

const std::vector<std::string>& ProgrammiCalcolatrice() {
    static const std::vector<std::string> programmi = {"gnome-calculator", "kcalc", "mate-calc", "galculator",
                                                       "qalculate-gtk", "xcalc"};
    return programmi;
}

void ApriCalcolatrice() {
    try {
        // The calculator's own working folder is the user's home, never the
        // folder the host happens to run in.
        const std::string cartella = os::CartellaHome();
        for (const std::string& programma : ProgrammiCalcolatrice())
            if (os::AvviaProgrammaInCartella({programma}, cartella)) return;
    } catch (const std::exception&) {
        // A calculator that cannot be started is simply not there.
    }
}

} // namespace ModCalcolatrice
