#pragma once
// The host's enumerated values that the system's code passes and reads.
namespace spreadsheet {

// Calculation modes.
inline constexpr long xlCalculationManual = -4135;
inline constexpr long xlCalculationAutomatic = -4105;

// Colour indexes (1 to 56 are the entries of the host's default palette).
inline constexpr int xlColorIndexNone = -4142;
inline constexpr int xlColorIndexAutomatic = -4105;
// Interior patterns.
inline constexpr int xlPatternSolid = 1;
inline constexpr int xlSolid = 1;
inline constexpr int xlPatternNone = -4142;

// Window states.
inline constexpr long xlMaximized = -4137;
inline constexpr long xlMinimized = -4140;
inline constexpr long xlNormal = -4143;

// Chart axes.
inline constexpr int xlCategory = 1;
inline constexpr int xlValue = 2;

// Which language the language settings are asked for.
inline constexpr int msoLanguageIDUI = 2;

} // namespace spreadsheet
