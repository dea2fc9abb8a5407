#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QLoggingCategory>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcInstance, "tallora.instance", QtWarningMsg)

namespace {
constexpr int kConnectMs = 500;
// An earlier instance answers once its event loop runs; one that is still
// starting gets this long before it counts as silent.
constexpr int kAnswerMs = 5000;

QString ChannelFileName(const QString& homePath) {
    const QByteArray h =
        QCryptographicHash::hash(homePath.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("tallora-instance-") + QString::fromLatin1(h);
}

#if defined(Q_OS_UNIX)
// A folder of this user's own that nobody else may enter or change.
bool IsPrivateFolder(const QByteArray& path) {
    struct stat st {};
    if (path.isEmpty() || path.front() != '/' || lstat(path.constData(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

// The first private folder, in order of preference, that `fits` takes.
template <class Fits>
QString PrivateFolder(Fits fits) {
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (IsPrivateFolder(xdg) && fits(xdg)) return QFile::decodeName(xdg);
    // The shared temporary folder is open to every user: the folder made there
    // is used only when it is this user's and closed to others.
    const QByteArray own = QFile::encodeName(QDir::tempPath()) + "/tallora-" + QByteArray::number(geteuid());
    if (!fits(own)) return {};
    mkdir(own.constData(), 0700);
    if (IsPrivateFolder(own)) return QFile::decodeName(own);
    return {};
}
#endif
}  // namespace

InstanceGuard::InstanceGuard(QObject* parent) : QObject(parent) {}

InstanceGuard::~InstanceGuard() = default;

QString InstanceGuard::PrivateRuntimeFolder() {
#if defined(Q_OS_UNIX)
    return PrivateFolder([](const QByteArray&) { return true; });
#else
    // Named pipes: the channel's name is not a path, and the server admits only this user.
    return QStringLiteral(".");
#endif
}

QString InstanceGuard::ChannelName() { return ChannelNameFor(QDir::homePath()); }

QString InstanceGuard::ChannelNameFor(const QString& homePath) {
    const QString name = ChannelFileName(homePath);
#if defined(Q_OS_UNIX)
    // A socket's path has a fixed room in its address. A folder too deep for
    // it is passed over for the next one; a path is never cut short, since
    // the shorter path would name another file.
    const QByteArray tail = '/' + QFile::encodeName(name);
    const QString folder = PrivateFolder([&tail](const QByteArray& path) {
        return size_t(path.size() + tail.size()) < sizeof(sockaddr_un::sun_path);
    });
    if (folder.isEmpty()) return {};
    return folder + QLatin1Char('/') + name;
#else
    return PrivateRuntimeFolder().isEmpty() ? QString() : name;
#endif
}

InstanceGuard::Answer InstanceGuard::Ask(const QString& channel, int answerMs) {
    return tallora::instance::Ask(channel, kConnectMs, answerMs);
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
    // Nobody we trust answers: a channel left by a crashed instance is stale
    // and is replaced.
    delete listener_;
    listener_ = new tallora::instance::Listener(this);
    if (!listener_->Listen(name)) {
        qCWarning(lcInstance) << "single-instance channel unavailable:" << listener_->errorString();
        delete listener_;
        listener_ = nullptr;
        return false;  // still start; only the guard is lost
    }
    connect(listener_, &tallora::instance::Listener::requested, this, &InstanceGuard::activate);
    return false;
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
