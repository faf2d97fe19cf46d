#pragma once
// The language-runtime semantics every subsystem relies on.
#include "platform/runtime/Aritmetica.h"
#include "platform/runtime/ErroreRuntime.h"
#include "platform/runtime/ErroriIgnorati.h"
#include "platform/runtime/FileTesto.h"
#include "platform/runtime/Numeri.h"
#include "platform/runtime/Stringhe.h"
