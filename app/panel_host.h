// Hosts one calculator panel library: loads it from the application's own
// folder, calls its Init with the host container's native window handle and
// its UnInit at the end.
#pragma once

#include <QString>
#include <QWidget>

class PanelHost {
public:
    // baseName is the library's name without platform prefix or suffix ("Numpane").
    explicit PanelHost(QString baseName);
    void Init(QWidget* container);
    void UnInit();

private:
    QString baseName_;
};
