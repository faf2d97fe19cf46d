#pragma once
// System services most of the system leans on: the common error report, the
// working folder and folder creation, the embedded illustrations, and two tiny
// queries.
#include "platform/runtime/ErroreRuntime.h"

#include <cstdint>
#include <string>

namespace ModWin32 {

// The number of the last error the report showed; 0 at load. The editor, cam-data
// and computation commands set it to 0 when they start, so that their first error
// is always shown. Kept at 32 bits so that any error number can be remembered.
extern int32_t UltimoErrore;

// The common error report: a box titled "Errore!" with the application's title,
// the error number and its description, untranslated. Shown once for a run of the
// same number and never for error 6 (overflow).
void MostraErrore(const runtime::StatoErrore& Errore);

} // namespace ModWin32
