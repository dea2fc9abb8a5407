// Who is at the other end of a local socket: the program trusts an answer on
// its instance channel only from a process of the same user.
#pragma once

#include <QtGlobal>

namespace tallora {

// True when the peer of the connected local socket `descriptor` runs as the
// same user as this process. False when it runs as another user or the
// system cannot tell. On Windows the channel is a named pipe that only the
// user's own processes can open, so there it is always true.
bool PeerIsSameUser(qintptr descriptor);

}  // namespace tallora
