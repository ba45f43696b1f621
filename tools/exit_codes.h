// The inspector's exit codes, decided once for every command and listed in
// --help and docs/inspector.md.
#pragma once

namespace graphics_parcel {

constexpr const char* kProgram = "graphics-parcel";

constexpr int kSuccess = 0;
constexpr int kFailed = 1;     // did not decode, the captures differ, --strict met a warning, nothing identified
constexpr int kUsage = 2;      // bad arguments, bad JSON, input refused
constexpr int kIoFailure = 3;  // a file or stream could not be opened, read or written
constexpr int kToolFailed = 4; // the tool could not finish (out of memory): no verdict on the input
constexpr const char* kExitCodes =
        "Exit status: 0 success; 1 the bytes did not decode, the captures differ, --strict met a warning, "
        "or no type fits; 2 usage error (arguments, JSON, input over 16 MiB); 3 input or output failed "
        "(missing file, unwritable output, full disk); 4 the tool failed (out of memory).";

}  // namespace graphics_parcel
