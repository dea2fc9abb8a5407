// The call log shared by the test panel and updater libraries and the tests
// that load them: one shared library, so every module appends to one list.
#pragma once

#include <string>
#include <vector>

#if defined(_WIN32)
#ifdef TALLORA_TEST_RECORD_LIBRARY
#define TALLORA_TEST_RECORD_API __declspec(dllexport)
#else
#define TALLORA_TEST_RECORD_API __declspec(dllimport)
#endif
#else
#define TALLORA_TEST_RECORD_API __attribute__((visibility("default")))
#endif

TALLORA_TEST_RECORD_API void TestRecord(const std::string& line);
// The lines recorded since the last call, in order.
TALLORA_TEST_RECORD_API std::vector<std::string> TestRecordTake();
