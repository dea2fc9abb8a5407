#include "clock.h"

namespace tallora {
namespace {
ClockFn g_clock;
}

QDateTime Now() { return g_clock ? g_clock() : QDateTime::currentDateTime(); }

void SetClock(ClockFn clock) { g_clock = std::move(clock); }

}  // namespace tallora
