#pragma once
// The clock of the system as the system's code reads it: the local date and time.
// Tests put a clock of their own in its place.
#include <ctime>
#include <functional>

namespace os {

struct Istante {
    std::tm locale{};                    // local calendar time (tm_year from 1900, tm_mon from 0)
    double secondiDallaMezzanotte = 0.0; // with the fraction of the second
};

Istante OraLocale();
// The seconds from one instant to a later one, across midnight and across days:
// the calendar dates count, not only the seconds since midnight.
double SecondiTrascorsi(const Istante& da, const Istante& a);
// Replaces the clock; an empty function gives the system clock back.
void ImpostaOrologio(std::function<Istante()> orologio);

} // namespace os
