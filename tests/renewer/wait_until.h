// Runs the event loop until done() holds or timeoutMs passes; returns done().
// (Qt's QTRY_ macros report to Qt Test, not to GoogleTest, so they are not used.)
#pragma once

#include <QDeadlineTimer>
#include <QTest>
#include <functional>

namespace tallora::testing {

inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 20000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(10);
    }
    return true;
}

}  // namespace tallora::testing
