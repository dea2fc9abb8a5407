// The instance channel on Unix: a stream socket in the user's private folder,
// served from the event loop through socket notifiers, so the program needs
// no network library for it.
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>
#include <utility>

#include "app/instance_channel.h"
#include "app/peer_credentials.h"

namespace tallora::instance {

namespace {

using Clock = std::chrono::steady_clock;

#if defined(MSG_NOSIGNAL)
constexpr int kSendFlags = MSG_NOSIGNAL;
#else
constexpr int kSendFlags = 0;
#endif

// The socket address of the path, or none when the path does not fit whole:
// a path cut to the room of the address would name another file.
std::optional<sockaddr_un> AddressOf(const QString& channel) {
    const QByteArray path = QFile::encodeName(channel);
    sockaddr_un addr{};
    if (path.isEmpty() || path.contains('\0') || size_t(path.size()) >= sizeof addr.sun_path)
        return std::nullopt;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.constData(), size_t(path.size()));
    return addr;
}

// A descriptor closed when it goes out of scope, unless released.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

// Descriptors are not handed to programs the process might start, and a
// peer that went away is an error, not a signal.
void Prepare(int fd) {
    ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
#if defined(SO_NOSIGPIPE)
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_NOSIGPIPE, &one, sizeof one);
#endif
}

int StreamSocket() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0) Prepare(fd);
    return fd;
}

int MsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// Waits until the descriptor is ready for `events` (or hung up); false when
// the deadline passes first.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, MsLeft(deadline));
        if (r > 0) return true;
        if (r == 0 || errno != EINTR) return false;
    }
}

bool SendAll(int fd, const char* data, size_t size, Clock::time_point deadline) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, kSendFlags);
        if (n > 0) {
            data += n;
            size -= size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!WaitFor(fd, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

// Connects the non-blocking socket, waiting up to the deadline for a
// listener that is slow to take it (its queue of connections is full).
bool Connect(int fd, const sockaddr_un& addr, Clock::time_point deadline) {
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) return true;
        if (errno == EISCONN) return true;
        if (errno == EINPROGRESS || errno == EINTR || errno == EALREADY) {
            if (!WaitFor(fd, POLLOUT, deadline)) return false;
            int error = 0;
            socklen_t size = sizeof error;
            return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        if (errno != EAGAIN || MsLeft(deadline) == 0) return false;
        ::poll(nullptr, 0, std::min(MsLeft(deadline), 20));  // the queue is full: try again shortly
    }
}

// One connected peer of the listener: it gets kPeerMs to send the request.
class Peer : public QObject {
  public:
    Peer(int fd, Listener* listener) : QObject(listener), fd_(fd), listener_(listener) {
        notifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &Peer::readRequest);
        QTimer::singleShot(kPeerMs, this, &Peer::drop);
    }

  private:
    void readRequest() {
        char buf[kMaxRequest + 1];
        for (;;) {
            const ssize_t n = ::recv(fd_.get(), buf, sizeof buf - size_t(got_.size()), 0);
            if (n > 0) {
                got_.append(buf, n);
                if (got_.size() > kMaxRequest) break;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
            drop();  // the peer hung up (or failed) before its request was whole
            return;
        }
        switch (Judge(got_)) {
            case Request::Partial:
                return;  // the rest comes later
            case Request::Refused:
                drop();
                return;
            case Request::Whole:
                SendAll(fd_.get(), kAnswer, std::strlen(kAnswer), Clock::now());
                drop();
                emit listener_->requested();
                return;
        }
    }

    void drop() {
        notifier_->setEnabled(false);
        ::shutdown(fd_.get(), SHUT_RDWR);
        deleteLater();
    }

    Fd fd_;
    Listener* listener_;
    QSocketNotifier* notifier_ = nullptr;
    QByteArray got_;
};

}  // namespace

Answer Ask(const QString& channel, int connectMs, int answerMs) {
    const std::optional<sockaddr_un> addr = AddressOf(channel);
    if (!addr) return Answer::NoServer;
    Fd fd(StreamSocket());
    if (fd.get() < 0 || !Connect(fd.get(), *addr, Clock::now() + std::chrono::milliseconds(connectMs)))
        return Answer::NoServer;
    if (!PeerIsSameUser(fd.get())) return Answer::Foreign;

    const auto deadline = Clock::now() + std::chrono::milliseconds(answerMs);
    if (!SendAll(fd.get(), kRequest, std::strlen(kRequest), deadline)) return Answer::Silent;
    const QByteArray want(kAnswer);
    QByteArray got;
    while (got.size() < want.size()) {
        if (!WaitFor(fd.get(), POLLIN, deadline)) break;
        char buf[sizeof kAnswer];
        const ssize_t n = ::recv(fd.get(), buf, size_t(want.size() - got.size()), 0);
        if (n > 0)
            got.append(buf, n);
        else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            break;
    }
    return got == want ? Answer::Activated : Answer::Silent;
}

struct Listener::Impl {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QByteArray path;
    // The socket file this listener made: only that one is removed at the
    // end, never a newer instance's that took the channel over.
    dev_t device = 0;
    ino_t inode = 0;
    QString error;

    void close() {
        delete notifier;
        notifier = nullptr;
        if (fd < 0) return;
        ::close(fd);
        fd = -1;
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && st.st_dev == device && st.st_ino == inode)
            ::unlink(path.constData());
    }
};

Listener::Listener(QObject* parent) : QObject(parent), d_(std::make_unique<Impl>()) {}

Listener::~Listener() { d_->close(); }

QString Listener::errorString() const { return d_->error; }

bool Listener::Listen(const QString& channel) {
    d_->close();
    const std::optional<sockaddr_un> addr = AddressOf(channel);
    if (!addr) {
        d_->error = QStringLiteral("the channel's path does not fit a local socket address");
        return false;
    }
    const QByteArray path = QFile::encodeName(channel);
    Fd fd(StreamSocket());
    if (fd.get() < 0) {
        d_->error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // A socket left behind by an instance that no longer answers is stale.
    // Anything else of that name is not ours to remove.
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode)) ::unlink(path.constData());
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&*addr), sizeof *addr) != 0) {
        d_->error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The folder is closed to others already; the socket is too.
    if (::chmod(path.constData(), 0600) != 0 || ::listen(fd.get(), 8) != 0 ||
        ::lstat(path.constData(), &st) != 0) {
        d_->error = QString::fromLocal8Bit(std::strerror(errno));
        ::unlink(path.constData());
        return false;
    }
    d_->path = path;
    d_->device = st.st_dev;
    d_->inode = st.st_ino;
    d_->fd = fd.release();
    d_->notifier = new QSocketNotifier(d_->fd, QSocketNotifier::Read, this);
    connect(d_->notifier, &QSocketNotifier::activated, this, [this] {
        for (;;) {
            const int peer = ::accept(d_->fd, nullptr, nullptr);
            if (peer < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK) return;
                // Out of descriptors or worse: the notifier would fire without
                // end, so the guard stops answering; the window stays.
                d_->error = QString::fromLocal8Bit(std::strerror(errno));
                d_->close();
                return;
            }
            Prepare(peer);
            // Only this user's processes may bring the window forward.
            if (!PeerIsSameUser(peer)) {
                ::close(peer);
                continue;
            }
            new Peer(peer, this);
        }
    });
    return true;
}

}  // namespace tallora::instance
