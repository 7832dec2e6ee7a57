// The version query. The record and its texts are constants fixed when the library is built.
#include "qelfx.h"

namespace {

constexpr LibVersion kLibVersion = {
    2022,        // versionMajor
    0,           // versionMinor
    0,           // versionPatch
    0x131e93b0,  // buildNumber
    {'r', '5', '\0', '\0'},
    "qelFX AVX2 (r5)",
    "2022.0.0 (r0x131e93b0)",
    "Sep  4 2024",
};

}  // namespace

extern "C" QELFX_API const LibVersion* qelfxGetLibVersion(void) { return &kLibVersion; }
