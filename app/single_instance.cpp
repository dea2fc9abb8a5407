#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcInstance, "tallora.instance", QtWarningMsg)

namespace {
constexpr int kConnectMs = 500;
constexpr int kMaxRequest = 64;
}  // namespace

InstanceGuard::InstanceGuard(QObject* parent) : QObject(parent) {}

InstanceGuard::~InstanceGuard() {
    if (server_) server_->close();
}

QString InstanceGuard::ChannelName() { return ChannelNameFor(QDir::homePath()); }

QString InstanceGuard::ChannelNameFor(const QString& homePath) {
    const QByteArray home = homePath.toUtf8();
    const QByteArray h = QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("tallora-instance-") + QString::fromLatin1(h);
}

bool InstanceGuard::ActivatePreviousInstance() {
    const QString name = ChannelName();
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(kConnectMs)) {
            probe.write(kRequest);
            probe.waitForBytesWritten(kConnectMs);
            probe.waitForReadyRead(kConnectMs);  // the answer only tells the request arrived
            probe.disconnectFromServer();
            qCDebug(lcInstance) << "earlier instance asked to come to the front";
            return true;
        }
    }
    // Nobody answers: a socket left by a crashed instance is stale; remove it.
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
            s->write("OK\n");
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
