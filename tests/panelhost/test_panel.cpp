// A stand-in panel library: records Init (with the handle it got and whether
// that handle led to a widget) and UnInit, and draws one label in its host.
// Built with PANEL_INIT_FAILS it draws nothing and reports that from Init.
#define TALLORA_PANEL_LIBRARY
#include <QLabel>
#include <QPointer>
#include <string>

#include "record.h"
#include "tallora_panel.h"

namespace {
QPointer<QLabel> g_drawn;
}

extern "C" TALLORA_PANEL_EXPORT int32_t TALLORA_PANEL_CALL Init(intptr_t hostWindow) {
    QWidget* host = QWidget::find(static_cast<WId>(hostWindow));
    TestRecord(std::string(PANEL_NAME) + ".Init " + std::to_string(hostWindow) +
               (host != nullptr ? " found" : " lost"));
#ifdef PANEL_INIT_FAILS
    return 0;
#else
    if (host == nullptr) return 0;
    g_drawn = new QLabel(QStringLiteral(PANEL_NAME), host);
    g_drawn->setObjectName(QStringLiteral("TestPanel_" PANEL_NAME));
    g_drawn->show();
    return 1;
#endif
}

extern "C" TALLORA_PANEL_EXPORT int32_t TALLORA_PANEL_CALL UnInit(void) {
    TestRecord(std::string(PANEL_NAME) + ".UnInit");
    delete g_drawn;
    return 1;
}
