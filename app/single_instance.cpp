#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QLoggingCategory>
#include <QTimer>

#include "app/peer_credentials.h"

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcInstance, "tallora.instance", QtWarningMsg)

namespace {
constexpr int kConnectMs = 500;
// An earlier instance answers once its event loop runs; one that is still
// starting gets this long before it counts as silent.
constexpr int kAnswerMs = 5000;
constexpr int kMaxRequest = 64;

#if defined(Q_OS_UNIX)
// A folder of this user's own that nobody else may enter or change.
bool IsPrivateFolder(const QByteArray& path) {
    struct stat st {};
    if (path.isEmpty() || path.front() != '/' || lstat(path.constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}
#endif
}  // namespace

InstanceGuard::InstanceGuard(QObject* parent) : QObject(parent) {}

InstanceGuard::~InstanceGuard() {
    if (server_) server_->close();
}

QString InstanceGuard::PrivateRuntimeFolder() {
#if defined(Q_OS_UNIX)
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (IsPrivateFolder(xdg)) return QFile::decodeName(xdg);
    // The shared temporary folder is open to every user: the folder made there
    // is used only when it is this user's and closed to others.
    const QByteArray own = QFile::encodeName(QDir::tempPath()) + "/tallora-" + QByteArray::number(geteuid());
    mkdir(own.constData(), 0700);
    if (IsPrivateFolder(own)) return QFile::decodeName(own);
    return {};
#else
    // Named pipes: the channel's name is not a path, and the server admits only this user.
    return QStringLiteral(".");
#endif
}

QString InstanceGuard::ChannelName() { return ChannelNameFor(QDir::homePath()); }

QString InstanceGuard::ChannelNameFor(const QString& homePath) {
    const QString folder = PrivateRuntimeFolder();
    if (folder.isEmpty()) return {};
    const QByteArray home = homePath.toUtf8();
    const QByteArray h = QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(16);
    const QString name = QStringLiteral("tallora-instance-") + QString::fromLatin1(h);
#if defined(Q_OS_UNIX)
    return folder + QLatin1Char('/') + name;
#else
    return name;
#endif
}

InstanceGuard::Answer InstanceGuard::Ask(const QString& channel, int answerMs) {
    QLocalSocket probe;
    probe.connectToServer(channel);
    if (!probe.waitForConnected(kConnectMs)) return Answer::NoServer;
    if (!tallora::PeerIsSameUser(probe.socketDescriptor())) {
        probe.abort();
        return Answer::Foreign;
    }
    probe.write(kRequest);
    probe.waitForBytesWritten(kConnectMs);
    const QByteArray want(kAnswer);
    QByteArray got;
    QElapsedTimer clock;
    clock.start();
    while (got.size() < want.size() && clock.elapsed() < answerMs) {
        if (probe.bytesAvailable() == 0 && !probe.waitForReadyRead(int(answerMs - clock.elapsed()))) break;
        got += probe.read(want.size() - got.size());
    }
    probe.abort();
    return got == want ? Answer::Activated : Answer::Silent;
}

bool InstanceGuard::ActivatePreviousInstance() {
    const QString name = ChannelName();
    if (name.isEmpty()) {
        qCWarning(lcInstance) << "no private runtime folder: starting without the single-instance guard";
        return false;
    }
    // Two starts at the same moment: the lock lets one of them make the
    // channel while the other waits, then finds it and hands over.
    QLockFile lock(name + QStringLiteral(".lock"));
    lock.tryLock(kAnswerMs);
    switch (Ask(name, kAnswerMs)) {
        case Answer::Activated:
            qCDebug(lcInstance) << "earlier instance asked to come to the front";
            return true;
        case Answer::Foreign:
            qCWarning(lcInstance) << "the channel is held by another user; starting on our own";
            break;
        case Answer::Silent:
            qCWarning(lcInstance) << "the channel's listener does not answer; taking it over";
            break;
        case Answer::NoServer:
            break;
    }
    // Nobody we trust answers: a socket left by a crashed instance is stale; remove it.
    QLocalServer::removeServer(name);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name)) {
        qCWarning(lcInstance) << "single-instance channel unavailable:" << server_->errorString();
        return false;  // still start; only the guard is lost
    }
    connect(server_, &QLocalServer::newConnection, this, &InstanceGuard::onConnection);
    return false;
}

void InstanceGuard::onConnection() {
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        // Only this user's processes may bring the window forward.
        if (!tallora::PeerIsSameUser(s->socketDescriptor())) {
            s->abort();
            continue;
        }
        // The channel takes one request and nothing else; a silent peer is dropped.
        QTimer::singleShot(2000, s, [s] { s->abort(); });
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            const QByteArray got = s->peek(kMaxRequest + 1);
            const QByteArray want(kRequest);
            if (got.size() > kMaxRequest || !want.startsWith(got)) {
                s->abort();
                return;
            }
            if (got != want) return;  // wait for the rest
            s->readAll();
            s->write(kAnswer);
            s->flush();
            s->disconnectFromServer();
            activate();
        });
    }
}

void InstanceGuard::activate() {
    qCDebug(lcInstance) << "activate request";
    if (!window_) return;
    window_->show();
    if (window_->isMinimized()) window_->showNormal();
    window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window_->raise();
    window_->activateWindow();
}
