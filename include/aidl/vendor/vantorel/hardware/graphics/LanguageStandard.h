// The records need C++17 (nested namespaces, if constexpr, inline
// variables). Below it a compiler would bury this under hundreds of errors
// from the headers that follow, so it says so once and stops: compilers go
// on after #error, but not after a header they cannot find.
#pragma once

#if __cplusplus < 201703L
#error "vendor.vantorel.hardware.graphics needs C++17 or later: compile with -std=c++17 (or link VantorelGraphics::graphics, which asks for it)"
#include <vendor.vantorel.hardware.graphics needs C++17 or later>
#endif
