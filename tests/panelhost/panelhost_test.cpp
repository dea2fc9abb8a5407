// The hosted panels and the update call, through the real window: recording
// libraries stand in for the three panels and the updater.
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <tuple>
#include <vector>

#include "app/banner_host.h"
#include "app/form_main.h"
#include "app/vendor_address.h"
#include "loopback_server.h"
#include "record.h"
#include "recorders.h"
#include "wait_until.h"

namespace {

using Log = std::vector<std::string>;

std::string Handle(QWidget* w) { return std::to_string(static_cast<intptr_t>(w->winId())); }

QString Expected(const char* path) {
    QString host = QStringLiteral(TALLORA_VENDOR_HOST);
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host + QLatin1String(path);
}

Log BeginUpdateCalls(const Log& log) {
    Log out;
    for (const auto& line : log)
        if (line.rfind("Renewer.", 0) == 0 || line.rfind("broken.", 0) == 0) out.push_back(line);
    return out;
}

// The start-up record of a window whose three panels load: the page
// initialisers, then each panel's Init step and its call, which found the
// panel's own container.
Log LoadedWithEveryPanel(Form_Main& w) {
    return {
        "step LoadAdBanner",    "step Car_Init",
        "step Stock_Init",      "step House_Init",
        "step Bank_Init",       "step Life_Init",
        "step Loan_Init",       "Loanpane.Init " + Handle(w.PageContainer(u"Picture_Loan")) + " found",
        "step Accounting_Init", "Ledgpane.Init " + Handle(w.PageContainer(u"Picture_Accounting")) + " found",
        "step Normal_Init",     "Numpane.Init " + Handle(w.PageContainer(u"Picture_Normal")) + " found"};
}

// Its shut-down record: each panel's UnInit step and call, in the same order.
const Log kClosedWithEveryPanel = {"step Loan_UnInit", "Loanpane.UnInit",    "step Accounting_UnInit",
                                   "Ledgpane.UnInit",  "step Normal_UnInit", "Numpane.UnInit"};

class HostedPanels : public ::testing::Test {
  protected:
    void SetUp() override {
        TestRecordTake();
        // No configuration of the user running the tests: the build's default host.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
        // The banner's request goes to a loopback server standing in as proxy,
        // so no test reaches the vendor's host. The fetch helper takes the
        // proxy from the environment it inherits.
        const QByteArray address = "http://127.0.0.1:" + QByteArray::number(proxy.port());
        for (const char* name : kProxyVariables) {
            saved.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
            qputenv(name, address);
        }
        for (const char* name : {"no_proxy", "NO_PROXY"}) {
            saved.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
            qunsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value, wasSet] : saved) {
            if (wasSet)
                qputenv(name, value);
            else
                qunsetenv(name);
        }
    }

    // A window that loads from folder and records each start-up and shut-down step.
    std::unique_ptr<Form_Main> Window(const char* folder) {
        auto w = std::make_unique<Form_Main>();
        w->setPanelFolder(QString::fromUtf8(folder));
        w->onStep = [](std::string_view step) { TestRecord("step " + std::string(step)); };
        return w;
    }
    // Loaded, then shown, as main() does.
    static void Start(Form_Main& w) {
        w.Form_Load();
        w.show();
    }

    static constexpr const char* kProxyVariables[] = {"http_proxy", "https_proxy", "HTTP_PROXY",
                                                      "HTTPS_PROXY"};
    std::vector<std::tuple<const char*, QByteArray, bool>> saved;
    QTemporaryDir config;
    tallora::testing::LoopbackServer proxy;
    tallora::testing::SoundRecorder sounds;
    tallora::testing::MessageRecorder messages;
};

TEST_F(HostedPanels, InitAfterThePageInitialisersAndUnInitInTheSameOrder) {
    auto w = Window(TEST_PANELS_FULL);
    Start(*w);
    EXPECT_EQ(TestRecordTake(), LoadedWithEveryPanel(*w));

    // Each panel drew inside its own container; the program drew nothing there.
    const std::pair<QWidget*, const char*> drawn[] = {
        {w->PageContainer(u"Picture_Normal"), "TestPanel_Numpane"},
        {w->PageContainer(u"Picture_Accounting"), "TestPanel_Ledgpane"},
        {w->PageContainer(u"Picture_Loan"), "TestPanel_Loanpane"}};
    for (const auto& [container, name] : drawn) {
        SCOPED_TRACE(name);
        const auto children = container->findChildren<QWidget*>();
        ASSERT_EQ(children.size(), 1);
        EXPECT_EQ(children.front()->objectName(), QLatin1String(name));
    }
    // Showing a panel is bringing its container to the front.
    w->SwitchPage(3);
    EXPECT_EQ(w->FrontPage(), w->PageContainer(u"Picture_Loan"));

    w->close();
    EXPECT_EQ(TestRecordTake(), kClosedWithEveryPanel);
    EXPECT_TRUE(w->PageContainer(u"Picture_Loan")->findChildren<QWidget*>().isEmpty());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(HostedPanels, BannerIsPointedAtTheAdPageOnce) {
    auto w = Window(TEST_PANELS_FULL);
    ASSERT_NE(w->findChild<QWidget*>(QStringLiteral("WebBrowser_AD")), nullptr);
    EXPECT_EQ(w->WebBrowser_AD->geometry(), QRect(0, 0, 695, 59));
    Start(*w);
    EXPECT_EQ(QUrl(w->WebBrowser_AD->address()), QUrl(Expected("/softs/tallora/gg.html")));
    // The banner itself comes from its library once the window has been
    // painted (main opens it then), and is pointed at the same page.
    w->WebBrowser_AD->Open();
    QWidget* view = w->WebBrowser_AD->view();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->inherits("AdBanner"));  // made by the library: its own copy of the class
    EXPECT_EQ(view->property("address").toUrl(), QUrl(Expected("/softs/tallora/gg.html")));
    // Its request leaves through the proxy (a loopback host is reached directly).
    const QString host = QUrl(Expected("/softs/tallora/gg.html")).host();
    if (!QHostAddress(host).isLoopback() && host != QLatin1String("localhost")) {
        ASSERT_TRUE(tallora::testing::WaitUntil([&] { return !proxy.requests.isEmpty(); }));
        EXPECT_TRUE(proxy.requests.front().contains(host)) << proxy.requests.front().toStdString();
    }
}

TEST_F(HostedPanels, UpdateCheckRunsOnceWithTheManifestAddressAndMode3) {
    auto w = Window(TEST_PANELS_FULL);
    EXPECT_EQ(w->Timer_Update->interval(), 5000);
    // The same timer, shortened so the test need not wait five seconds.
    w->Timer_Update->setInterval(20);
    Start(*w);
    Log calls;
    ASSERT_TRUE(tallora::testing::WaitUntil([&] {
        const Log more = BeginUpdateCalls(TestRecordTake());
        calls.insert(calls.end(), more.begin(), more.end());
        return !calls.empty();
    }));
    // Many more intervals pass: no second call.
    QTest::qWait(300);
    const Log later = BeginUpdateCalls(TestRecordTake());
    calls.insert(calls.end(), later.begin(), later.end());
    const Log expected = {"Renewer.BeginUpdate " + Expected("/softs/tallora/update.txt").toStdString() +
                          " 3"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(w->Timer_Update->isActive());
}

TEST_F(HostedPanels, ClosingBeforeTheCheckMeansNoUpdateCallButAllPanelsReleased) {
    auto w = Window(TEST_PANELS_FULL);
    w->Timer_Update->setInterval(50);
    Start(*w);
    TestRecordTake();
    w->close();
    QTest::qWait(300);
    EXPECT_EQ(TestRecordTake(), kClosedWithEveryPanel);
}

TEST_F(HostedPanels, PanelWhoseInitFailsGetsTheGreyNoteAndStillItsUnInit) {
    auto w = Window(TEST_PANELS_FAILING);
    Start(*w);
    EXPECT_EQ(TestRecordTake(), LoadedWithEveryPanel(*w));

    // Only the container whose panel reported failure shows the note.
    auto* note =
        w->PageContainer(u"Picture_Accounting")->findChild<QLabel*>(QStringLiteral("Label_PanelMissing"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("未能加载“财会计算”组件（%1），此页暂不可用。")
                                .arg(QStringLiteral(LIB_PREFIX "Ledgpane" LIB_SUFFIX)));
    EXPECT_EQ(note->palette().color(QPalette::WindowText), QColor(128, 128, 128));
    w->SwitchPage(1);  // only the page in front is shown: the note shows when its tab is opened
    EXPECT_TRUE(note->isVisibleTo(w.get()));
    for (QWidget* drawn : {w->PageContainer(u"Picture_Normal"), w->PageContainer(u"Picture_Loan")}) {
        SCOPED_TRACE(drawn->objectName().toStdString());
        EXPECT_EQ(drawn->findChild<QLabel*>(QStringLiteral("Label_PanelMissing")), nullptr);
        EXPECT_EQ(drawn->findChildren<QWidget*>().size(), 1);
    }

    w->close();
    EXPECT_EQ(TestRecordTake(), kClosedWithEveryPanel);
}

TEST_F(HostedPanels, UnloadableLibrariesAreNeverCalledAndTheirPagesSaySo) {
    auto w = Window(TEST_PANELS_BROKEN);
    w->Timer_Update->setInterval(20);
    Start(*w);
    const Log expectedLoad = {"step LoadAdBanner", "step Car_Init",        "step Stock_Init",
                              "step House_Init",   "step Bank_Init",       "step Life_Init",
                              "step Loan_Init",    "step Accounting_Init", "step Normal_Init"};
    EXPECT_EQ(TestRecordTake(), expectedLoad);

    struct Row {
        QWidget* container;
        const char* tab;
        const char* library;
    };
    const Row rows[] = {
        {w->PageContainer(u"Picture_Normal"), "普通计算", "Numpane"},       // not a library
        {w->PageContainer(u"Picture_Accounting"), "财会计算", "Ledgpane"},  // absent
        {w->PageContainer(u"Picture_Loan"), "房贷计算", "Loanpane"},        // no UnInit
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.library);
        const QString file =
            QStringLiteral(LIB_PREFIX) + QLatin1String(r.library) + QStringLiteral(LIB_SUFFIX);
        auto* note = r.container->findChild<QLabel*>(QStringLiteral("Label_PanelMissing"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(
            note->text(),
            QStringLiteral("未能加载“%1”组件（%2），此页暂不可用。").arg(QString::fromUtf8(r.tab), file));
        EXPECT_EQ(note->palette().color(QPalette::WindowText), QColor(128, 128, 128));
        // Only the page in front is shown: the note shows when its tab is opened.
        for (int i = 0; i < 10; ++i)
            if (w->PageContainer(i) == r.container) w->SwitchPage(i);
        EXPECT_TRUE(note->isVisibleTo(w.get()));
    }

    // The update tick comes and goes: the updater lacks BeginUpdate, so nothing is called.
    ASSERT_TRUE(tallora::testing::WaitUntil([&] { return !w->Timer_Update->isActive(); }));
    QTest::qWait(100);
    // The rest of the window works as ever.
    w->SwitchPage(7);
    EXPECT_EQ(w->FrontPage(), w->PageContainer(u"Picture_Stock"));
    w->close();
    const Log expectedClose = {"step Loan_UnInit", "step Accounting_UnInit", "step Normal_UnInit"};
    EXPECT_EQ(TestRecordTake(), expectedClose);
}

// The vendor's host from the user's configuration, or the build's default.
TEST_F(HostedPanels, VendorHostComesFromTheConfigurationWhenItIsAWebHost) {
    const QString fallback = Expected("");
    struct Row {
        const char* configured;  // nullptr: no key
        QString host;
    };
    const Row rows[] = {
        {nullptr, fallback},
        {"http://127.0.0.1:8080", QStringLiteral("http://127.0.0.1:8080")},
        {"https://ads.example.org/", QStringLiteral("https://ads.example.org")},
        {" https://ads.example.org ", QStringLiteral("https://ads.example.org")},
        {"", fallback},
        {"ftp://ads.example.org", fallback},
        {"file:///etc", fallback},
        {"javascript:alert(1)", fallback},
        {"https://ads.example.org/path", fallback},
        {"https://user:pw@ads.example.org", fallback},
        {"ads.example.org", fallback},
    };
    const QString file = config.filePath(QStringLiteral("Tallora/Tallora.ini"));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.configured ? r.configured : "(none)");
        QFile::remove(file);
        if (r.configured) {
            QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tallora"),
                        QStringLiteral("Tallora"));
            s.setValue(QLatin1String(kVendorHostKey), QString::fromUtf8(r.configured));
        }
        EXPECT_EQ(VendorHost(), r.host);
        EXPECT_EQ(AdPageAddress(), r.host + QStringLiteral("/softs/tallora/gg.html"));
    }
    // The window points its banner at the configured host.
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tallora"),
                    QStringLiteral("Tallora"));
        s.setValue(QLatin1String(kVendorHostKey), QStringLiteral("http://127.0.0.1:9"));
    }
    auto w = Window(TEST_PANELS_FULL);
    Start(*w);
    EXPECT_EQ(w->WebBrowser_AD->address(), QUrl(QStringLiteral("http://127.0.0.1:9/softs/tallora/gg.html")));
}

}  // namespace
