// WebBrowser_AD in the window: it only remembers the ad page's address while
// the window starts; the banner library is loaded, and the page requested,
// when Open runs after the first paint.
#include "app/banner_host.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/form_main.h"
#include "app/vendor_address.h"

namespace {

// An address nobody answers: the fetch fails at once and nothing is shown.
const QString kNowhere = QStringLiteral("http://127.0.0.1:9/softs/tallora/gg.html");

TEST(BannerHost, RemembersTheFirstAddressAndFetchesNothingBeforeOpen) {
    BannerHost host;
    host.Navigate(kNowhere);
    host.Navigate(QStringLiteral("http://127.0.0.1:9/elsewhere.html"));
    EXPECT_EQ(host.address(), kNowhere);
    EXPECT_EQ(host.view(), nullptr);
    EXPECT_TRUE(host.findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(host.accessibleName(), QStringLiteral("广告"));
    EXPECT_EQ(host.focusPolicy(), Qt::NoFocus);
}

TEST(BannerHost, OpenShowsTheBannerFromItsLibraryOnce) {
    BannerHost host;
    host.resize(695, 59);
    host.Navigate(kNowhere);
    host.Open();
    QWidget* view = host.view();
    ASSERT_NE(view, nullptr) << "libtallora_banner beside the test program";
    EXPECT_EQ(view->parentWidget(), &host);
    EXPECT_EQ(view->geometry(), host.rect());
    EXPECT_TRUE(view->inherits("QTextBrowser"));
    host.Open();  // a second call makes no second banner
    EXPECT_EQ(host.view(), view);
    EXPECT_EQ(host.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
}

TEST(BannerHost, WithoutItsLibraryTheStripStaysEmpty) {
    QTemporaryDir empty;
    BannerHost host;
    host.setFolder(empty.path());
    host.Navigate(kNowhere);
    host.Open();
    EXPECT_EQ(host.view(), nullptr);
    EXPECT_TRUE(host.findChildren<QWidget*>().isEmpty());
}

TEST(BannerHost, TheWindowAsksForTheAdPageButFetchesNothingWhileItStarts) {
    Form_Main w;
    w.Form_Load();
    EXPECT_EQ(w.WebBrowser_AD->address(), AdPageAddress());
    EXPECT_EQ(w.WebBrowser_AD->view(), nullptr);
    EXPECT_EQ(w.WebBrowser_AD->geometry(), QRect(0, 0, 695, 59));
}

}  // namespace
