// The built program as a process of its own, for the single-instance tests:
// each test gives it a home of its own, since the guard is per user.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "app/single_instance.h"

namespace tallora::testing {

// Starts the program with `home` as its home, off screen, with the guard's
// debug lines on its standard error.
inline void StartProgram(QProcess& p, const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tallora.instance.debug=true"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tallora"), {});
    ASSERT_TRUE(p.waitForStarted(10000));
}

// Waits (up to about 30 s) until the instance of `home` answers on its channel.
inline bool WaitListening(const QString& home) {
    const QString name = InstanceGuard::ChannelNameFor(home);
    for (int i = 0; i < 200; ++i) {
        QLocalSocket s;
        s.connectToServer(name);
        if (s.waitForConnected(100)) {
            s.abort();
            return true;
        }
        QTest::qWait(50);
    }
    return false;
}

}  // namespace tallora::testing
