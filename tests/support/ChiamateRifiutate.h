#pragma once
// The system's calls that a failing disk or file system refuses, played in the
// test program itself: its own definitions of unlink, fsync, pwrite and ftruncate
// (chiamate_rifiutate.cpp beside the tests that use them) stand for the C
// library's for every caller in the program, the product's code included. Each
// makes the system's own call (fsync first; the others only where not
// refused), then fails as the test says.
#include <functional>
#include <string>

namespace prova {

// rifiuto(path) gives the errno that the call fails with for that file, or 0; an
// empty function: none fails. For fsync, the path of the descriptor as /proc
// shows it (an unnamed file's too), for regular files only; for pwrite and
// ftruncate, the same.
void RifiutaUnlink(std::function<int(const std::string&)> rifiuto);
void RifiutaFsync(std::function<int(const std::string&)> rifiuto);
void RifiutaPwrite(std::function<int(const std::string&)> rifiuto);
void RifiutaFtruncate(std::function<int(const std::string&)> rifiuto);

} // namespace prova
