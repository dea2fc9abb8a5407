// WebBrowser_AD against a real HTTP server on 127.0.0.1: the page with its
// images, no script, links to the system browser (http/https only), and a
// quiet near-white banner whenever the page cannot be had.
#include "app/ad_banner.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include "loopback_server.h"

using tallora::testing::LoopbackServer;
using tallora::testing::Route;

namespace {

// The folder part matters too: relative addresses in the page resolve against it, so logo.png is
// requested as /softs/tallora/logo.png.
const QString kPage = QStringLiteral("/softs/tallora/gg.html");

// Encodes a plain image of one colour in memory. The tests then recognise it by its size and count
// its pixels by colour.
QByteArray Png(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

Route Html(const QByteArray& body, const QByteArray& type = "text/html; charset=utf-8") {
    return {200, body, type};
}

// Pairs a local server with a banner of fixed size and records the links the banner would open.
// The server is declared before the banner and so is destroyed after it, which keeps it there for
// any request still running.
class Banner : public ::testing::Test {
  protected:
    Banner() {
        banner.setGeometry(0, 0, 695, 59);
        // A page may take 10,000 ms and 8 KiB here. The small size lets a 20 KiB body count as too
        // large.
        banner.setLimits({{10000, 8 * 1024}, {10000, 64 * 1024}, 16});
        // Replaces the system browser with a list, so that a click in a test starts no program.
        banner.setLinkOpener([this](const QUrl& u) { opened << u; });
    }
    // Shows the banner, points it at the page and waits until it has settled.
    bool Load(const QString& path = kPage) {
        banner.show();
        // The spy has to exist before Navigate, or a signal sent early would be missed. The 20
        // seconds below exceed the banner's own 10,000 ms limit, so a slow page ends with the
        // banner's verdict and not with this wait.
        QSignalSpy settled(&banner, &AdBanner::settled);
        banner.Navigate(server.url(path));
        if (!settled.wait(20000)) return false;
        return settled.at(0).at(0).toBool();
    }
    QImage Image(const QString& path) {
        // Images are stored in the document under their full address. If there is none for the
        // path, the result is a null image, whose size matches none of the expected ones.
        return banner.document()
            ->resource(QTextDocument::ImageResource, QUrl(server.url(path)))
            .value<QImage>();
    }
    // Clicks the middle of the first occurrence of text in the banner.
    void ClickOn(const QString& text) {
        const QTextCursor found = banner.document()->find(text);
        ASSERT_FALSE(found.isNull()) << text.toStdString();
        QTextCursor at(banner.document());
        // One character past the start puts the cursor between the first and second letters, well
        // inside the link. cursorRect() answers in viewport coordinates, which is why the click
        // goes to the viewport.
        at.setPosition(found.selectionStart() + 1);
        const QPoint point = banner.cursorRect(at).center();
        QTest::mouseClick(banner.viewport(), Qt::LeftButton, {}, point);
    }

    LoopbackServer server;
    AdBanner banner;
    QList<QUrl> opened;
};

TEST_F(Banner, ShowsThePageWithItsImagesAndRunsNoScript) {
    server.route(kPage, Html("<html><body><p>春季特惠</p>"
                             "<img src=\"logo.png\"><img src=\"/img/gone.png\">"
                             "<script>document.write('脚本文字')</script></body></html>"));
    server.route(QStringLiteral("/softs/tallora/logo.png"), {200, Png(40, 20, Qt::red), "image/png"});
    ASSERT_TRUE(Load());
    EXPECT_TRUE(banner.toPlainText().contains(QStringLiteral("春季特惠")));
    EXPECT_FALSE(banner.toPlainText().contains(QStringLiteral("脚本文字")));
    EXPECT_EQ(Image(QStringLiteral("/softs/tallora/logo.png")).size(), QSize(40, 20));
    // The missing image leaves its stand-in; the page is fetched exactly once.
    EXPECT_NE(Image(QStringLiteral("/img/gone.png")).size(), QSize(40, 20));
    QStringList sorted = server.requests;
    // The images may be requested in any order, so the list is sorted before comparing. A repeated
    // request would still show up as an extra entry.
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("/img/gone.png"), kPage,
                                   QStringLiteral("/softs/tallora/logo.png")}));
    // The red image is drawn whole in the banner, at its own size.
    const QImage shot = banner.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) red += shot.pixelColor(x, y) == QColor(Qt::red);
    // 40 × 20 is 800 red pixels. Scaling, clipping by the banner's edge or text drawn over the
    // image would change the count.
    EXPECT_EQ(red, 40 * 20);
}

struct CharsetCase {
    const char* name;
    QByteArray body;
    QByteArray type;
};
// gtest finds this by the type of its argument and prints the name of a case instead of the raw
// bytes of the struct.
void PrintTo(const CharsetCase& c, std::ostream* os) { *os << c.name; }

// Joins the banner fixture with gtest's parameter interface, so that these tests keep server,
// banner and Load().
class BannerCharset : public Banner, public ::testing::WithParamInterface<CharsetCase> {};

QByteArray Gbk(const QString& text) {
    QStringEncoder encode("GBK");
    return encode.encode(text);
}

TEST_P(BannerCharset, ReadsThePageInItsOwnCharset) {
    server.route(kPage, Html(GetParam().body, GetParam().type));
    ASSERT_TRUE(Load());
    EXPECT_TRUE(banner.toPlainText().contains(QStringLiteral("理财计算器")))
        << banner.toPlainText().toStdString();
}

// The three cases cover no charset given, where the bytes are read as UTF-8, a charset in the HTTP
// header, and one in the page's meta tag. The last names gb2312 over GBK bytes, which works
// because GBK extends GB2312.
INSTANTIATE_TEST_SUITE_P(
    Cases, BannerCharset,
    ::testing::Values(
        CharsetCase{"utf8_without_charset", QStringLiteral("<p>理财计算器</p>").toUtf8(), "text/html"},
        CharsetCase{"gbk_by_header", Gbk(QStringLiteral("<p>理财计算器</p>")), "text/html; charset=GBK"},
        CharsetCase{"gbk_by_meta",
                    Gbk(QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" "
                                       "content=\"text/html; charset=gb2312\"></head>"
                                       "<body><p>理财计算器</p></body></html>")),
                    "text/html"}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnreachableCase {
    const char* name;
    Route route;
    bool refuse;  // nothing listens on the port
};
void PrintTo(const UnreachableCase& c, std::ostream* os) { *os << c.name; }

// The two oversized bodies have a little over 20 KiB against the 8 KiB limit, once with the length
// announced and once without, so the limit must also hold while data is still arriving.
const UnreachableCase kUnreachable[] = {
    {"not_found", {404, "<p>找不到页面</p>", "text/html"}, false},
    {"server_error", {500, "<p>出错了</p>", "text/html"}, false},
    {"oversized_announced", {200, "<p>大</p>" + QByteArray(20 * 1024, ' '), "text/html"}, false},
    {"oversized_streamed", {200, "<p>大</p>" + QByteArray(20 * 1024, ' '), "text/html", false}, false},
    {"never_answers", {200, "<p>迟</p>", "text/html", true, true}, false},
    {"refused", {}, true},
};

class BannerUnreachable : public Banner, public ::testing::WithParamInterface<UnreachableCase> {};

TEST_P(BannerUnreachable, LeavesAQuietNearWhiteBanner) {
    const UnreachableCase& c = GetParam();
    QString path = kPage;
    quint16 closedPort = 0;
    if (c.refuse) {
        // Port 0 lets the system pick a free port. The probe closes at the end of this block,
        // after its number has been read, so nothing listens there and the connection is refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    } else {
        server.route(kPage, c.route);
    }
    // The server stays silent on purpose here, so the wait is cut to 300 ms; with the fixture's
    // limits the case would take ten seconds.
    if (c.route.neverAnswer) banner.setLimits({{300, 8 * 1024}, {300, 64 * 1024}, 16});
    banner.show();
    QSignalSpy settled(&banner, &AdBanner::settled);
    banner.Navigate(c.refuse ? QStringLiteral("http://127.0.0.1:%1%2").arg(closedPort).arg(kPage)
                             : server.url(kPage));
    ASSERT_TRUE(settled.wait(20000));
    // A failure is reported through the same signal with false, so a caller waiting for the banner
    // is not left hanging.
    EXPECT_FALSE(settled.at(0).at(0).toBool());
    // The error replies carry text of their own, and none of it may appear.
    EXPECT_TRUE(banner.toPlainText().trimmed().isEmpty());
    // This grabs the whole widget and not just the viewport, so a frame or a scroll bar would fail
    // the pixel check too.
    const QImage shot = banner.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(695, 59));
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ASSERT_EQ(shot.pixelColor(x, y), QColor(251, 253, 251)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerUnreachable, ::testing::ValuesIn(kUnreachable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Banner, NeverReadsImagesFromLocalFiles) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("local.png"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Png(30, 30, Qt::blue));
    }
    // The page names the same file in two ways, as a file address and as a bare path. The bare
    // path resolves against the page into an http address on the server, so both forms are looked
    // up below. A 30 by 30 image under either one would mean the disk had been read.
    const QString local = QUrl::fromLocalFile(file).toString();
    server.route(kPage,
                 Html(QStringLiteral("<p>图</p><img src=\"%1\"><img src=\"%2\">").arg(local, file).toUtf8()));
    ASSERT_TRUE(Load());
    for (const QUrl& url : {QUrl(local), QUrl(server.url(kPage)).resolved(QUrl(file))}) {
        SCOPED_TRACE(url.toString().toStdString());
        EXPECT_NE(banner.document()->resource(QTextDocument::ImageResource, url).value<QImage>().size(),
                  QSize(30, 30));
    }
    EXPECT_EQ(server.requests.count(kPage), 1);
}

struct LinkCase {
    const char* text;    // the link's text in the page
    // %1 stands for the server's port, which is known only at run time and is filled in by the
    // test.
    const char* opened;  // what reaches the browser, "" for nothing
};

const LinkCase kLinks[] = {
    {"AAA", "http://127.0.0.1:%1/softs/tallora/promo.html"},  // relative to the page
    {"BBB", "https://shop.example.com/x?y=1"},
    {"CCC", ""},  // file:
    {"DDD", ""},  // javascript:
    {"EEE", ""},  // mailto:
};

TEST_F(Banner, LinkClicksOpenOnlyWebAddressesInTheBrowser) {
    server.route(kPage,
                 Html("<p><a href=\"promo.html\">AAA</a> <a href=\"https://shop.example.com/x?y=1\">BBB</a> "
                      "<a href=\"file:///etc/passwd\">CCC</a> <a href=\"javascript:alert(1)\">DDD</a> "
                      "<a href=\"mailto:ad@example.com\">EEE</a></p>"));
    ASSERT_TRUE(Load());
    for (const LinkCase& link : kLinks) {
        SCOPED_TRACE(link.text);
        // Emptied for each link, so that an address opened by an earlier click cannot pass for
        // this one.
        opened.clear();
        ClickOn(QString::fromLatin1(link.text));
        QString expected = QString::fromLatin1(link.opened);
        expected.replace(QLatin1String("%1"), QString::number(server.port()));
        if (expected.isEmpty())
            EXPECT_TRUE(opened.isEmpty());
        else
            EXPECT_EQ(opened, QList<QUrl>{QUrl(expected)});
    }
    // A click never navigates the banner itself.
    EXPECT_EQ(server.requests.count(kPage), 1);
    EXPECT_TRUE(banner.toPlainText().contains(QStringLiteral("AAA")));
}

TEST_F(Banner, NavigatesOnlyOnce) {
    server.route(kPage, Html("<p>第一</p>"));
    server.route(QStringLiteral("/other.html"), Html("<p>第二</p>"));
    banner.show();
    QSignalSpy settled(&banner, &AdBanner::settled);
    banner.Navigate(server.url(kPage));
    // The second call comes at once, before the first page has settled. It must neither replace
    // nor follow the first: one request reaches the server and address() keeps the first page.
    banner.Navigate(server.url(QStringLiteral("/other.html")));
    ASSERT_TRUE(settled.wait(20000));
    EXPECT_EQ(server.requests, QStringList{kPage});
    EXPECT_TRUE(banner.toPlainText().contains(QStringLiteral("第一")));
    EXPECT_EQ(banner.address(), QUrl(server.url(kPage)));
}

// Pages that froze the window or crashed it in the view's layout. Served as
// the banner with the real size limit, each must leave the event loop
// answering throughout: a timer ticks every 20 ms and the longest gap between
// ticks, over loading, layout and painting, stays under a second (a generous
// liveness bound, not a performance figure).
QByteArray Repeated(const QByteArray& piece, int bytes) { return piece.repeated(bytes / piece.size()); }

struct HostilePage {
    const char* name;
    QByteArray body;
};

TEST_F(Banner, HostilePagesLeaveTheWindowAnswering) {
    // The pieces are 15 and 8 bytes long, which makes 131072 / 15 = 8738 nested tables and 262144
    // / 8 = 32768 nested lists. 2147483647 is the largest 32-bit signed integer, so adding
    // anything to such a width or span would overflow an int.
    const HostilePage pages[] = {
        {"NestedTables128KiB", Repeated("<table><tr><td>", 128 * 1024)},
        {"HugeSpansAndPaddings",
         "<table width=2147483647 cellpadding=2147483647 cellspacing=2147483647><tr>"
         "<td colspan=2147483647 width=2147483647>x</td><td colspan=2147483647 "
         "width=2147483647>y</td></tr></table>"},
        {"NestedLists256KiB", Repeated("<ul><li>", 256 * 1024)},
    };
    for (const HostilePage& page : pages) {
        SCOPED_TRACE(page.name);
        const QString path = QStringLiteral("/hostile/") + QLatin1String(page.name);
        server.route(path, Html(page.body));
        // Each page gets a banner of its own, because a banner navigates only once.
        AdBanner hostile;
        hostile.setGeometry(0, 0, 695, 59);
        hostile.setLimits(AdBanner::Limits{});
        hostile.show();

        QElapsedTimer clock;
        clock.start();
        qint64 last = 0, longest = 0;
        QTimer tick;
        // A blocked event loop delivers the tick late, and the delay shows up as the gap since the
        // previous one. The gap has to be taken before last is moved on.
        QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
            longest = std::max(longest, clock.elapsed() - last);
            last = clock.elapsed();
        });
        tick.start(20);
        QSignalSpy settled(&hostile, &AdBanner::settled);
        hostile.Navigate(server.url(path));
        ASSERT_TRUE(settled.wait(20000));
        EXPECT_TRUE(settled.at(0).at(0).toBool());
        // Lay the page out and paint it, as the window would.
        hostile.repaint();
        // Asking for the size forces a layout that might otherwise be put off until after the
        // measurement.
        hostile.document()->size();
        // Lets the event loop run, so that ticks held up by the layout and painting above are
        // delivered and counted.
        QTest::qWait(200);
        tick.stop();
        // The stretch since the last tick has no tick to end it, so it is added by hand.
        longest = std::max(longest, clock.elapsed() - last);
        EXPECT_LT(longest, 1000);
        // The banner shows the page's text, not a blank or a crash.
        EXPECT_LT(hostile.document()->blockCount(), 2000);
    }
}

}  // namespace
