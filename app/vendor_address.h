// The two addresses on the vendor's web host. The host is a build setting
// (CMake cache variable TALLORA_VENDOR_HOST), not something read at run time.
#pragma once

#include <QString>

#ifndef TALLORA_VENDOR_HOST
#error "TALLORA_VENDOR_HOST is set by app/CMakeLists.txt"
#endif

inline QString VendorAddress(const QString& path) {
    QString host = QStringLiteral(TALLORA_VENDOR_HOST);
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host + path;
}

inline QString UpdateManifestAddress() { return VendorAddress(QStringLiteral("/softs/tallora/update.txt")); }
inline QString AdPageAddress() { return VendorAddress(QStringLiteral("/softs/tallora/gg.html")); }
