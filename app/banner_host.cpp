#include "banner_host.h"

#include "app/banner/tallora_banner.h"
#include "common/widgets/look.h"

BannerHost::BannerHost(QWidget* parent) : QWidget(parent), library_(QStringLiteral("tallora_banner")) {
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
    if (!library_.load()) return;
    auto open = library_.resolve<TalloraBannerOpenFn>(kTalloraBannerOpen);
    if (open == nullptr) return;
    const QByteArray url = address_.toUtf8();
    view_ = open(this, url.constData());
}
