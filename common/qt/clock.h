// The clock the pages read today's date and time from; tests set their own.
#pragma once

#include <QDateTime>
#include <functional>

namespace tallora {

using ClockFn = std::function<QDateTime()>;

QDateTime Now();
// Replaces the clock (an empty function restores the system clock).
void SetClock(ClockFn clock);

}  // namespace tallora
