#pragma once
// The headers that nearly every test parses: GoogleTest and GoogleMock, the
// standard library and the platform's most used interfaces. Each test
// executable compiles them once, as a precompiled header, instead of once per
// test file.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/Utente.h"
