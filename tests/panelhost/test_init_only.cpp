// A broken library: exports Init but not UnInit (nor BeginUpdate). Whatever
// name it is built under, the program must never call it.
#include <cstdint>
#include <string>

#include "record.h"

#if defined(_WIN32)
#define EXPORTED extern "C" __declspec(dllexport)
#else
#define EXPORTED extern "C" __attribute__((visibility("default")))
#endif

EXPORTED int32_t Init(intptr_t hostWindow) {
    TestRecord("broken.Init " + std::to_string(hostWindow));
    return 0;
}
