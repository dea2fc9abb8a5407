// A stand-in updater library: records each BeginUpdate call.
#define TALLORA_RENEWER_LIBRARY
#include <string>

#include "record.h"
#include "tallora_renewer.h"

extern "C" TALLORA_RENEWER_EXPORT int32_t TALLORA_RENEWER_CALL BeginUpdate(const char* url, int32_t mode) {
    TestRecord("Renewer.BeginUpdate " + std::string(url ? url : "(null)") + " " + std::to_string(mode));
    return 1;
}
