// libFuzzer target for the workbook reader, fed whole files: any bytes must end
// in a workbook or in error 1004 naming the file; a workbook that was read must
// save, and what was saved must read again with the same sheets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/Xlsx.h"
#include "ProvaCartella.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    prova::LimitiPerIlFuzzer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const std::string file = prova::FileDiProva("ingresso.xlsx");
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(dati), std::streamsize(dimensione));
    prova::ProvaCartella(file);
    return 0;
}
