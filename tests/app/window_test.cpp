// The main window: its fixed frame, the tab column and page switching, and
// the order of start-up and shut-down.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form_main.h"
#include "app/tab_table.h"
#include "common/qt/resource_root.h"

namespace {

QImage Image(const QLabel* l) { return l->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }
QImage FileImage(const QString& path) { return QImage(path).convertToFormat(QImage::Format_RGB32); }
// The lifespan page's countdown timer, as the window holds it.
QTimer* LifeTimer(const Form_Main& w) {
    auto* timer = w.findChild<QTimer*>(QStringLiteral("Timer_Life"));
    if (timer == nullptr) throw std::logic_error("no Timer_Life in the window");
    return timer;
}

TEST(MainWindow, FrameAndControlsAsLaidOut) {
    Form_Main w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tallora Ver.3.0.0.0"));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());  // fixed size
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(w.Timer_Update->interval(), 5000);
    EXPECT_EQ(LifeTimer(w)->interval(), 1000);
    EXPECT_FALSE(LifeTimer(w)->isActive());
    EXPECT_EQ(w.CurrentTab, 0);
    EXPECT_EQ(w.FrontPage(), w.PageContainer(u"Picture_Normal"));
    for (int i = 0; i < 10; ++i) {
        QWidget* c = w.PageContainer(i);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->objectName(), QString::fromLatin1(tallora::TabAt(i)->container));
        EXPECT_EQ(c->accessibleName(), QString::fromUtf8(tallora::TabAt(i)->caption));
        EXPECT_EQ(QRect(c->mapTo(&w, QPoint(0, 0)), c->size()), QRect(130, 74, 553, 483));
        EXPECT_EQ(w.Label_Tab(i)->text(), QString::fromUtf8(tallora::TabAt(i)->caption));
        EXPECT_EQ(w.Picture_Tab(i)->objectName(), QStringLiteral("Picture_Tab(%1)").arg(i));
    }
}

TEST(MainWindow, TabColumnReadsInPlaceOrder) {
    Form_Main w;
    std::vector<int> order(10);
    for (int i = 0; i < 10; ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return w.Picture_Tab(a)->y() < w.Picture_Tab(b)->y(); });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 7, 3, 5, 6, 2, 8, 9, 4}));
    EXPECT_EQ(w.Picture_Tab(0)->geometry(), QRect(7, 74, 120, 40));
    EXPECT_EQ(w.Picture_Tab(4)->geometry(), QRect(7, 74 + 44 * 9, 120, 40));
}

class TabSwitch : public ::testing::Test {
  protected:
    Form_Main w;
    const QString folder = tallora::ResourceRoot() + QStringLiteral("/Res/Image/");
    void SetUp() override { w.show(); }

    void expectSelected(int index) {
        const QImage down = FileImage(folder + QStringLiteral("Tab_Down.jpg"));
        const QImage normal = FileImage(folder + QStringLiteral("Tab_Normal.jpg"));
        ASSERT_FALSE(down.isNull());
        ASSERT_NE(down, normal);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(Image(w.Picture_Tab(i)), i == index ? down : normal) << "tab " << i;
        EXPECT_EQ(w.CurrentTab, index);
        EXPECT_EQ(w.FrontPage(), w.PageContainer(index));
    }
};

TEST_F(TabSwitch, PressOnPictureOrCaptionAnyButton) {
    QTest::mousePress(w.Picture_Tab(7), Qt::LeftButton, {}, QPoint(5, 5));
    expectSelected(7);
    QTest::mousePress(w.Label_Tab(2), Qt::RightButton);
    expectSelected(2);
    QTest::mousePress(w.Label_Tab(9), Qt::MiddleButton, Qt::ShiftModifier);
    expectSelected(9);
    QTest::mousePress(w.Picture_Tab(9), Qt::LeftButton, {}, QPoint(5, 5));  // the same tab again
    expectSelected(9);
    QTest::mousePress(w.Picture_Tab(0), Qt::LeftButton, {}, QPoint(5, 5));
    expectSelected(0);
}

TEST_F(TabSwitch, SwitchRestacksAndHidesThePageBehind) {
    QWidget* before = w.PageContainer(u"Picture_Bank");
    const QRect geo = before->geometry();
    const QPoint place = before->mapTo(&w, QPoint(0, 0));
    w.SwitchPage(6);
    EXPECT_TRUE(before->isVisible());
    w.SwitchPage(5);
    // Behind, it can take no key; it keeps its place and size for its return.
    EXPECT_FALSE(before->isVisible());
    EXPECT_EQ(before->geometry(), geo);
    EXPECT_EQ(before->mapTo(&w, QPoint(0, 0)), place);
    EXPECT_EQ(w.FrontPage(), w.PageContainer(u"Picture_Car"));
    w.SwitchPage(6);
    EXPECT_TRUE(before->isVisible());
    EXPECT_EQ(w.FrontPage(), before);
}

TEST_F(TabSwitch, IndexOutsideColumnMarksNoTabAndKeepsPage) {
    w.SwitchPage(7);
    w.SwitchPage(12);
    EXPECT_EQ(w.CurrentTab, 12);
    EXPECT_EQ(w.FrontPage(), w.PageContainer(u"Picture_Stock"));
    const QImage normal = FileImage(folder + QStringLiteral("Tab_Normal.jpg"));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Image(w.Picture_Tab(i)), normal) << "tab " << i;
}

TEST_F(TabSwitch, ImagesAreReadAnewAndMissingOnesFallBack) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Res/Image")));
    tallora::SetResourceRoot(root.path());
    // No images at all: the switch still happens and the tabs keep a drawn look.
    w.SwitchPage(3);
    EXPECT_EQ(w.FrontPage(), w.PageContainer(u"Picture_Loan"));
    EXPECT_FALSE(w.Picture_Tab(3)->pixmap().isNull());
    EXPECT_NE(Image(w.Picture_Tab(3)), Image(w.Picture_Tab(4)));  // selected still looks selected

    // A new normal image is used at the next switch.
    QImage red(120, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(root.path() + QStringLiteral("/Res/Image/Tab_Normal.jpg"), "JPG", 100));
    w.SwitchPage(5);
    const QImage got = Image(w.Picture_Tab(0));
    EXPECT_GT(qRed(got.pixel(60, 20)), 200);
    EXPECT_LT(qGreen(got.pixel(60, 20)), 50);
    tallora::SetResourceRoot(QString());
}

TEST(Lifecycle, StartUpAndShutDownInOrder) {
    std::vector<std::string> steps;
    {
        Form_Main w;
        w.onStep = [&](std::string_view s) { steps.emplace_back(s); };
        w.Form_Load();
        EXPECT_TRUE(w.Timer_Update->isActive());
        EXPECT_FALSE(LifeTimer(w)->isActive());
        EXPECT_EQ(w.CurrentTab, 0);
        EXPECT_EQ(w.FrontPage(), w.PageContainer(u"Picture_Normal"));
        w.show();
        w.close();
        w.close();  // a second close runs nothing again
    }
    EXPECT_EQ(steps,
              (std::vector<std::string>{"LoadAdBanner", "Car_Init", "Stock_Init", "House_Init", "Bank_Init",
                                        "Life_Init", "Loan_Init", "Accounting_Init", "Normal_Init",
                                        "Loan_UnInit", "Accounting_UnInit", "Normal_UnInit"}));
}

}  // namespace
