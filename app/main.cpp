#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "common/qt/sound.h"
#include "form_main.h"
#include "single_instance.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallora"));

    // Initialize: the single-instance guard runs before any window exists.
    InstanceGuard guard;
    if (guard.ActivatePreviousInstance()) return 0;

    Form_Main w;
    guard.setWindow(&w);
    w.Form_Load();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        w.move(screen->availableGeometry().center() - w.rect().center());
    w.show();
    // The audio output comes up right after the first paint, not before it
    // and not on the first key.
    QTimer::singleShot(0, &w, [] { tallora::PrepareAudio(); });
    QObject::connect(&app, &QApplication::aboutToQuit, &w, &Form_Main::Form_Unload);
    return app.exec();
}
