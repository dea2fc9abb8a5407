#include "peer_credentials.h"

#if defined(Q_OS_LINUX)
#include <sys/socket.h>
#include <unistd.h>
#elif defined(Q_OS_UNIX)
#include <sys/types.h>
#include <unistd.h>
#endif

namespace tallora {

bool PeerIsSameUser(qintptr descriptor) {
#if defined(Q_OS_LINUX)
    ucred cred{};
    socklen_t size = sizeof cred;
    if (descriptor < 0 || getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
        return false;
    return size == sizeof cred && cred.uid == geteuid();
#elif defined(Q_OS_UNIX)
    uid_t uid = 0;
    gid_t gid = 0;
    if (descriptor < 0 || getpeereid(int(descriptor), &uid, &gid) != 0) return false;
    return uid == geteuid();
#else
    Q_UNUSED(descriptor);
    return true;
#endif
}

}  // namespace tallora
