// componi_modelli SOURCE OUTPUT: turns a template source (templates/*.modello)
// into the .xltx template the host opens. The build runs it for every template;
// a source with faults stops the build with one "file:line: what" per fault.
#include <cstdio>
#include <exception>

#include "tools/modelli/Modelli.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE.modello OUTPUT.xltx\n", argv[0]);
        return 2;
    }
    try {
        modelli::ComponiModello(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
