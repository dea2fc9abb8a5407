// The exports of the panel library: Init draws the mortgage calculator into
// the host's container, UnInit removes it again.
#include <QApplication>
#include <QPointer>
#include <QWidget>

#define TALLORA_PANEL_LIBRARY
#include "tallora_panel.h"
#include "ui/loan_panel.h"

namespace {

// The one panel this library has drawn; cleared when it goes, also when the
// host deletes its container first.
QPointer<tallora::loan::LoanPanel>& ThePanel() {
    static QPointer<tallora::loan::LoanPanel> panel;
    return panel;
}

}  // namespace

extern "C" TALLORA_PANEL_EXPORT int32_t TALLORA_PANEL_CALL Init(intptr_t hostWindow) {
    if (!qApp) return 0;
    QWidget* host = QWidget::find(static_cast<WId>(hostWindow));
    if (!host) return 0;
    UnInit();  // a second Init replaces the first panel
    auto* panel = new tallora::loan::LoanPanel(host);
    panel->show();
    ThePanel() = panel;
    return 1;
}

extern "C" TALLORA_PANEL_EXPORT int32_t TALLORA_PANEL_CALL UnInit(void) {
    delete ThePanel().data();
    ThePanel() = nullptr;
    return 1;
}
