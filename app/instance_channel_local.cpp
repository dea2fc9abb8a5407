// The instance channel where there are no Unix sockets: Qt's local socket, a
// named pipe on Windows that only the user's own processes can open.
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "app/instance_channel.h"
#include "app/peer_credentials.h"

namespace tallora::instance {

Answer Ask(const QString& channel, int connectMs, int answerMs) {
    QLocalSocket probe;
    probe.connectToServer(channel);
    if (!probe.waitForConnected(connectMs)) return Answer::NoServer;
    if (!PeerIsSameUser(probe.socketDescriptor())) {
        probe.abort();
        return Answer::Foreign;
    }
    probe.write(kRequest);
    probe.waitForBytesWritten(connectMs);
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

struct Listener::Impl {
    QLocalServer* server = nullptr;
};

Listener::Listener(QObject* parent) : QObject(parent), d_(std::make_unique<Impl>()) {}

Listener::~Listener() {
    if (d_->server) d_->server->close();
}

QString Listener::errorString() const { return d_->server ? d_->server->errorString() : QString(); }

bool Listener::Listen(const QString& channel) {
    delete d_->server;
    QLocalServer::removeServer(channel);
    d_->server = new QLocalServer(this);
    d_->server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!d_->server->listen(channel)) return false;
    connect(d_->server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = d_->server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            // Only this user's processes may bring the window forward.
            if (!PeerIsSameUser(s->socketDescriptor())) {
                s->abort();
                continue;
            }
            QTimer::singleShot(kPeerMs, s, [s] { s->abort(); });
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                switch (Judge(s->peek(kMaxRequest + 1))) {
                    case Request::Partial:
                        return;  // the rest comes later
                    case Request::Refused:
                        s->abort();
                        return;
                    case Request::Whole:
                        s->readAll();
                        s->write(kAnswer);
                        s->flush();
                        s->disconnectFromServer();
                        emit requested();
                        return;
                }
            });
        }
    });
    return true;
}

}  // namespace tallora::instance
