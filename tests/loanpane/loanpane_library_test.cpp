// The library as the host sees it: loaded by its full path, Init with the
// container's native handle, used, UnInit, and nothing left behind.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "tallora_panel.h"

namespace {

class LoanpaneLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        // The panel keeps its last loan in the user's settings: here in a home
        // of this test program's own, never the real one.
        static QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toUtf8());
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(QSettings(QSettings::IniFormat, QSettings::UserScope, "Tallora", "Loanpane")
                        .fileName()
                        .startsWith(home.path()));
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Tallora", "Loanpane").clear();
        library.setFileName(QStringLiteral(LOANPANE_PATH));
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        init = reinterpret_cast<TalloraPanelInitFn>(library.resolve("Init"));
        unInit = reinterpret_cast<TalloraPanelUnInitFn>(library.resolve("UnInit"));
        ASSERT_NE(init, nullptr);
        ASSERT_NE(unInit, nullptr);
        host.setFixedSize(553, 483);
        host.show();
    }
    void TearDown() override {
        if (unInit) unInit();
    }
    template <class W>
    W* Find(const char* name) {
        W* w = host.findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QLibrary library;
    TalloraPanelInitFn init = nullptr;
    TalloraPanelUnInitFn unInit = nullptr;
    QWidget host;
};

TEST_F(LoanpaneLibrary, DrawsIntoTheHostComputesAndLeavesNothingAfterUnInit) {
    init(static_cast<intptr_t>(host.winId()));
    auto* panel = Find<QWidget>("Picture_Loan_Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), &host);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->size(), QSize(553, 483));

    auto* amount = Find<QLineEdit>("Text_Loan_Amount(0)");
    auto* rate = Find<QLineEdit>("Text_Loan_Rate(0)");
    auto* term = Find<QLineEdit>("Text_Loan_Term(0)");
    auto* workOut = Find<QPushButton>("Command_Loan_WorkOut");
    ASSERT_TRUE(amount && rate && term && workOut);
    QTest::keyClicks(amount, "1");
    QTest::keyClicks(rate, "5.58");
    QTest::keyClicks(term, "20");
    QTest::mouseClick(workOut, Qt::LeftButton);
    // 10,000 yuan over 20 years at 5.58 %: 69.241 a month, 69.24 to the fen.
    auto* first = Find<QLabel>("Label_Loan_等额本息(0)");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("69.24元"));

    unInit();
    EXPECT_TRUE(host.children().isEmpty());
}

TEST_F(LoanpaneLibrary, SecondInitReplacesTheFirstPanel) {
    init(static_cast<intptr_t>(host.winId()));
    init(static_cast<intptr_t>(host.winId()));
    EXPECT_EQ(
        host.findChildren<QWidget*>(QStringLiteral("Picture_Loan_Panel"), Qt::FindDirectChildrenOnly).size(),
        1);
    unInit();
    EXPECT_TRUE(host.children().isEmpty());
}

TEST_F(LoanpaneLibrary, UnknownHandleDrawsNothingAndUnInitIsHarmless) {
    EXPECT_EQ(init(static_cast<intptr_t>(0)), 0);
    EXPECT_EQ(unInit(), 1);
    EXPECT_TRUE(host.children().isEmpty());
}

TEST_F(LoanpaneLibrary, HostDeletedBeforeUnInitIsSafe) {
    auto* container = new QWidget(&host);
    container->resize(553, 483);
    init(static_cast<intptr_t>(container->winId()));
    EXPECT_NE(container->findChild<QWidget*>(QStringLiteral("Picture_Loan_Panel")), nullptr);
    delete container;
    EXPECT_EQ(unInit(), 1);
}

// A page stacked behind another gets its panel when it is first raised; until
// then nothing is built in it, and UnInit still leaves it empty.
TEST_F(LoanpaneLibrary, PageBehindGetsItsPanelWhenRaised) {
    auto* page = new QWidget(&host);
    auto* front = new QWidget(&host);
    page->setGeometry(0, 0, 553, 483);
    front->setGeometry(0, 0, 553, 483);
    page->show();
    front->show();
    EXPECT_EQ(init(static_cast<intptr_t>(page->winId())), 1);
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("Picture_Loan_Panel")), nullptr);
    front->raise();  // another page raised: still nothing
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("Picture_Loan_Panel")), nullptr);
    page->raise();
    auto* panel = page->findChild<QWidget*>(QStringLiteral("Picture_Loan_Panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(unInit(), 1);
    EXPECT_TRUE(page->children().isEmpty());

    // Released before it was ever raised: nothing is left behind either.
    EXPECT_EQ(init(static_cast<intptr_t>(page->winId())), 1);
    EXPECT_EQ(unInit(), 1);
    page->raise();
    EXPECT_TRUE(page->children().isEmpty());
}

}  // namespace
