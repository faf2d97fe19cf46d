#pragma once
// thinkdesign: the command "thinkdesign", which builds the cam of the active cam
// workbook in a running thinkdesign through its automation interface, and its two
// builders.
#include <functional>

namespace ModThink3 {

// The command. When no process whose image name begins with "tdesign" (letter
// case ignored) runs, it says so and ends; thinkdesign is never started here.
// Otherwise it selects "Calcolo " of the running spreadsheet's active workbook and
// hands A2 = 2 to T3CammaCilindrica, A2 = 5 to T3CammaPiana; any other type is
// refused with "Tipo Camma non definto". An error up to reading A2 gives "Impossibile
// esportare su thinkDesign"; one raised by a builder's call goes to the common
// error report. K6 and the calculation mode are left alone.
void EsportaThinkDesign();

// The plate cam: profile curves, construction curves and the disc (with its
// channel for a channel cam) from the result table of "Calcolo ". Every error is
// ignored statement by statement and nothing is ever shown.
void T3CammaPiana();

// The drum cam with translating follower: a tube developed about its seam, the
// track cut out along the developed pitch curve (and, for a cup cam, everything
// above it), the pieces rolled back about the two pieces of the seam, and for a
// channel cam a core united with it. Every error is ignored statement by
// statement; it shows its four refusals and the notice of a start below the
// roller radius.
void T3CammaCilindrica();

// The seconds a builder waits after creating thinkdesign, letting the host
// process its messages.
inline constexpr double AttesaAvvio = 4;

// The builders the command hands over to (tests put their own in and restore
// these with CostruttoriPredefiniti).
struct Costruttori {
    std::function<void()> CammaPiana = T3CammaPiana;
    std::function<void()> CammaCilindrica = T3CammaCilindrica;
};
Costruttori& CostruttoriCorrenti();
void CostruttoriPredefiniti();

} // namespace ModThink3
