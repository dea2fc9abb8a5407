// The single-instance guard with real processes of the program.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/single_instance.h"

namespace {

class Instances : public ::testing::Test {
  protected:
    QTemporaryDir home;  // the guard is per user: a home of its own keeps this test apart

    void start(QProcess& p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tallora.instance.debug=true"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tallora"), {});
        ASSERT_TRUE(p.waitForStarted(10000));
    }

    // Waits until the first instance answers on its channel.
    bool waitListening() {
        const QString name = InstanceGuard::ChannelNameFor(home.path());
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

    static void stop(QProcess& p) {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(5000);
        }
    }
};

TEST_F(Instances, SecondStartActivatesTheFirstAndEnds) {
    QProcess first, second;
    start(first);
    ASSERT_TRUE(waitListening());
    start(second);
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // The first instance got the request and is still running.
    for (int i = 0; i < 100 && !first.readAllStandardError().contains("activate request"); ++i) {
        QTest::qWait(50);
        if (i == 99) ADD_FAILURE() << "first instance never saw the request";
    }
    EXPECT_EQ(first.state(), QProcess::Running);
    stop(first);
}

TEST_F(Instances, GuardOfACrashedInstanceDoesNotBlock) {
    QProcess crashed;
    start(crashed);
    ASSERT_TRUE(waitListening());
    crashed.kill();  // no clean-up: the channel's socket is left behind
    crashed.waitForFinished(5000);

    QProcess next;
    start(next);
    // The new start must come up and stay, not hand off to a dead instance.
    EXPECT_FALSE(next.waitForFinished(3000));
    EXPECT_EQ(next.state(), QProcess::Running);
    EXPECT_TRUE(waitListening());
    stop(next);
}

TEST_F(Instances, ChannelAcceptsNothingButItsRequest) {
    QProcess first;
    start(first);
    ASSERT_TRUE(waitListening());
    QLocalSocket s;
    s.connectToServer(InstanceGuard::ChannelNameFor(home.path()));
    ASSERT_TRUE(s.waitForConnected(2000));
    s.write("GIVE ME EVERYTHING\n");
    s.waitForBytesWritten(1000);
    // The peer is dropped without an answer and nothing is activated.
    EXPECT_TRUE(s.state() == QLocalSocket::UnconnectedState || s.waitForDisconnected(3000));
    EXPECT_TRUE(s.readAll().isEmpty());
    QTest::qWait(200);
    EXPECT_FALSE(first.readAllStandardError().contains("activate request"));
    EXPECT_EQ(first.state(), QProcess::Running);
    stop(first);
}

}  // namespace
