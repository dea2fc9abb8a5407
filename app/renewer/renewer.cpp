// The exported entry point of the updater library.
#define TALLORA_RENEWER_LIBRARY
#include <QApplication>
#include <QThread>
#include <cstring>

#include "tallora_renewer.h"
#include "update_check.h"

extern "C" TALLORA_RENEWER_EXPORT int32_t TALLORA_RENEWER_CALL BeginUpdate(const char* url, int32_t mode) {
    if (mode != TALLORA_RENEWER_MODE_CHECK_AND_TELL || url == nullptr) return 0;
    // The check lives on the event loop of the GUI thread that calls it.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr || QThread::currentThread() != app->thread()) return 0;
    constexpr size_t kLongestAddress = 2048;
    const size_t length = strnlen(url, kLongestAddress + 1);
    if (length > kLongestAddress) return 0;

    renewer::CheckOptions options;
    options.runningVersion = TALLORA_RUNNING_VERSION;
    auto* check = new renewer::UpdateCheck(std::move(options), app);
    QObject::connect(check, &renewer::UpdateCheck::finished, check, &QObject::deleteLater);
    check->start(QUrl(QString::fromUtf8(url, qsizetype(length)), QUrl::StrictMode));
    return 1;
}
