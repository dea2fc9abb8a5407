// The local channel of the single-instance guard, without the guard's policy:
// the listening end answers one request from a process of the same user, the
// asking end sends that request and waits for the answer. On Unix it is a
// stream socket in the file system, served from the event loop; elsewhere it
// is Qt's local socket (a named pipe that only the user's own processes open).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace tallora::instance {

inline constexpr char kRequest[] = "ACTIVATE\n";
inline constexpr char kAnswer[] = "OK\n";
// A peer that sends more than this without having sent the request is dropped.
inline constexpr int kMaxRequest = 64;
// A peer that has not sent its request this long after connecting is dropped.
inline constexpr int kPeerMs = 2000;

// What a start finds on the channel.
enum class Answer {
    NoServer,   // nobody listens
    Activated,  // a process of this user took the request and answered
    Foreign,    // the listener runs as another user: not trusted
    Silent,     // the listener took the request but gave no answer in time
};

// How far the bytes a peer sent go: the channel takes its one request and
// nothing else.
enum class Request { Partial, Whole, Refused };

inline Request Judge(const QByteArray& got) {
    const QByteArray want(kRequest);
    if (got.size() > kMaxRequest || !want.startsWith(got)) return Request::Refused;
    return got.size() == want.size() ? Request::Whole : Request::Partial;
}

// Sends the request to the listener on `channel`: connectMs to reach it, then
// answerMs for its answer.
Answer Ask(const QString& channel, int connectMs, int answerMs);

// The listening end. Peers of another user are dropped as they connect.
class Listener : public QObject {
    Q_OBJECT
  public:
    explicit Listener(QObject* parent = nullptr);
    ~Listener() override;

    // Listens on `channel`; a channel left there by an instance that no longer
    // answers is replaced. False when the channel cannot be made.
    bool Listen(const QString& channel);
    QString errorString() const;

  signals:
    // A peer of this user sent the request and has been answered.
    void requested();

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace tallora::instance
