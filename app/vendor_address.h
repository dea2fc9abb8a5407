// The two addresses on the vendor's web host. The host is a setting: the key
// "vendor/host" of the user's configuration file (Tallora/Tallora.ini in the
// user's configuration folder) when it holds an http or https address, else
// the build's default (CMake cache variable TALLORA_VENDOR_HOST). So a
// deployment or a test can point the program elsewhere without rebuilding.
#pragma once

#include <QString>

// The configuration key of the vendor's host.
inline constexpr const char* kVendorHostKey = "vendor/host";

// The host in use, without trailing '/'.
QString VendorHost();
QString VendorAddress(const QString& path);

inline QString UpdateManifestAddress() { return VendorAddress(QStringLiteral("/softs/tallora/update.txt")); }
inline QString AdPageAddress() { return VendorAddress(QStringLiteral("/softs/tallora/gg.html")); }
