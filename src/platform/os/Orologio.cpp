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

} // namespace

Istante OraLocale() { return Sostituto() ? Sostituto()() : OraDiSistema(); }

void ImpostaOrologio(std::function<Istante()> orologio) { Sostituto() = std::move(orologio); }

} // namespace os
