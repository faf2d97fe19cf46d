#pragma once

// ROTAVIA_CON_ASAN is 1 in a build with AddressSanitizer, whichever compiler
// made it (g++ defines __SANITIZE_ADDRESS__, clang answers __has_feature).
#if defined(__SANITIZE_ADDRESS__)
#define ROTAVIA_CON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROTAVIA_CON_ASAN 1
#endif
#endif
#ifndef ROTAVIA_CON_ASAN
#define ROTAVIA_CON_ASAN 0
#endif
