#pragma once
// The spreadsheet host as the system's code sees it.
#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Costanti.h"
#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/Valore.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/Worksheet.h"
