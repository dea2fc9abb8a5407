#include "vendor_address.h"

#include <QSettings>
#include <QUrl>

#include "common/net/web_address.h"

#ifndef TALLORA_VENDOR_HOST
#error "TALLORA_VENDOR_HOST is set by app/CMakeLists.txt"
#endif

namespace {

QString WithoutTrailingSlash(QString host) {
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host;
}

}  // namespace

QString VendorHost() {
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tallora"),
                             QStringLiteral("Tallora"));
    const QString configured =
        WithoutTrailingSlash(settings.value(QLatin1String(kVendorHostKey)).toString().trimmed());
    // Only a bare http/https host (with an optional port) is taken; anything
    // else in the file falls back to the build's default.
    const QUrl url(configured, QUrl::StrictMode);
    if (!configured.isEmpty() && tallora::IsWebAddress(url) && url.path().isEmpty() && !url.hasQuery() &&
        !url.hasFragment() && url.userInfo().isEmpty())
        return configured;
    return WithoutTrailingSlash(QStringLiteral(TALLORA_VENDOR_HOST));
}

QString VendorAddress(const QString& path) { return VendorHost() + path; }
