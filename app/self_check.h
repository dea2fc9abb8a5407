// --self-check: builds the window without showing it, hosts the three panels,
// looks for every file of Res/ and for the audio, banner and updater libraries,
// starts the fetch helper without arguments, and writes what it found, one
// line each. Nothing is played, fetched or shown.
#pragma once

#include <cstdio>

namespace tallora {

// Needs the application object. Returns 0 when everything is there, 1 otherwise.
int RunSelfCheck(std::FILE* out);

}  // namespace tallora
