#pragma once
// The library's own resources of the type "CUSTOM": the illustrations 101 to 116.
#include <span>

namespace ModWin32 {

// The bytes of the resource; empty when the library holds no resource of that id.
std::span<const unsigned char> RisorsaCustom(int id);

} // namespace ModWin32
