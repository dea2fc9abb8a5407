#include "panels/kit/host_front.h"

namespace tallora::panelkit {

bool HostInFront(const QWidget* host) {
    const QWidget* parent = host->parentWidget();
    if (!parent) return true;
    // The last child in the parent's list is drawn on top.
    const QObjectList& siblings = parent->children();
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        auto* w = qobject_cast<const QWidget*>(*it);
        if (w == host) return true;
        if (w && !w->isWindow() && !w->isHidden() && w->geometry().intersects(host->geometry())) return false;
    }
    return true;
}

}  // namespace tallora::panelkit
