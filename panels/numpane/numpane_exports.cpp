// The two exports the program calls: Init draws the calculator into the host
// container found from its native handle, UnInit removes it again.
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "normal_panel.h"
#include "tallora_panel.h"

namespace {

// The one panel of this library; QPointer notices if the host deleted it.
QPointer<tallora::numpane::NormalPanel>& ThePanel() {
    static QPointer<tallora::numpane::NormalPanel> panel;
    return panel;
}

}  // namespace

extern "C" {

TALLORA_PANEL_EXPORT int32_t TALLORA_PANEL_CALL Init(intptr_t hostWindow) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return -1;
    if (!ThePanel().isNull()) return 1;  // already drawn
    QWidget* host = QWidget::find(static_cast<WId>(hostWindow));
    if (host == nullptr) return -2;
    auto* panel = new tallora::numpane::NormalPanel(host);
    ThePanel() = panel;
    panel->show();
    panel->setFocus();
    return 0;
}

TALLORA_PANEL_EXPORT int32_t TALLORA_PANEL_CALL UnInit(void) {
    // Deleted at once: the program may unload this library right after.
    delete ThePanel().data();
    ThePanel() = nullptr;
    return 0;
}

}  // extern "C"
