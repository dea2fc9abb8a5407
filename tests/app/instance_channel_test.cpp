// The instance channel's edges: socket paths that do not fit an address,
// requests that come in pieces, peers that hold the channel without a word.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "app/single_instance.h"
#include "program_process.h"

namespace {

constexpr qsizetype kRoom = sizeof(sockaddr_un::sun_path);  // with the end mark

// Sets an environment variable for a scope and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), saved_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (saved_.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, saved_);
    }

  private:
    const char* name_;
    QByteArray saved_;
};

// A 0700 folder inside `base` whose path is exactly `length` bytes long.
QString FolderOfLength(const QString& base, qsizetype length) {
    QString path = base + QLatin1Char('/');
    path += QString(length - path.size(), QLatin1Char('d'));
    EXPECT_TRUE(QDir().mkpath(path));
    EXPECT_TRUE(QFile::setPermissions(
        path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    EXPECT_EQ(QFile::encodeName(path).size(), length);
    return path;
}

TEST(InstanceChannelPath, AFolderTooDeepForASocketAddressIsPassedOverNeverCut) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString home = QStringLiteral("/home/someone");
    // What the channel adds to its folder: "/" and the socket's name.
    qsizetype tail = 0;
    {
        ScopedEnv xdg("XDG_RUNTIME_DIR", QFile::encodeName(base.path()));
        ASSERT_EQ(InstanceGuard::PrivateRuntimeFolder(), base.path());
        tail = InstanceGuard::ChannelNameFor(home).size() - base.path().size();
        ASSERT_GT(tail, 1);
    }
    const QString fits = FolderOfLength(base.path() + QStringLiteral("/fits"), kRoom - 1 - tail);
    const QString deep = FolderOfLength(base.path() + QStringLiteral("/deep"), kRoom - tail);
    const QString deepTemp = FolderOfLength(base.path() + QStringLiteral("/deeptemp"), kRoom);
    QTemporaryDir shortTemp(QStringLiteral("/tmp/tt-XXXXXX"));
    ASSERT_TRUE(shortTemp.isValid());

    struct Case {
        const char* what;
        QString runtime, temp;
        QString folder;  // where the channel goes; empty: no channel
    } const cases[] = {
        {"a runtime folder with just room", fits, shortTemp.path(), fits},
        {"a runtime folder one byte too deep", deep, shortTemp.path(),
         shortTemp.path() + QStringLiteral("/tallora-") + QString::number(geteuid())},
        {"both too deep", deep, deepTemp, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv xdg("XDG_RUNTIME_DIR", QFile::encodeName(c.runtime));
        ScopedEnv tmp("TMPDIR", QFile::encodeName(c.temp));
        const QString channel = InstanceGuard::ChannelNameFor(home);
        if (c.folder.isEmpty()) {
            EXPECT_TRUE(channel.isEmpty()) << channel.toStdString();
            continue;
        }
        EXPECT_EQ(channel.left(channel.lastIndexOf(QLatin1Char('/'))), c.folder);
        EXPECT_EQ(channel.size() - c.folder.size(), tail);  // the whole name, not a shortened one
        EXPECT_LT(QFile::encodeName(channel).size(), kRoom);
    }
}

TEST(InstanceChannelPath, APathTooLongIsNeitherAskedNorListenedOnUnderAShorterName) {
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString folder = FolderOfLength(base.path() + QStringLiteral("/x"), kRoom - 1 - 2);
    const QString cut = folder + QStringLiteral("/c");     // room - 1 bytes: fits
    const QString whole = cut + QStringLiteral("hannel");  // what it would be cut from

    // Something listens under the shorter name and never answers.
    const QByteArray cutPath = QFile::encodeName(cut);
    const int other = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(other, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, cutPath.constData(), size_t(cutPath.size()));
    ASSERT_EQ(bind(other, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(other, 4), 0);
    EXPECT_EQ(InstanceGuard::Ask(whole, 1000), InstanceGuard::Answer::NoServer);
    EXPECT_LT(accept(other, nullptr, nullptr), 0);  // nobody knocked
    close(other);
    unlink(cutPath.constData());

    tallora::instance::Listener listener;
    EXPECT_FALSE(listener.Listen(whole));
    EXPECT_FALSE(listener.errorString().isEmpty());
    EXPECT_FALSE(QFile::exists(cut));
    EXPECT_FALSE(QFile::exists(whole));
}

class RunningInstance : public ::testing::Test {
  protected:
    QTemporaryDir home;
    QProcess first;

    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        start(first);
        ASSERT_TRUE(tallora::testing::WaitListening(home.path()));
    }
    void TearDown() override {
        first.kill();
        first.waitForFinished(5000);
    }

    QString channel() const { return InstanceGuard::ChannelNameFor(home.path()); }
    void start(QProcess& p) { tallora::testing::StartProgram(p, home.path()); }

    bool sawActivation() {
        for (int i = 0; i < 100; ++i) {
            if (first.readAllStandardError().contains("activate request")) return true;
            QTest::qWait(50);
        }
        return false;
    }
};

TEST_F(RunningInstance, ChannelIsASocketClosedToOthers) {
    struct stat st {};
    ASSERT_EQ(lstat(QFile::encodeName(channel()).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_uid, geteuid());
    EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(RunningInstance, ARequestSentInPiecesIsAnswered) {
    QLocalSocket s;
    s.connectToServer(channel());
    ASSERT_TRUE(s.waitForConnected(2000));
    s.write("ACTI");
    ASSERT_TRUE(s.waitForBytesWritten(1000));
    QTest::qWait(200);  // the first piece arrives on its own
    EXPECT_TRUE(s.readAll().isEmpty());
    s.write("VATE\n");
    ASSERT_TRUE(s.waitForBytesWritten(1000));
    // The answer may take a while on a slow build (sanitizers): keep reading
    // for up to five seconds, not only until the first quiet moment.
    QByteArray got;
    QDeadlineTimer deadline(5000);
    while (got.size() < 3 && !deadline.hasExpired())
        if (s.bytesAvailable() > 0 || s.waitForReadyRead(100)) got += s.readAll();
    EXPECT_EQ(got, QByteArray("OK\n"));
    EXPECT_TRUE(sawActivation());
}

TEST_F(RunningInstance, APeerThatSaysNothingNeitherBlocksTheNextStartNorStays) {
    QLocalSocket quiet;
    quiet.connectToServer(channel());
    ASSERT_TRUE(quiet.waitForConnected(2000));

    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(sawActivation());

    // The quiet peer is let go in the end, and the instance runs on.
    EXPECT_TRUE(quiet.state() == QLocalSocket::UnconnectedState || quiet.waitForDisconnected(10000));
    EXPECT_EQ(first.state(), QProcess::Running);
}

}  // namespace
