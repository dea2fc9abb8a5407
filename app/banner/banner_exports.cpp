#include <QString>

#include "app/ad_banner.h"
#include "tallora_banner.h"

extern "C" TALLORA_BANNER_EXPORT QWidget* tallora_banner_open(QWidget* host, const char* url) {
    auto* banner = new AdBanner(host);
    banner->setObjectName(QStringLiteral("WebBrowser_AD_View"));
    banner->setGeometry(host->rect());
    banner->show();
    const QString address = QString::fromUtf8(url);
    if (!address.isEmpty()) banner->Navigate(address);
    return banner;
}
