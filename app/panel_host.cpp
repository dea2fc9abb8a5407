#include "panel_host.h"

PanelHost::PanelHost(QString baseName) : baseName_(std::move(baseName)) {}

void PanelHost::Init(QWidget*) {}

void PanelHost::UnInit() {}
