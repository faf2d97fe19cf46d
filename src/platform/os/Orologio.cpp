/*
 * Reads the local date and time with the sub-second fraction, unless a test installed its own
 * clock, and measures elapsed time between instants by their calendar dates.
 */
#include "platform/os/Orologio.h"

#include <chrono>

namespace os {
namespace {

std::function<Istante()>& Sostituto() {
    static std::function<Istante()> orologio;
    return orologio;
}

Istante OraDiSistema() {
    using namespace std::chrono;
    const auto ora = system_clock::now();
    const std::time_t t = system_clock::to_time_t(ora);
    Istante i;
    localtime_r(&t, &i.locale);
    const double frazione = duration<double>(ora - system_clock::from_time_t(t)).count();
    i.secondiDallaMezzanotte = i.locale.tm_hour * 3600.0 + i.locale.tm_min * 60.0 + i.locale.tm_sec + frazione;
    return i;
}

// Days from 1 January 1970 to the instant's calendar date.
long long Giorno(const Istante& i) {
    std::tm data{};
    data.tm_year = i.locale.tm_year;
    data.tm_mon = i.locale.tm_mon;
    data.tm_mday = i.locale.tm_mday;
    // timegm reads the date as UTC midnight, so every day counts exactly 86400 seconds.
    return static_cast<long long>(timegm(&data)) / 86400;
}

} // namespace

double SecondiTrascorsi(const Istante& da, const Istante& a) {
    // E.g. 23:59:59.5 to 00:00:00.5 next day: 86400 + (0.5 − 86399.5) = 1.
    return static_cast<double>(Giorno(a) - Giorno(da)) * 86400.0 + (a.secondiDallaMezzanotte - da.secondiDallaMezzanotte);
}

Istante OraLocale() { return Sostituto() ? Sostituto()() : OraDiSistema(); }

void ImpostaOrologio(std::function<Istante()> orologio) { Sostituto() = std::move(orologio); }

} // namespace os
