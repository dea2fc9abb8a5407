// The one export of the banner library (libtallora_banner.so): it makes the
// banner view inside the host strip, filling it, and starts fetching the page
// at url (UTF-8; empty: nothing is fetched). Returns the view, owned by host.
#pragma once

class QWidget;

#if defined(_WIN32)
#define TALLORA_BANNER_EXPORT __declspec(dllexport)
#else
#define TALLORA_BANNER_EXPORT __attribute__((visibility("default")))
#endif

inline constexpr const char* kTalloraBannerOpen = "tallora_banner_open";
using TalloraBannerOpenFn = QWidget* (*)(QWidget* host, const char* url);
