// The seven-interval laws (modified trapezoid, modified sine, modified constant
// velocity, seven-coefficient trapezoid, cubic ramps, universal laws), the
// asymmetric curve, and the formula pieces the seven-interval laws hand back.
//
// The expected S, V, A and piece texts come from data/sette_intervalli_attesi.py,
// which builds each law from its acceleration shape alone and integrates it
// numerically (NW: output not written).
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "ProvaLeggi.h"
#include "laws/Famiglie.h"

using namespace prova;

namespace {

// Tolerance of the values against the integrated laws: the laws use the decimal
// pi and closed forms, the script exact integrals.
constexpr double TOLLERANZA = 1e-9;

// Each row gives the law name, its parameter text, s0, h, the position x and the expected S, V and
// A, with NW where the output must stay unwritten. The values scale with h and shift with s0. For
// example, "mt" with s0 1 and h 2 at x 0.3 expects S 1.32118, which is 1 + 2·0.16059. The 0-1 row
// with s0 2 and h -3 expects 2 − 3·0.16059 = 1.51823. Positions -0.1 and 1.1 of "mt01" leave all
// three outputs unwritten.
const Caso CasiSetteIntervalli[] = {
    // modified trapezoid "mt01", its stretch "mt" and its half
    {"mt01", "", 0.0, 1.0, 0.0, 0.0, 0.0, 0.0},
    {"mt01", "", 0.0, 1.0, 0.0625, 0.0024234631795776347, 0.11393093095733982, 3.456425459964355},
    {"mt01", "", 0.0, 1.0, 0.125, 0.017668660866137994, 0.38898452964834246, 4.888123762813258},
    {"mt01", "", 0.0, 1.0, 0.25, 0.10448019396915938, 0.9999999999999997, 4.888123762813258},
    {"mt01", "", 0.0, 1.0, 0.375, 0.26766866086613794, 1.6110154703516568, 4.888123762813258},
    {"mt01", "", 0.0, 1.0, 0.45, 0.4012546835301376, 1.925710565386112, 2.8731670591620273},
    {"mt01", "", 0.0, 1.0, 0.5, 0.4999999999999999, 2.0, 0.0},
    {"mt01", "", 0.0, 1.0, 0.7, 0.8394096513273238, 1.2444061881406634, -4.888123762813258},
    {"mt01", "", 0.0, 1.0, 0.875, 0.982331339133862, 0.38898452964834307, -4.888123762813258},
    {"mt01", "", 0.0, 1.0, 0.95, 0.9987453164698623, 0.07428943461388829, -2.87316705916203},
    {"mt01", "", 0.0, 1.0, 1.0, 1.0, 1.1479437019748901e-41, -7.915003101052424e-15},
    {"trapezoidale modificata 0-1", "", 2.0, -3.0, 0.3, 1.5182289539819722, -3.7332185644219877, -14.664371288439774},
    {"mt01", "", 0.0, 1.0, -0.1, NW, NW, NW},
    {"mt01", "", 0.0, 1.0, 1.1, NW, NW, NW},
    {"mt", "", 1.0, 2.0, 0.3, 1.321180697345352, 2.488812376281325, 9.776247525626516},
    {"mt", "0-1", 1.0, 2.0, 0.3, 1.321180697345352, 2.488812376281325, 9.776247525626516},
    {"mt", "+0-1", 1.0, 2.0, 0.3, 1.321180697345352, 2.488812376281325, 9.776247525626516},
    {"mt", "0", 1.0, 2.0, 0.3, 1.321180697345352, 2.488812376281325, 9.776247525626516},
    {"trapezoidale modificata", "0.2-0.8", 1.0, 2.0, 0.0, 1.0, 1.031739484433602, 4.0047471631475915},
    {"trapezoidale modificata", "0.2-0.8", 1.0, 2.0, 0.25, 1.3830832199567629, 2.0329262752205, 4.0047471631475915},
    {"trapezoidale modificata", "0.2-0.8", 1.0, 2.0, 0.6, 2.2682022947294933, 2.5869795758395013, -2.7414380805088094},
    {"trapezoidale modificata", "0.2-0.8", 1.0, 2.0, 1.0, 3.0, 1.0317394844336025, -4.0047471631475915},
    {"trapezoidale modificata", "+0.2-0.8", 1.0, 2.0, 0.0, 1.0, 1.031739484433602, 4.0047471631475915},
    {"trapezoidale modificata", "+0.2-0.8", 1.0, 2.0, 0.25, 1.3830832199567629, 2.0329262752205, 4.0047471631475915},
    {"trapezoidale modificata", "+0.2-0.8", 1.0, 2.0, 0.6, 2.2682022947294933, 2.5869795758395013, -2.7414380805088094},
    {"trapezoidale modificata", "+0.2-0.8", 1.0, 2.0, 1.0, 3.0, 1.0317394844336025, -4.0047471631475915},
    {"trapezoidale modificata", "'+0.2-0.8", 1.0, 2.0, 0.0, 1.0, 1.031739484433602, 4.0047471631475915},
    {"trapezoidale modificata", "'+0.2-0.8", 1.0, 2.0, 0.25, 1.3830832199567629, 2.0329262752205, 4.0047471631475915},
    {"trapezoidale modificata", "'+0.2-0.8", 1.0, 2.0, 0.6, 2.2682022947294933, 2.5869795758395013, -2.7414380805088094},
    {"trapezoidale modificata", "'+0.2-0.8", 1.0, 2.0, 1.0, 3.0, 1.0317394844336025, -4.0047471631475915},
    {"trapezoidale modificata", "0.8-0.2", 1.0, 2.0, 0.0, 1.0, 1.031739484433602, 4.0047471631475915},
    {"trapezoidale modificata", "0.8-0.2", 1.0, 2.0, 0.25, 1.3830832199567629, 2.0329262752205, 4.0047471631475915},
    {"trapezoidale modificata", "0.8-0.2", 1.0, 2.0, 0.6, 2.2682022947294933, 2.5869795758395013, -2.7414380805088094},
    {"trapezoidale modificata", "0.8-0.2", 1.0, 2.0, 1.0, 3.0, 1.0317394844336025, -4.0047471631475915},
    {"mt", "0.2-0.8", 1.0, 2.0, -0.2, 1.0, NW, NW},
    {"mt", "0.2-0.8", 1.0, 2.0, 1.3, 1.0, NW, NW},
    {"mt", "-0.2-0.8", 0.0, 1.0, 0.6, 0.26051706272968933, 1.2033599308441036, 3.2206305288043495},
    {"mt", "0.5-1.5", 0.0, 1.0, 0.4, 0.6788193026546477, 1.2444061881406632, -2.444061881406628},
    {"mt", "0.03-0.3", 0.0, 1.0, 1.0, 1.0, NW, NW},
    {"mezza trapezoidale", "", 0.0, 1.0, 0.25, 0.03533732173227599, 0.38898452964834246, 2.444061881406629},
    {"mezza trapezoidale", "", 0.0, 1.0, 0.5, 0.20896038793831875, 0.9999999999999997, 2.444061881406629},
    {"mezza trapezoidale", "", 0.0, 1.0, 0.8, 0.6189181281165524, 1.7312183005619406, 2.3244409785403675},
    {"mezza trapezoidale", "", 0.0, 1.0, 1.0, 0.9999999999999998, 2.0, 0.0},
    {"mezza trapezoidale", "", 1.0, -2.0, 0.6, 0.3576386053092963, -2.488812376281325, -4.888123762813258},
    {"trapezoidale modificata 2", "", 0.0, 1.0, 0.25, 0.10448019396915938, 0.9999999999999997, 4.888123762813258},
    {"trapezoidale modificata 2", "", 0.0, 1.0, 0.5, 0.4999999999999999, 2.0, 0.0},
    {"trapezoidale modificata 2", "", 0.0, 1.0, 0.9, 0.9905409359417237, 0.2687816994380595, -4.648881957080735},
    // modified sine "ms 0-1" and its stretch "ms"
    {"ms 0-1", "", 0.0, 1.0, 0.0, 0.0, 0.0, 0.0},
    {"ms 0-1", "", 0.0, 1.0, 0.125, 0.019981408716582966, 0.43990084648844213, 5.527957070544089},
    {"ms 0-1", "", 0.0, 1.0, 0.25, 0.11717848461460681, 1.099752116221106, 4.787351254120988},
    {"ms 0-1", "", 0.0, 1.0, 0.5, 0.4999999999999998, 1.7596033859537707, 0.0},
    {"ms 0-1", "", 0.0, 1.0, 0.7, 0.8221122373712785, 1.322954206934203, -4.108072692436013},
    {"ms 0-1", "", 0.0, 1.0, 0.875, 0.980018591283417, 0.43990084648844324, -5.527957070544093},
    {"ms 0-1", "", 0.0, 1.0, 0.95, 0.9985810840665523, 0.08401358583936813, -3.249251641371727},
    {"ms 0-1", "", 0.0, 1.0, 1.0, 1.0, 5.739718509874451e-42, -8.951041233591756e-15},
    {"ms", "", 0.0, 1.0, 0.25, 0.11717848461460681, 1.099752116221106, 4.787351254120988},
    {"ms", "0-1", 0.0, 1.0, 0.25, 0.11717848461460681, 1.099752116221106, 4.787351254120988},
    {"sinusoidale modificata", "0.1-0.9", 5.0, 10.0, 0.1, 5.427167622749143, 6.059692190934773, 35.19719908777841},
    {"sinusoidale modificata", "0.1-0.9", 5.0, 10.0, 0.5, 9.999999999999998, 14.384576846513951, 0.0},
    {"sinusoidale modificata", "0.1-0.9", 5.0, 10.0, 0.9, 14.572832377250856, 6.059692190934779, -35.19719908777843},
    {"sinusoidale modificata", "0.1-0.9", 5.0, 10.0, 1.2, 5.0, NW, NW},
    // modified sine with constant velocity and the "mcv" laws
    {"sinusoidale mod. con vel costante", "50", 0.0, 1.0, 0.03, 0.000880800440776443, 0.08640874324847105, 5.485059242353571},
    {"sinusoidale mod. con vel costante", "50", 0.0, 1.0, 0.0625, 0.007240681330617014, 0.3188145432256774, 8.012683414842996},
    {"sinusoidale mod. con vel costante", "50", 0.0, 1.0, 0.125, 0.042462074518040835, 0.7970363580641939, 6.939187389736282},
    {"sinusoidale mod. con vel costante", "50", 0.0, 1.0, 0.25, 0.18118545677432207, 1.2752581729027113, 0.0},
    {"sinusoidale mod. con vel costante", "50", 0.0, 1.0, 0.5, 0.49999999999999994, 1.2752581729027113, 0.0},
    {"sinusoidale mod. con vel costante", "50", 0.0, 1.0, 0.75, 0.8188145432256778, 1.2752581729027113, 0.0},
    {"sinusoidale mod. con vel costante", "50", 0.0, 1.0, 0.95, 0.9961236412283438, 0.22029543131505783, -7.620514774696544},
    {"sinusoidale mod. con vel costante", "50", 0.0, 1.0, 1.0, 1.0, 0.0, -1.2974387956112916e-14},
    {"sinusoidale mod. con vel costante", "30", 0.0, 1.0, 0.25, 0.14804028015837886, 1.246285458838401, 3.62297679372275},
    {"sinusoidale mod. con vel costante", "50%", 0.0, 1.0, 0.2, 0.11880880752012109, 1.1925692766083333, 3.2590519541823877},
    {"sinusoidale mod. con vel costante", "", 0.0, 1.0, 0.25, 0.11717848461460681, 1.099752116221106, 4.787351254120988},
    {"sinusoidale mod. con vel costante", "abc", 0.0, 1.0, 0.25, 0.11717848461460681, 1.099752116221106, 4.787351254120988},
    {"mcv50", "", 0.0, 1.0, 0.125, 0.042462074518040835, 0.7970363580641939, 6.939187389736282},
    {"mcv70 0-1", "", 0.0, 1.0, 0.125, 0.06964437853562262, 1.0968146820709848, 4.114480766639009},
    {"mcv70 0-1", "", 0.0, 1.0, 0.5, 0.49999999999999994, 1.1487743603047273, 0.0},
    {"mcv70 0-1", "", 0.0, 1.0, 0.9, 0.9560946718230184, 0.947202751407928, -7.732694429552417},
    {"mcv70", "", 0.0, 1.0, 0.125, 0.06964437853562262, 1.0968146820709848, 4.114480766639009},
    {"mcv70", "0-1", 0.0, 1.0, 0.125, 0.06964437853562262, 1.0968146820709848, 4.114480766639009},
    {"mcv70", "0.05-0.75", 0.0, 1.0, 0.1, 0.07161979653360592, 0.9656477021086366, 3.0787410909598742},
    {"mcv70", "0.05-0.75", 0.0, 1.0, 0.9, 0.8967397409598707, 1.0326025904012937, 0.0},
    {"mcv70", "0.05-0.75", 0.0, 1.0, -0.5, 0.0, NW, NW},
    {"mcv90", "", 0.0, 1.0, 0.01, 0.0006353610884574138, 0.1805394614734416, 31.22633150767669},
    {"mcv90", "", 0.0, 1.0, 0.125, 0.10808125524709107, 1.0451166526744238, 0.0},
    {"mcv90", "", 0.0, 1.0, 0.97, 0.9894343540985232, 0.7857688178084395, -24.39990293002724},
    // seven-coefficient trapezoid
    {"7 coef.", ".125-.25-.125-0-.125-.25-.125", 0.0, 1.0, 0.25, 0.10448019396915938, 0.9999999999999997, 4.888123762813258},
    {"7 coef.", ".125-.25-.125-0-.125-.25-.125", 0.0, 1.0, 0.5, 0.4999999999999999, 2.0, 0.0},
    {"7 coef.", ".125-.25-.125-0-.125-.25-.125", 0.0, 1.0, 1.0, 1.0, 1.1479437019748901e-41, -7.915003101052424e-15},
    {"7 coef.", ".125-.25-.125-0-.125-.25-.9", 0.0, 1.0, 0.8, 0.939409651327324, 0.7555938118593372, -4.888123762813258},
    {"trapezoidale 7 coef.", "0.1-0.2-0.1-0.2-0.05-0.25", 0.0, 1.0, 0.05, 0.001638753022010087, 0.09630054367037176, 3.6519456147000615},
    {"trapezoidale 7 coef.", "0.1-0.2-0.1-0.2-0.05-0.25", 0.0, 1.0, 0.25, 0.11936829340091165, 1.103485274866953, 5.164631017357781},
    {"trapezoidale 7 coef.", "0.1-0.2-0.1-0.2-0.05-0.25", 0.0, 1.0, 0.35, 0.25521487022172923, 1.5942069043277562, 3.651945614700071},
    {"trapezoidale 7 coef.", "0.1-0.2-0.1-0.2-0.05-0.25", 0.0, 1.0, 0.5, 0.5071522343994385, 1.6905074479981286, 0.0},
    {"trapezoidale 7 coef.", "0.1-0.2-0.1-0.2-0.05-0.25", 0.0, 1.0, 0.62, 0.7098121773009783, 1.6607618482414803, -2.8760508752022234},
    {"trapezoidale 7 coef.", "0.1-0.2-0.1-0.2-0.05-0.25", 0.0, 1.0, 0.65, 0.7578985283970204, 1.5347574656408156, -4.893030003704754},
    {"trapezoidale 7 coef.", "0.1-0.2-0.1-0.2-0.05-0.25", 0.0, 1.0, 0.75, 0.8869091249425782, 1.0454544652703404, -4.893030003704754},
    {"trapezoidale 7 coef.", "0.1-0.2-0.1-0.2-0.05-0.25", 0.0, 1.0, 0.9, 0.9886807071914508, 0.3114999647146271, -4.893030003704754},
    {"trapezoidale 7 coef.", "0.1-0.2-0.1-0.2-0.05-0.25", 0.0, 1.0, 1.0, 1.0, 1.7219155529623352e-41, -7.922947439975699e-15},
    {"7 coef.", "0.1-0.2-0.1-0.2-0.05-0.25", 3.0, -2.0, 0.7, 1.3429597716511394, -2.5802119309111564, 9.786060007409509},
    {"7 coef.", "0.25-0.25-0-0-0.25-0.25", 0.0, 1.0, 0.5, 0.4179207758766376, 2.0, 0.0},
    {"7 coef.", "0.25-0.25-0-0-0.25-0.25", 0.0, 1.0, 0.9, 0.9755593811859337, 0.48881237628132584, -4.888123762813259},
    {"7 coef.", "0.25-0.25-0-0-0.25-0.25", 0.0, 1.0, 1.0, 1.0, -2.2958874039497803e-41, -4.888123762813259},
    {"7 coef.", "0.2-0.2-0-0.2-0.2-0.1", 0.0, 1.0, 0.4, 0.2870437655485335, 1.7170943760000066, 0.0},
    {"7 coef.", "0.2-0.2-0-0.2-0.2-0.1", 0.0, 1.0, 0.41, 0.3042147093085335, 1.7170943760000066, 0.0},
    // cubic-ramp family
    {"SMT-3", "", 0.0, 1.0, 0.1, 0.012141714285714287, 0.31451428571428575, 4.534857142857143},
    {"SMT-3", "", 0.0, 1.0, 0.25, 0.11071428571428571, 1.0, 4.571428571428571},
    {"SMT-3", "", 0.0, 1.0, 0.45, 0.40186514285714287, 1.8957714285714287, 3.5839999999999996},
    {"SMT-3", "", 0.0, 1.0, 0.5, 0.5, 2.0, 0.0},
    {"SMT-3", "", 0.0, 1.0, 0.75, 0.8892857142857142, 1.0, -4.571428571428571},
    {"SMT-3", "", 0.0, 1.0, 0.9, 0.9878582857142857, 0.31451428571428564, -4.534857142857143},
    {"SMT-3", "", 0.0, 1.0, 1.0, 1.0, -5.739718509874451e-42, 0.0},
    {"SMS-3", "", 0.0, 1.0, 0.125, 0.022727272727272728, 0.45454545454545453, 4.848484848484849},
    {"SMS-3", "", 0.0, 1.0, 0.25, 0.11728395061728394, 1.0549943883277217, 4.668911335578002},
    {"SMS-3", "", 0.0, 1.0, 0.7, 0.8242393714927048, 1.2814725028058362, -4.355735129068462},
    {"SMCV-3", "", 0.0, 1.0, 0.125, 0.04161688570290721, 0.748705694942254, 6.6268418956590995},
    {"SMCV-3", "", 0.0, 1.0, 0.5, 0.5, 1.2903225806451613, 0.0},
    {"SMCV-3", "", 0.0, 1.0, 0.9, 0.975003870967742, 0.5801290322580643, -6.826666666666667},
    {"SMCV-3", "", 0.0, 1.0, 1.0, 1.0, -5.739718509874451e-42, 0.0},
    {"global curve", ".125-.25-.125-0-.125-.25-.125", 0.0, 1.0, 0.5, 0.56875, 2.275, 0.0},
    {"global curve", ".125-.25-.125-0-.125-.25-.125", 0.0, 1.0, 1.0, 1.1375, -5.739718509874451e-42, 0.0},
    {"global curve", "0.1-0.2-0.1-0.2-0.05-0.25", 1.0, 2.0, 0.2, 1.1612, 1.82, 10.4},
    {"global curve", "0.1-0.2-0.1-0.2-0.05-0.25", 1.0, 2.0, 0.5, 2.092, 3.64, 0.0},
    {"global curve", "0.1-0.2-0.1-0.2-0.05-0.25", 1.0, 2.0, 0.95, 3.1373625000000005, 0.1462500000000016, -9.100000000000009},
    {"global curve", "0.1-0.2-0.1-0.2-0.05-0.25", 1.0, 2.0, 1.0, 3.1359000000000004, -0.12999999999999903, 0.0},
    // asymmetric curve
    {"SHP-5", "", 0.0, 1.0, 0.25, 0.14453125, 1.3125, 5.25},
    {"SHP-5", "", 0.0, 1.0, 0.5, 0.5698593128807149, 1.801515190165004, -1.49242404917498},
    {"SHP-5", "", 0.0, 1.0, 1.0, 1.0, 0.0, 0.0},
    {"SHP-5", "", 0.0, 1.0, 1.2, 1.0690003805830037, 1.1019177767004276, 12.375662034792558},
    {"curva asimmetrica", "", 2.0, -4.0, 0.5, -0.2794372515228594, -7.206060760660016, 5.96969619669992},
};

// The universal laws read the segment's width for their velocities.
struct CasoUniversale {
    // The law name and its parameter text, with the fields separated by "|": seven widths, then
    // the velocity at the start and the velocity at the end.
    const char* legge;
    const char* parametri;
    // xInizio and xFine are the segment bounds handed to the law. x is a fraction of that segment:
    // the 30..90 cases use 0, 0.3 and 1.
    double xInizio, xFine, s0, h, x;
    // The expected displacement, velocity and acceleration, compared within TOLLERANZA.
    double S, V, A;
};

const CasoUniversale CasiUniversali[] = {
    {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 0.0, 1.0, 0.0, 1.0, 0.0, 0.0, 0.1, 0.0},
    {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 0.0, 1.0, 0.0, 1.0, 0.125, 0.025694444444444443, 0.4166666666666667, 5.066666666666666},
    {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 0.0, 1.0, 0.0, 1.0, 0.25, 0.11736111111111111, 1.05, 5.066666666666666},
    {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 0.0, 1.0, 0.0, 1.0, 0.5, 0.525, 2.0, 0.0},
    {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 0.0, 1.0, 0.0, 1.0, 0.6, 0.7175333333333332, 1.776, -4.479999999999999},
    {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 0.0, 1.0, 0.0, 1.0, 0.75, 0.9229166666666667, 0.95, -5.6},
    {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 0.0, 1.0, 0.0, 1.0, 1.0, 1.0, -0.1, 0.0},
    {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 0.0, 1.0, 0.0, 1.0, 0.0, 0.0, 0.1, 0.0},
    {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 0.0, 1.0, 0.0, 1.0, 0.125, 0.029285227822831095, 0.46953530316592534, 4.6437175746725945},
    {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 0.0, 1.0, 0.0, 1.0, 0.25, 0.12425618427070141, 1.0499999999999996, 4.6437175746725945},
    {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 0.0, 1.0, 0.0, 1.0, 0.5, 0.5249999999999999, 2.0, 0.0},
    {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 0.0, 1.0, 0.0, 1.0, 0.6, 0.7150679827388098, 1.7177792155900382, -4.881326054934768},
    {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 0.0, 1.0, 0.0, 1.0, 0.75, 0.9152957963323826, 0.9500000000000003, -5.132529950953921},
    {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 0.0, 1.0, 0.0, 1.0, 1.0, 1.0, -0.1, -8.310753256105043e-15},
    {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 30.0, 90.0, 5.0, 30.0, 0.0, 5.0, 6.0, 0.0},
    {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 30.0, 90.0, 5.0, 30.0, 0.3, 11.13593941416225, 39.59896707979789, 131.97934159595795},
    {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 30.0, 90.0, 5.0, 30.0, 1.0, 35.0, -6.0, -2.6119510233472994e-13},
    {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 30.0, 90.0, 5.0, -30.0, 0.0, 5.0, 6.0, 0.0},
    {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 30.0, 90.0, 5.0, -30.0, 0.3, 1.5005184938016944, -35.065404208641866, -161.3080841728375},
    {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 30.0, 90.0, 5.0, -30.0, 1.0, -25.0, -6.0, 2.1370508372841542e-13},
    {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 30.0, 90.0, 5.0, 30.0, 0.0, 5.0, 6.0, 0.0},
    {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 30.0, 90.0, 5.0, 30.0, 0.3, 10.955, 40.199999999999996, 144.0},
    {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 30.0, 90.0, 5.0, 30.0, 1.0, 35.0, -6.0, 0.0},
    {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 30.0, 90.0, 5.0, -30.0, 0.0, 5.0, 6.0, 0.0},
    {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 30.0, 90.0, 5.0, -30.0, 0.3, 1.7216666666666671, -35.8, -176.0},
    {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 30.0, 90.0, 5.0, -30.0, 1.0, -25.0, -6.0, 0.0},
    {"Universale Melchiorri trig.", ".1|.1|.1|.1|.1|.1|9|0|0", 0.0, 1.0, 0.0, 1.0, 0.8, 0.9760043286711956, 0.3525235596308774, -3.3421329169207015},
    {"Universale Melchiorri poly.", "0|.3|.1|.2|.1|.2|.1|0|0", 0.0, 1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 4.580152671755725},
    {"Universale Melchiorri poly.", "0|.3|.1|.2|.1|.2|.1|0|0", 0.0, 1.0, 0.0, 1.0, 0.2, 0.0916030534351145, 0.916030534351145, 4.580152671755725},
};

// Adds nothing to LeggiTest; it only gives the tests below their own suite name.
class SetteIntervalliTest : public LeggiTest {};

// Some rows fix how parameter texts are read. For "mt", an empty text, "0-1", "+0-1" and "0" all
// give the same values. The stretch written "0.2-0.8", "+0.2-0.8", "'+0.2-0.8" or "0.8-0.2" gives
// the same four rows. For the constant-velocity law, an empty text and "abc" both give the
// modified sine's values at 0.25 (S 0.117178), and "mcv50" matches the text "50".
TEST_F(SetteIntervalliTest, DisplacementVelocityAcceleration) {
    // With the seven-coefficient law, the fourth width is a constant-velocity interval. Fields
    // "0.2-0.2-0-0.2-0.2-0.1" give V 1.71709 and A 0 at both 0.4 and 0.41, and S grows by
    // 0.01·1.71709 = 0.017171 between them. Fields "0.25-0.25-0-0-0.25-0.25" leave no final ramp,
    // so A is still -4.888 at x 1.
    VerificaCasi(CasiSetteIntervalli, TOLLERANZA);
    // Checked once after all rows, so no row of the table may show a message, including those that
    // leave outputs unwritten.
    EXPECT_TRUE(utente->messaggi.empty());
}

TEST_F(SetteIntervalliTest, UniversalLawsWithStartAndEndVelocity) {
    // Each case builds its own segment: only the bounds change from case to case, and the other
    // fields get the same values each time.
    for (const CasoUniversale& c : CasiUniversali) {
        SCOPED_TRACE(::testing::Message() << c.legge << " [" << c.parametri << "] " << c.xInizio << ".." << c.xFine
                                          << " h=" << c.h << " X=" << c.x);
        // A fresh segment per case, so no field set for one case carries over to the next.
        Cornice segmento;
        segmento.codiceCamma = 2;
        segmento.xInizio = c.xInizio;
        segmento.xFine = c.xFine;
        segmento.diametroRif = 100.0;
        const Risultato r = Valuta(c.legge, c.parametri, c.s0, c.h, c.x, segmento);
        EXPECT_TRUE(r.esito);
        EXPECT_TRUE(Vicino(c.S, r.S, TOLLERANZA)) << "S";
        EXPECT_TRUE(Vicino(c.V, r.V, TOLLERANZA)) << "V";
        EXPECT_TRUE(Vicino(c.A, r.A, TOLLERANZA)) << "A";
        // No formula pieces.
        VerificaRigheIntatte(r.tratti, 0);
    }
    EXPECT_TRUE(utente->messaggi.empty());
}

// Each law is evaluated with s0 1 and h 2 at a position outside its segment. S, V and A must keep
// the sentinel, while the call still reports success. The flag tells whether the law fills its
// seven piece rows anyway; "ms 0-1", "mcv70 0-1" and both universal laws write none.
TEST_F(SetteIntervalliTest, OutsideTheSegmentNothingIsWrittenButThePieces) {
    struct {
        const char* legge;
        const char* parametri;
        double x;
        bool pezzi;
    } const casi[] = {
        {"mt01", "", 1.5, true},
        {"mezza trapezoidale", "", 2.5, true},
        {"ms 0-1", "", -0.3, false},
        {"sinusoidale mod. con vel costante", "50", -1.0, true},
        {"mcv50", "", 1.01, true},
        {"mcv70 0-1", "", 1.01, false},
        {"mcv90", "", -0.01, true},
        {"7 coef.", "0.1-0.2-0.1-0.2-0.05-0.25", -0.2, true},
        {"SMT-3", "", 2.0, true},
        {"global curve", ".125-.25-.125-0-.125-.25-.125", 1.2, true},
        {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", -0.01, false},
        {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 1.01, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.legge << " X=" << c.x);
        // The overload without a segment is used here, so the position alone decides that x is
        // outside.
        const Risultato r = Valuta(c.legge, c.parametri, 1.0, 2.0, c.x);
        EXPECT_TRUE(r.esito);
        EXPECT_EQ(r.S, Sentinella);
        EXPECT_EQ(r.V, Sentinella);
        EXPECT_EQ(r.A, Sentinella);
        // Rows 0 to 6 must be all written or all empty, as the flag says; a law that wrote only
        // some of its pieces fails here.
        for (int riga = 0; riga < 7; ++riga) EXPECT_EQ(r.tratti[riga].Formula.empty(), !c.pezzi) << "row " << riga;
        VerificaRigheIntatte(r.tratti, c.pezzi ? 7 : 0);
    }
}

// Fractions that add up to more than 1: the law's own message, False, nothing written.
TEST_F(SetteIntervalliTest, FractionsAddingUpToMoreThanOneAreRefused) {
    // The law, a parameter text whose widths exceed 1, and the exact refusal text expected. For
    // the polynomial universal law, six widths of .2 are refused even though a seventh of -.2
    // brings the seven to 1.0.
    struct {
        const char* legge;
        const char* parametri;
        const char* messaggio;
    } const casi[] = {
        {"7 coef.", "0.1-0.2-0.3-0.1-0.2-0.1", "Coefficienti della legge a 7 tratti errati."},  // 1.0000000000000002
        {"trapezoidale 7 coef.", ".2-.2-.2-.2-.2-.2-0", "Coefficienti della legge a 7 tratti errati."},
        {"global curve", "0.5-0.5-0.5-0-0-0", "Coefficienti della legge polinomiale a 7 tratti errati."},
        {"Universale Melchiorri trig.", ".2|.2|.2|.2|.2|.2|0|0|0", "Coefficienti della legge errati."},
        {"Universale Melchiorri poly.", ".2|.2|.2|.2|.2|.2|-.2|0.1|0.1", "Coefficienti della legge errati."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.legge << " [" << c.parametri << "]");
        // Cleared for each case, so the size check below counts only the message of this call.
        utente->messaggi.clear();
        const Risultato r = Valuta(c.legge, c.parametri, 1.0, 2.0, 0.5);
        EXPECT_FALSE(r.esito);
        // A refusal must leave S, V, A and the piece rows as the caller preset them.
        VerificaNienteScritto(r);
        // An ASSERT ends the whole test body on failure, so the cases after one that shows no
        // message, or several, are not run.
        ASSERT_EQ(utente->messaggi.size(), 1u);
        EXPECT_EQ(utente->messaggi[0].testo, c.messaggio);
        // The refusal is a critical message box with only an OK button, under the application's
        // title.
        EXPECT_EQ(utente->messaggi[0].stile, ui::vbOKOnly | ui::vbCritical);
        EXPECT_EQ(utente->messaggi[0].titolo, ui::TitoloApplicazione);
    }
}

// Unusable data that the laws do not check end in the common error report: the
// call returns True, the outputs not yet written keep the caller's values, and
// no infinity or NaN comes back. Error 6 (0/0) is never shown.
TEST_F(SetteIntervalliTest, UnusableDataEndInTheErrorReport) {
    // h and x vary per case; S is what the call must leave in S, and pezzi says whether row 0 got
    // a formula text before the law stopped.
    struct {
        const char* legge;
        const char* parametri;
        double h, x;
        int errore;
        double S;      // NW: not written
        bool pezzi;    // pieces written before the error
    } const casi[] = {
        {"7 coef.", "", 1.0, 0.5, 5, NW, false},                          // no "-": negative length
        {"7 coef.", "0.1-0.2-0.1-0.2-0.05", 1.0, 0.5, 5, NW, false},      // five "-"
        {"7 coef.", "0-0-0-0.5-0.25-0.25", 1.0, 0.5, 11, NW, false},      // no first pulse
        {"7 coef.", "a-b-c-d-e-f", 1.0, 0.5, 11, NW, false},              // every field reads 0
        {"global curve", "", 1.0, 0.5, 5, NW, false},
        {"global curve", "0.1-0.3-0-0.2-0.2-0.1", 1.0, 0.5, 11, NW, false},  // no ramp down
        {"global curve", "0-0.3-0.2-0-0.2-0.2", 1.0, 0.5, 6, NW, false},     // no ramp up: 0/0
        {"Universale Melchiorri poly.", ".125|.25|.125|0|.125", 1.0, 0.5, 5, NW, false},
        {"Universale Melchiorri poly.", ".125|.25|.125|0|.125|.25|.125|0.1", 1.0, 0.5, 5, NW, false},
        // Without the two velocity fields (mended: they were read from the first two widths).
        {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125", 1.0, 0.5, 5, NW, false},
        {"Universale Melchiorri trig.", "0|0|0|.5|.25|.25|0|0|0", 1.0, 0.5, 11, NW, false},  // no first pulse
        {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1", 0.0, 0.5, 11, NW, false},
        {"SHP-5", "", 1.0, -0.1, 5, NW, false},
        {"sinusoidale mod. con vel costante", "100", 1.0, 0.5, 11, NW, false},
        // Beyond 0..100 percent the bounds fall out of order: refused the same way.
        {"sinusoidale mod. con vel costante", "150", 1.0, 0.5, 5, NW, false},
        {"sinusoidale mod. con vel costante", "-20", 1.0, 0.5, 5, NW, false},
        // A stretch writes S from the base curve first, "mt" also the base law's pieces.
        {"mt", "0,2-0,8", 2.0, 0.3, 11, 1.321180697345352, true},
        {"mt", "0.5", 2.0, 0.3, 5, 1.321180697345352, true},
        {"ms", "0,2-0,8", 1.0, 0.25, 11, 1.11717848461460681, false},
        {"mcv70", "0.5", 1.0, 0.125, 5, 1.06964437853562262, false},
    };
    // Every case still returns True: the law hands the unusable data to the common error report
    // instead of refusing it.
    for (const auto& c : casi) {
        SCOPED_TRACE(::testing::Message() << c.legge << " [" << c.parametri << "] h=" << c.h << " X=" << c.x);
        utente->messaggi.clear();
        // Cleared before each call, so an error code left by an earlier case cannot be taken for
        // this one's.
        ModWin32::UltimoErrore = 0;
        // s0 is 1 in every case, so a written S is 1 plus h times the base curve. For "mt" at 0.3
        // with h 2 that is 1.32118, the unstretched value from the main table; for "ms" at 0.25 it
        // is 1 + 0.117178.
        const Risultato r = Valuta(c.legge, c.parametri, 1.0, c.h, c.x);
        EXPECT_TRUE(r.esito);
        // Where S is NW, the sentinel must still be there. A comma-decimal stretch ("0,2-0,8")
        // ends in error 11 and a single bound ("0.5") in error 5, both after S was written.
        EXPECT_TRUE(Vicino(c.S, r.S)) << "S";
        EXPECT_EQ(r.V, Sentinella);
        EXPECT_EQ(r.A, Sentinella);
        // Only row 0 is checked: for "mt" the base law's pieces are already in the table when the
        // bounds fail, while "ms" and "mcv70" write none.
        EXPECT_EQ(r.tratti[0].Formula.empty(), !c.pezzi);
        // Error 6 is the 0/0 case, here the global curve with no ramp up: it reaches no message,
        // so the list must stay empty instead of holding the report.
        if (c.errore == 6) {
            EXPECT_TRUE(utente->messaggi.empty());
        } else {
            // Every other code must have gone through the common report with this number.
            VerificaErroreRiportato(c.errore);
        }
    }
}

TEST_F(SetteIntervalliTest, NamesInTheEnglishInterface) {
    // Language 2 makes Valuta accept the English law names.
    ModLingua::LinguaCorrente = 2;
    const Risultato mt = Valuta("modified trapezoidal", "", 0.0, 1.0, 0.25);
    EXPECT_TRUE(mt.esito);
    // The same S as the "mt01" row at 0.25, so the English name reaches the same law.
    EXPECT_TRUE(Vicino(0.10448019396915938, mt.S, TOLLERANZA));
    const Risultato svc = Valuta("modified sine with constant velocity", "50", 0.0, 1.0, 0.125);
    EXPECT_TRUE(svc.esito);
    // The same S as the constant-velocity row with "50" at 0.125.
    EXPECT_TRUE(Vicino(0.042462074518040835, svc.S, TOLLERANZA));
    // The refusal text has no translation and is shown as written.
    const Risultato sette = Valuta("trapezoidal by 7 factor", "0.1-0.2-0.3-0.1-0.2-0.1", 0.0, 1.0, 0.5);
    // The sum check still refuses, whatever the language.
    EXPECT_FALSE(sette.esito);
    ASSERT_EQ(utente->messaggi.size(), 1u);
    EXPECT_EQ(utente->messaggi[0].testo, "Coefficienti della legge a 7 tratti errati.");
}

// ---- the two piece writers

struct RigaAttesa {
    // riga is the table row, testo the exact formula text, and inizio and fine the interval bounds
    // the row must carry.
    int riga;
    const char* testo;
    double inizio, fine;
};

// Calls the two piece writers directly with made-up bounds, velocities, displacements and peak
// acceleration, so each number in a text can be traced to the argument it came from.
class TrattiSetteIntervalliTest : public ::testing::Test {
protected:
    // Distinct values everywhere, so that a value in the wrong place shows; the
    // fourth interval has no width, V5 and S6 are negative and V6 needs an exponent.
    const double X[8] = {0.0, 0.1, 0.25, 0.375, 0.375, 0.625, 0.8, 1.0};
    // Only V[1..6] and S[1..6] reach the writers; index 0 pads the arrays so that V[i] and S[i] go
    // with bound X[i]. Row 1 starts at X[1] 0.1 with V 0.3 and S 0.01, and row 2 starts at X[2]
    // 0.25 with V 1.2 and S 0.2.
    const double V[7] = {0.0, 0.3, 1.2, 1.5, 1.25, -0.5, 0.000001};
    const double S[7] = {0.0, 0.01, 0.2, 0.4, 0.45, 0.75, -0.5};
    // K appears in every ramp and parabola text, and in row 5 with a minus sign.
    const double K = 4.0;
    // Prepared by Predisponi in SetUp before every test, then filled by the writer under test.
    ModLeggi::TabellaTratti t;

    void SetUp() override {
        t.Predisponi();
        // Row 7 lies beyond the seven rows the writers fill; the preset text there lets Verifica
        // see whether a writer touched it.
        t[7] = {"riga 7", 0.3, 0.7};
    }
    // Checks each expected row's text and bounds, then that row 7 is still as SetUp left it.
    void Verifica(const RigaAttesa (&righe)[7]) {
        for (const RigaAttesa& r : righe) VerificaTratto(t, r.riga, r.testo, r.inizio, r.fine);
        VerificaTratto(t, 7, "riga 7", 0.3, 0.7);
    }
};

// Rows 0, 2, 4 and 6 are quarter-sine ramps, rows 1 and 5 parabolas with acceleration K and -K,
// and row 3 a straight line. Bounds are copied from X, so row 3 has zero width. V[6] 0.000001 is
// printed as 1E-06.
TEST_F(TrattiSetteIntervalliTest, QuarterSineRamps) {
    ModLeggi::TrattiSetteIntervalliTrig(t, X[0], X[1], X[2], X[3], X[4], X[5], X[6], X[7], V[1], V[2], V[3], V[4], V[5],
                                        V[6], K, S[1], S[2], S[3], S[4], S[5], S[6]);
    const RigaAttesa righe[7] = {
        {0, "(2*(0.1)/pi*(4)*(x-2*(0.1)/pi*SIN(pi*x/2/(0.1))))", 0.0, 0.1},
        {1, "((4)/2*(x-(0.1))^2+(0.3)*(x-(0.1))+(0.01))", 0.1, 0.25},
        {2, "(((2/pi*((0.375)-(0.25)))^2)*((4)*(1-COS(pi*(x-(0.25))/2/((0.375)-(0.25)))))+(1.2)*(x-(0.25))+(0.2))",
         0.25, 0.375},
        {3, "((1.5)*(x-(0.375))+(0.4))", 0.375, 0.375},
        {4,
         "(2/pi*((0.625)-(0.375))*(4)*(2/pi*((0.625)-(0.375))*SIN(pi*(x-(0.375))/2/((0.625)-(0.375)))-(x-(0.375)))"
         "+(1.25)*(x-(0.375))+(0.45))",
         0.375, 0.625},
        {5, "(-(4)/2*(x-(0.625))^2+(-0.5)*(x-(0.625))+(0.75))", 0.625, 0.8},
        {6, "(((2/pi*(1-(0.8)))^2)*(4)*(COS(pi*(x-(0.8))/2/(1-(0.8)))-1)+(1E-06)*(x-(0.8))+(-0.5))", 0.8, 1.0},
    };
    // Row 7 is checked too, so a writer that wrote an eighth row fails here.
    Verifica(righe);

    // Moving only X[1] changes every place x1 appears in row 0: three times, all as the first
    // ramp's width.
    const double x1 = 0.125;
    ModLeggi::TrattiSetteIntervalliTrig(t, X[0], x1, X[2], X[3], X[4], X[5], X[6], X[7], V[1], V[2], V[3], V[4], V[5],
                                        V[6], K, S[1], S[2], S[3], S[4], S[5], S[6]);
    EXPECT_EQ(t[0].Formula, "(2*(0.125)/pi*(4)*(x-2*(0.125)/pi*SIN(pi*x/2/(0.125))))");
}

// Rows 1, 3 and 5 are the same texts as the quarter-sine writer's; only the four ramps differ,
// written with fifth powers. Rows 0 and 6 write K bare in front and have no outer bracket of their
// own.
TEST_F(TrattiSetteIntervalliTest, CubicRamps) {
    ModLeggi::TrattiSetteIntervalliPoly(t, X[0], X[1], X[2], X[3], X[4], X[5], X[6], X[7], V[1], V[2], V[3], V[4], V[5],
                                        V[6], K, S[1], S[2], S[3], S[4], S[5], S[6]);
    const RigaAttesa righe[7] = {
        {0, "4/(20*(0.1)^3)*((x-(0.1))^5+(0.1)^5-5*(0.1)^4*x)+(4)/2*x^2", 0.0, 0.1},
        {1, "((4)/2*(x-(0.1))^2+(0.3)*(x-(0.1))+(0.01))", 0.1, 0.25},
        {2, "(-(4)/20/(0.125)^3*(x-(0.25))^5+(4)/2*(x-(0.25))^2+(1.2)*(x-(0.25))+(0.2))", 0.25, 0.375},
        {3, "((1.5)*(x-(0.375))+(0.4))", 0.375, 0.375},
        {4,
         "(-(4)/20/(0.25)^3*(x-(0.375))^5+(4)/4/(0.25)^2*(x-(0.375))^4-(4)/2/(0.25)*(x-(0.375))^3+(1.25)*(x-(0.375))"
         "+(0.45))",
         0.375, 0.625},
        {5, "(-(4)/2*(x-(0.625))^2+(-0.5)*(x-(0.625))+(0.75))", 0.625, 0.8},
        {6, "4*(x-(0.8))^5/(20*(1-(0.8))^3)-(4)/2*(x-(0.8))^2+(1E-06)*(x-(0.8))+(-0.5)", 0.8, 1.0},
    };
    Verifica(righe);

    // A width is computed first and written as one number: 0.3 - 0.1 is 0.19999999999999998.
    const double x2 = 0.1, x3 = 0.3;
    ModLeggi::TrattiSetteIntervalliPoly(t, X[0], X[1], x2, x3, X[4], X[5], X[6], X[7], V[1], V[2], V[3], V[4], V[5],
                                        V[6], K, S[1], S[2], S[3], S[4], S[5], S[6]);
    // The start of row 2 is x2 itself, printed as 0.1, while its width is the computed difference
    // printed as 0.2.
    EXPECT_EQ(t[2].Formula, "(-(4)/20/(0.2)^3*(x-(0.1))^5+(4)/2*(x-(0.1))^2+(1.2)*(x-(0.1))+(0.2))");
}

// ---- the pieces of the laws

// A text with its numbers taken out ("#" in their place), and the numbers.
struct TestoScomposto {
    std::string forma;
    std::vector<double> numeri;
};

// Splits a formula so that shape and numbers can be compared apart. Each run of digits and dots
// becomes one number, with a "#" left in the shape; every other character, including signs,
// letters and brackets, is copied. For example, "(1E-06)*(x-(0.8))" gives the shape "(#)*(x-(#))"
// and the numbers 1e-06 and 0.8. A minus stays in the shape, so "-0.5" gives "-#" and 0.5.
TestoScomposto Scomponi(const std::string& testo) {
    TestoScomposto t;
    std::size_t i = 0;
    while (i < testo.size()) {
        // A dot is not a digit, so a dot before the first digit stays in the shape.
        if (!std::isdigit(static_cast<unsigned char>(testo[i]))) {
            t.forma += testo[i++];
            continue;
        }
        // Digits, an optional decimal part and an optional exponent "E-05".
        const std::size_t inizio = i;
        while (i < testo.size() && (std::isdigit(static_cast<unsigned char>(testo[i])) || testo[i] == '.')) ++i;
        // An E counts as an exponent only when a sign follows it, as in 1E-06; otherwise the E
        // stays in the shape.
        if (i + 1 < testo.size() && testo[i] == 'E' && (testo[i + 1] == '-' || testo[i + 1] == '+')) {
            i += 2;
            while (i < testo.size() && std::isdigit(static_cast<unsigned char>(testo[i]))) ++i;
        }
        // stod reads the whole run; a run such as "1.2.3" would be read only up to its second dot,
        // with the rest dropped.
        t.numeri.push_back(std::stod(testo.substr(inizio, i - inizio)));
        t.forma += '#';
    }
    return t;
}

// A law with its parameter text and the seven rows its pieces must produce.
struct PezziAttesi {
    const char* legge;
    const char* parametri;
    RigaAttesa righe[7];
};

// The texts are those of the 0..1 law, whatever s0 and h the call gets. Bounds are sums of widths,
// hence 0.30000000000000004 for 0.1 + 0.2, while the text prints 0.3. In the constant-velocity and
// SMCV-3 entries, rows 1 and 5 have zero width.
const PezziAttesi PezziDelleLeggi[] = {
    {"mt01", "", {
        {0, "(2*(0.125)/pi*(4.88812376281326)*(x-2*(0.125)/pi*SIN(pi*x/2/(0.125))))", 0.0, 0.125},
        {1, "((4.88812376281326)/2*(x-(0.125))^2+(0.388984529648342)*(x-(0.125))+(0.017668660866138))", 0.125, 0.375},
        {2, "(((2/pi*((0.5)-(0.375)))^2)*((4.88812376281326)*(1-COS(pi*(x-(0.375))/2/((0.5)-(0.375)))))+(1.61101547035166)*(x-(0.375))+(0.267668660866138))", 0.375, 0.5},
        {3, "((2)*(x-(0.5))+(0.5))", 0.5, 0.5},
        {4, "(2/pi*((0.625)-(0.5))*(4.88812376281326)*(2/pi*((0.625)-(0.5))*SIN(pi*(x-(0.5))/2/((0.625)-(0.5)))-(x-(0.5)))+(2)*(x-(0.5))+(0.5))", 0.5, 0.625},
        {5, "(-(4.88812376281326)/2*(x-(0.625))^2+(1.61101547035166)*(x-(0.625))+(0.732331339133862))", 0.625, 0.875},
        {6, "(((2/pi*(1-(0.875)))^2)*(4.88812376281326)*(COS(pi*(x-(0.875))/2/(1-(0.875)))-1)+(0.388984529648343)*(x-(0.875))+(0.982331339133862))", 0.875, 1.0},
    }},
    {"7 coef.", "0.1-0.2-0.1-0.2-0.05-0.25", {
        {0, "(2*(0.1)/pi*(5.16463101735778)*(x-2*(0.1)/pi*SIN(pi*x/2/(0.1))))", 0.0, 0.1},
        {1, "((5.16463101735778)/2*(x-(0.1))^2+(0.328790622263286)*(x-(0.1))+(0.0119476011161437))", 0.1, 0.30000000000000004},
        {2, "(((2/pi*((0.4)-(0.3)))^2)*((5.16463101735778)*(1-COS(pi*(x-(0.3))/2/((0.4)-(0.3)))))+(1.36171682573484)*(x-(0.3))+(0.180998345915957))", 0.30000000000000004, 0.4},
        {3, "((1.69050744799813)*(x-(0.4))+(0.338101489599626))", 0.4, 0.6000000000000001},
        {4, "(2/pi*((0.65)-(0.6))*(4.89303000370475)*(2/pi*((0.65)-(0.6))*SIN(pi*(x-(0.6))/2/((0.65)-(0.6)))-(x-(0.6)))+(1.69050744799813)*(x-(0.6))+(0.676202979199251))", 0.6000000000000001, 0.6500000000000001},
        {5, "(-(4.89303000370475)/2*(x-(0.65))^2+(1.53475746564082)*(x-(0.65))+(0.757898528397021))", 0.6500000000000001, 0.9000000000000001},
        {6, "(((2/pi*(1-(0.9)))^2)*(4.89303000370475)*(COS(pi*(x-(0.9))/2/(1-(0.9)))-1)+(0.311499964714627)*(x-(0.9))+(0.988680707191451))", 0.9000000000000001, 1.0},
    }},
    {"sinusoidale mod. con vel costante", "50", {
        {0, "(2*(0.0625)/pi*(8.012683414843)*(x-2*(0.0625)/pi*SIN(pi*x/2/(0.0625))))", 0.0, 0.0625},
        {1, "((8.012683414843)/2*(x-(0.0625))^2+(0.318814543225677)*(x-(0.0625))+(0.00724068133061701))", 0.0625, 0.0625},
        {2, "(((2/pi*((0.25)-(0.0625)))^2)*((8.012683414843)*(1-COS(pi*(x-(0.0625))/2/((0.25)-(0.0625)))))+(0.318814543225677)*(x-(0.0625))+(0.00724068133061701))", 0.0625, 0.25},
        {3, "((1.27525817290271)*(x-(0.25))+(0.181185456774322))", 0.25, 0.75},
        {4, "(2/pi*((0.9375)-(0.75))*(8.012683414843)*(2/pi*((0.9375)-(0.75))*SIN(pi*(x-(0.75))/2/((0.9375)-(0.75)))-(x-(0.75)))+(1.27525817290271)*(x-(0.75))+(0.818814543225678))", 0.75, 0.9375},
        {5, "(-(8.012683414843)/2*(x-(0.9375))^2+(0.318814543225678)*(x-(0.9375))+(0.992759318669383))", 0.9375, 0.9375},
        {6, "(((2/pi*(1-(0.9375)))^2)*(8.012683414843)*(COS(pi*(x-(0.9375))/2/(1-(0.9375)))-1)+(0.318814543225678)*(x-(0.9375))+(0.992759318669383))", 0.9375, 1.0},
    }},
    {"SMT-3", "", {
        {0, "4.57142857142857/(20*(0.125)^3)*((x-(0.125))^5+(0.125)^5-5*(0.125)^4*x)+(4.57142857142857)/2*x^2", 0.0, 0.125},
        {1, "((4.57142857142857)/2*(x-(0.125))^2+(0.428571428571429)*(x-(0.125))+(0.0214285714285714))", 0.125, 0.375},
        {2, "(-(4.57142857142857)/20/(0.125)^3*(x-(0.375))^5+(4.57142857142857)/2*(x-(0.375))^2+(1.57142857142857)*(x-(0.375))+(0.271428571428571))", 0.375, 0.5},
        {3, "((2)*(x-(0.5))+(0.5))", 0.5, 0.5},
        {4, "(-(4.57142857142857)/20/(0.125)^3*(x-(0.5))^5+(4.57142857142857)/4/(0.125)^2*(x-(0.5))^4-(4.57142857142857)/2/(0.125)*(x-(0.5))^3+(2)*(x-(0.5))+(0.5))", 0.5, 0.625},
        {5, "(-(4.57142857142857)/2*(x-(0.625))^2+(1.57142857142857)*(x-(0.625))+(0.728571428571429))", 0.625, 0.875},
        {6, "4.57142857142857*(x-(0.875))^5/(20*(1-(0.875))^3)-(4.57142857142857)/2*(x-(0.875))^2+(0.428571428571429)*(x-(0.875))+(0.978571428571429)", 0.875, 1.0},
    }},
    {"SMCV-3", "", {
        {0, "6.88172043010753/(20*(0.0625)^3)*((x-(0.0625))^5+(0.0625)^5-5*(0.0625)^4*x)+(6.88172043010753)/2*x^2", 0.0, 0.0625},
        {1, "((6.88172043010753)/2*(x-(0.0625))^2+(0.32258064516129)*(x-(0.0625))+(0.00806451612903226))", 0.0625, 0.0625},
        {2, "(-(6.88172043010753)/20/(0.1875)^3*(x-(0.0625))^5+(6.88172043010753)/2*(x-(0.0625))^2+(0.32258064516129)*(x-(0.0625))+(0.00806451612903226))", 0.0625, 0.25},
        {3, "((1.29032258064516)*(x-(0.25))+(0.17741935483871))", 0.25, 0.75},
        {4, "(-(6.88172043010753)/20/(0.1875)^3*(x-(0.75))^5+(6.88172043010753)/4/(0.1875)^2*(x-(0.75))^4-(6.88172043010753)/2/(0.1875)*(x-(0.75))^3+(1.29032258064516)*(x-(0.75))+(0.82258064516129))", 0.75, 0.9375},
        {5, "(-(6.88172043010753)/2*(x-(0.9375))^2+(0.32258064516129)*(x-(0.9375))+(0.991935483870968))", 0.9375, 0.9375},
        {6, "6.88172043010753*(x-(0.9375))^5/(20*(1-(0.9375))^3)-(6.88172043010753)/2*(x-(0.9375))^2+(0.32258064516129)*(x-(0.9375))+(0.991935483870968)", 0.9375, 1.0},
    }},
    {"global curve", "0.1-0.2-0.1-0.2-0.05-0.25", {
        {0, "5.2/(20*(0.1)^3)*((x-(0.1))^5+(0.1)^5-5*(0.1)^4*x)+(5.2)/2*x^2", 0.0, 0.1},
        {1, "((5.2)/2*(x-(0.1))^2+(0.39)*(x-(0.1))+(0.0156))", 0.1, 0.30000000000000004},
        {2, "(-(5.2)/20/(0.1)^3*(x-(0.3))^5+(5.2)/2*(x-(0.3))^2+(1.43)*(x-(0.3))+(0.1976))", 0.30000000000000004, 0.4},
        {3, "((1.82)*(x-(0.4))+(0.364))", 0.4, 0.6000000000000001},
        {4, "(-(5.2)/20/(0.05)^3*(x-(0.6))^5+(5.2)/4/(0.05)^2*(x-(0.6))^4-(5.2)/2/(0.05)*(x-(0.6))^3+(1.82)*(x-(0.6))+(0.728))", 0.6000000000000001, 0.6500000000000001},
        {5, "(-(5.2)/2*(x-(0.65))^2+(1.625)*(x-(0.65))+(0.8151))", 0.6500000000000001, 0.9000000000000001},
        {6, "5.2*(x-(0.9))^5/(20*(1-(0.9))^3)-(5.2)/2*(x-(0.9))^2+(0.325)*(x-(0.9))+(1.05885)", 0.9000000000000001, 1.0},
    }},
};

// The texts of the pieces as the script writes them from the law's values; the
// numbers (at most 15 digits) are compared within a tolerance, because the
// script's last digit may differ from the law's own doubles.
TEST_F(SetteIntervalliTest, PieceTextsOfTheLaws) {
    for (const PezziAttesi& p : PezziDelleLeggi) {
        // s0 3 and h -2 at x 0.4, yet mt01's row 3 must read "((2)*(x-(0.5))+(0.5))". Those are
        // the normalized V 2 and S 0.5 at the middle, so the pieces do not follow s0 or h.
        const Risultato r = Valuta(p.legge, p.parametri, 3.0, -2.0, 0.4);
        ASSERT_TRUE(r.esito) << p.legge;
        for (const RigaAttesa& atteso : p.righe) {
            SCOPED_TRACE(::testing::Message() << p.legge << " [" << p.parametri << "] row " << atteso.riga);
            // Both texts are split the same way, so the shapes must match character for character
            // and the numbers pair up in order.
            const TestoScomposto a = Scomponi(atteso.testo), o = Scomponi(r.tratti[atteso.riga].Formula);
            EXPECT_EQ(o.forma, a.forma);
            // An ASSERT ends the whole test if the counts differ, since the pairing below would
            // then be meaningless.
            ASSERT_EQ(o.numeri.size(), a.numeri.size());
            for (std::size_t i = 0; i < a.numeri.size(); ++i)
                EXPECT_NEAR(o.numeri[i], a.numeri[i], 1e-13 * std::max(1.0, std::fabs(a.numeri[i]))) << "number " << i;
            // The bounds are doubles built by adding widths, so they are matched to within a few
            // units in the last place rather than digit by digit.
            EXPECT_DOUBLE_EQ(r.tratti[atteso.riga].Inizio, atteso.inizio);
            EXPECT_DOUBLE_EQ(r.tratti[atteso.riga].Fine, atteso.fine);
        }
        // All seven rows must be written, and nothing beyond them.
        VerificaRigheIntatte(r.tratti, 7);
    }
}

// Laws that hand back no equation form leave the table as the caller preset it.
TEST_F(SetteIntervalliTest, LawsWithoutPieces) {
    // Laws, with their parameter texts, that give values but never fill a piece row.
    const char* const leggi[][2] = {
        {"trapezoidale modificata 2", ""}, {"ms", ""},        {"ms", "0.2-0.8"}, {"ms 0-1", ""},
        {"mcv70", ""},                     {"mcv70 0-1", ""}, {"Universale Melchiorri trig.", ".125|.25|.125|0|.125|.25|.125|0.1|-0.1"},
    };
    for (const auto& l : leggi) {
        // x 0.3 lies inside every segment here, so the table stays as preset even for a position
        // the laws can evaluate.
        const Risultato r = Valuta(l[0], l[1], 0.0, 1.0, 0.3);
        EXPECT_TRUE(r.esito) << l[0];
        VerificaRigheIntatte(r.tratti, 0);
    }
    // The asymmetric curve writes one row: the whole displacement as one polynomial over 0..1. At
    // x 0.25 it gives 0.4375 − 0.375 + 0.08203 = 0.14453, the SHP-5 value in the main table. SHP-5
    // is also evaluated at x 1.2, outside its segment, while x -0.1 ends in error 5.
    const Risultato shp = Valuta("curva asimmetrica", "", 0.0, 1.0, 0.3);
    VerificaTratto(shp.tratti, 0, "28*x^3-48*x^3.5+21*x^4", 0.0, 1.0);
    VerificaRigheIntatte(shp.tratti, 1);
}

// ---- the pieces drawn: each piece at points of its interval gives the law's S

// A small reader of the piece texts as a CAD equation editor reads them: numbers
// (with an exponent "E-05"), x, pi, SIN, COS (either case), + - * / ^ and
// brackets; a sign binds less than "^". (The system's Evaluator reads pi only
// as the function PI(0), so it cannot read these texts.)
class LettorePezzo {
public:
    // Keeps a reference to the text and the value that x stands for; i_ is the reading position.
    LettorePezzo(const std::string& testo, double x) : t_(testo), x_(x) {}
    // Evaluates the whole text and fails the test if anything is left unread, such as a stray
    // bracket or an unknown name.
    double Valore() {
        const double v = Somma();
        EXPECT_EQ(i_, t_.size()) << "text left over in " << t_;
        return v;
    }

private:
    // Lowest level, read left to right: "1-2-3" is (1-2)-3 = -4.
    double Somma() {
        double v = Prodotto();
        while (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) {
            const char op = t_[i_++];
            const double w = Prodotto();
            v = op == '+' ? v + w : v - w;
        }
        return v;
    }
    // Read left to right, so "(4)/2*x^2" is ((4)/2)·x², the form every parabola row uses.
    double Prodotto() {
        double v = Segno();
        while (i_ < t_.size() && (t_[i_] == '*' || t_[i_] == '/')) {
            const char op = t_[i_++];
            const double w = Segno();
            v = op == '*' ? v * w : v / w;
        }
        return v;
    }
    // A leading sign covers a whole power. In "-(4)/2*(x-(0.625))^2" the minus takes only (4),
    // then the division and product follow in Prodotto.
    double Segno() {
        if (i_ < t_.size() && t_[i_] == '-') {
            ++i_;
            return -Segno();
        }
        if (i_ < t_.size() && t_[i_] == '+') ++i_;
        return Potenza();
    }
    // The exponent is read through Segno, so "^-1" is accepted and "2^3^2" is 2^9.
    double Potenza() {
        const double base = Primario();
        if (i_ < t_.size() && t_[i_] == '^') {
            ++i_;
            return std::pow(base, Segno());
        }
        return base;
    }
    // Case-insensitive match of an uppercase name at the current position; the position moves only
    // on a match, so a failed try leaves the text as it was.
    bool Nome(const char* nome) {
        const std::size_t n = std::strlen(nome);
        // Fewer characters are left than the name has.
        if (t_.size() - i_ < n) return false;
        for (std::size_t k = 0; k < n; ++k)
            if (std::toupper(static_cast<unsigned char>(t_[i_ + k])) != nome[k]) return false;
        i_ += n;
        return true;
    }
    // SIN and COS take one Primario, so their argument must be in brackets or be a single number,
    // x or pi.
    double Primario() {
        if (i_ < t_.size() && t_[i_] == '(') {
            ++i_;
            const double v = Somma();
            if (i_ < t_.size() && t_[i_] == ')') {
                ++i_;
            } else {
                ADD_FAILURE() << "missing \")\" in " << t_;
            }
            return v;
        }
        if (Nome("SIN")) return std::sin(Primario());
        if (Nome("COS")) return std::cos(Primario());
        if (Nome("PI")) return M_PI;
        // Only a lowercase x stands for the position.
        if (i_ < t_.size() && t_[i_] == 'x') {
            ++i_;
            return x_;
        }
        // Otherwise a number, read by stod, which takes the longest number it can, exponent
        // included. With no number here, stod throws std::invalid_argument, which GoogleTest
        // reports as a failure of the test.
        std::size_t letti = 0;
        const double v = std::stod(t_.substr(i_), &letti);
        i_ += letti;
        return v;
    }

    // A reference: the text must outlive the reader, which ValorePezzo ensures by using the reader
    // within one expression.
    const std::string& t_;
    double x_;
    std::size_t i_ = 0;
};

// Value of one piece text at x.
double ValorePezzo(const std::string& testo, double x) { return LettorePezzo(testo, x).Valore(); }

// Evaluates with s0 0 and h 1, so the S returned is on the same 0..1 scale as the piece texts.
double SNormalizzato(const std::string& legge, const std::string& parametri, double x) {
    const Risultato r = Valuta(legge, parametri, 0.0, 1.0, x);
    EXPECT_TRUE(r.esito);
    return r.S;
}

// Draws each piece over its own interval and compares it with the law's own displacement. This
// catches a piece that has the right shape but a wrong constant or offset.
TEST_F(SetteIntervalliTest, EveryPieceGivesTheLawsDisplacement) {
    struct {
        const char* legge;
        const char* parametri;
        // The law whose displacement the pieces draw, where it is not the law
        // itself (the reason in the comment).
        const char* disegnata;
        const char* parametriDisegnata;
    } const casi[] = {
        {"mt01", "", nullptr, nullptr},
        {"mt", "", nullptr, nullptr},
        // A stretch: the base law's pieces as the segment follows the stretch.
        {"mt", "0.2-0.8", nullptr, nullptr},
        {"mt", "+0.1-0.7", nullptr, nullptr},
        // The half law: the first half of the modified trapezoid at twice its height.
        {"mezza trapezoidale", "", nullptr, nullptr},
        {"sinusoidale mod. con vel costante", "50", nullptr, nullptr},
        {"sinusoidale mod. con vel costante", "30", nullptr, nullptr},
        {"sinusoidale mod. con vel costante", "", nullptr, nullptr},
        {"mcv50", "", nullptr, nullptr},
        {"mcv90", "", nullptr, nullptr},
        {"7 coef.", ".125-.25-.125-0-.125-.25-.125", nullptr, nullptr},
        // Two pulse heights: the decelerating pulse's pieces carry its own.
        {"7 coef.", "0.1-0.2-0.1-0.2-0.05-0.25", nullptr, nullptr},
        {"7 coef.", "0.2-0.2-0-0.2-0.2-0.1", nullptr, nullptr},
        {"7 coef.", "0.25-0.25-0-0-0.25-0.25", nullptr, nullptr},
        {"SMT-3", "", nullptr, nullptr},
        {"SMS-3", "", nullptr, nullptr},
        {"SMCV-3", "", nullptr, nullptr},
        {"global curve", ".125-.25-.125-0-.125-.25-.125", nullptr, nullptr},
        {"global curve", "0.1-0.2-0.1-0.2-0.05-0.25", nullptr, nullptr},
        {"SHP-5", "", nullptr, nullptr},
    };
    for (const auto& c : casi) {
        // Evaluated only to get the piece table; 0.5 lies inside every segment.
        const Risultato r = Valuta(c.legge, c.parametri, 0.0, 1.0, 0.5);
        ASSERT_TRUE(r.esito);
        const std::string legge = c.disegnata ? c.disegnata : c.legge;
        const std::string parametri = c.disegnata ? c.parametriDisegnata : c.parametri;
        int pezzi = 0;
        // Walks the whole table, not just seven rows, so an extra row written by a law is drawn as
        // well.
        for (int riga = 0; riga < ModLeggi::TabellaTratti::NumeroRighe; ++riga) {
            const ModLeggi::TrattoFormula& p = r.tratti[riga];
            // As the export reads the table: rows with a text and a width.
            if (p.Formula.empty() || p.Inizio == p.Fine) continue;
            // Counts only the pieces that are drawn, for the check at the end.
            ++pezzi;
            // The fractions include both ends, so two pieces meeting at a bound are both held to
            // the same S there, for example mt01's rows 1 and 2 at 0.375.
            for (double f : {0.0, 0.1, 0.37, 0.5, 0.83, 1.0}) {
                const double x = p.Inizio + f * (p.Fine - p.Inizio);
                SCOPED_TRACE(::testing::Message() << c.legge << " [" << c.parametri << "] row " << riga << " x=" << x);
                // An absolute tolerance, the same as the values' own, since S stays between about
                // 0 and 1 on this scale.
                EXPECT_NEAR(ValorePezzo(p.Formula, x), SNormalizzato(legge, parametri, x), 1e-9);
            }
        }
        // A law with a text in no row of width, or in none at all, would pass the loop without any
        // check; this makes it fail.
        EXPECT_GT(pezzi, 0) << c.legge;
    }
}

} // namespace
