#include "banner_host.h"

#include <QFileInfo>

#include "app/banner/tallora_banner.h"
#include "common/qt/library_path.h"
#include "common/widgets/look.h"

BannerHost::BannerHost(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("广告"));
    setFocusPolicy(Qt::NoFocus);
    tallora::look::PaintBack(this);
}

void BannerHost::Navigate(const QString& url) {
    if (!address_.isEmpty() || url.isEmpty()) return;
    address_ = url;
}

void BannerHost::Open() {
    if (opened_) return;
    opened_ = true;
    const QString path = tallora::LibraryPathIn(folder_, QStringLiteral("tallora_banner"));
    // Only this file: an absolute path keeps the loader off the system's search path.
    if (!QFileInfo(path).isFile()) return;
    library_.setFileName(path);
    if (!library_.load()) return;
    auto open = reinterpret_cast<TalloraBannerOpenFn>(library_.resolve(kTalloraBannerOpen));
    if (open == nullptr) return;
    const QByteArray url = address_.toUtf8();
    view_ = open(this, url.constData());
}
