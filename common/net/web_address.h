// Which addresses the program fetches or hands to the system browser. Qt Core
// only: the program checks its configured vendor host with it, without the
// network code that only the banner and updater libraries load.
#pragma once

#include <QUrl>

namespace tallora {

// True for an absolute http or https address with a host: the only kind of
// address the program fetches or hands to the system browser.
bool IsWebAddress(const QUrl& url);

}  // namespace tallora
