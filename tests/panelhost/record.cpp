/*
 * Collects lines in one list until a take drains it.
 */
#include "record.h"

namespace {
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}
}  // namespace

void TestRecord(const std::string& line) { Log().push_back(line); }

std::vector<std::string> TestRecordTake() {
    std::vector<std::string> out;
    // Swapping in the empty vector also clears the log.
    out.swap(Log());
    return out;
}
