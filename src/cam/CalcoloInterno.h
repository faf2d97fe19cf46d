#pragma once
// The pieces of the run's frame that live in files of their own (used inside the
// module only).
#include <string>

#include "cam/ContestoCalcolo.h"
#include "laws/ModLeggi.h"
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/Numeri.h"

namespace ModPrincipale {

// The per-type reads, with the files each type opens.
void LeggiTamburo(ContestoCalcolo& c);    // 2
void LeggiPiana(ContestoCalcolo& c);      // 5
void LeggiBilanciere(ContestoCalcolo& c); // 6
void LeggiSviluppata(ContestoCalcolo& c); // 7
void LeggiLineare(ContestoCalcolo& c);    // 8
void LeggiLobata(ContestoCalcolo& c);     // 9

// The curvature check of the drum cams (types 2 and 6): a radius of curvature
// below the roller radius is told once per run, with O6 turned red.
void ControllaCurvaturaTamburi(ContestoCalcolo& c);

// Opens an NC program of the run under a temporary name beside its final one
// (see ContestoCalcolo::ProgrammiNC); returns its file number.
int ApriProgrammaNC(ContestoCalcolo& c, const std::string& finale);

// A number as the exchange files of the computation write it: "#######0.000"
// (at least one digit before the point, three decimals, "-" for a negative value).
inline std::string NumeroFile(double v) { return runtime::FormatoNumero(v, "#######0.000"); }

// Trigonometry of angles in degrees (turned into radians with the computation's pi).
inline double SenoGradi(double gradi) { return runtime::Seno(gradi * ModLeggi::PiGreco / 180); }
inline double CosenoGradi(double gradi) { return runtime::Coseno(gradi * ModLeggi::PiGreco / 180); }
inline double TangenteGradi(double gradi) { return runtime::Tangente(gradi * ModLeggi::PiGreco / 180); }

// Drum cams: sets RigheCurvaInizioTratto for the law rows begun since it was last
// called, with the curve lines written so far (UscitePasso.cpp).
void SegnaInizioTratti(ContestoCalcolo& c);

} // namespace ModPrincipale
