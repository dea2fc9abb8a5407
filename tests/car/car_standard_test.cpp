// The car page under "2026年现行": the shipped figures, what the set changes
// on the page (captions, locks, lists, the new-energy box), 计算 with it, the
// choice kept across a restart, and the original page back under "原版".
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>

#include "common/qt/figure_file.h"
#include "common/qt/library_path.h"
#include "common/qt/settings.h"
#include "common/qtcore/help_figures.h"
#include "pages/car/car_page.h"
#include "recorders.h"

namespace car = tallora::car;
using tallora::testing::MessageRecorder;
using tallora::testing::SoundRecorder;

namespace {

QString ShippedFolder() {
    return QDir(tallora::ThisProgram().resourceRoot).filePath(QStringLiteral("Res/Figures"));
}

// A page in its own window, as the window builds it; closing it and making a
// new one is a restart of the program as far as the page can tell.
struct Window {
    Window() {
        window.resize(553, 483);
        container->setGeometry(0, 0, 553, 483);
        page = static_cast<CarPage*>(MakeCarPage(tallora::PageHost{container}));
        page->Car_Init();
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    QWidget* container = new QWidget(&window);
    CarPage* page;
};

class CarStandardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        tallora::SetSettingsFile(home.filePath(QStringLiteral("Tallora.ini")));
        restart();
    }
    void TearDown() override {
        w.reset();
        tallora::SetSettingsFile(QString());
    }
    void restart() {
        w.reset();
        w = std::make_unique<Window>();
    }
    template <class W>
    W* find(const char* name) {
        W* c = w->container->findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QLineEdit* field(int i) { return find<QLineEdit>(QStringLiteral("Text_Car_Value(%1)").arg(i).toUtf8()); }
    QString caption(int i) {
        return find<QLabel>(QStringLiteral("Label_Car_Tips(%1)").arg(i).toUtf8())->text();
    }
    QComboBox* standard() { return find<QComboBox>("Combo_Car_标准"); }
    QCheckBox* newEnergy() { return find<QCheckBox>("Check_Car_新能源汽车"); }
    // The user's choice with the keyboard, once the list has the focus.
    void choose(QComboBox* list, int index) {
        list->setFocus(Qt::MouseFocusReason);
        while (list->currentIndex() < index) QTest::keyClick(list, Qt::Key_Down);
        while (list->currentIndex() > index) QTest::keyClick(list, Qt::Key_Up);
    }
    void type(int i, const char* text) {
        field(i)->setFocus(Qt::TabFocusReason);
        field(i)->selectAll();
        QTest::keyClicks(field(i), QString::fromUtf8(text));
    }
    void compute() { QTest::mouseClick(find<QPushButton>("Command_Car_WorkOut"), Qt::LeftButton); }

    QTemporaryDir home;
    SoundRecorder sounds;
    MessageRecorder messages;
    std::unique_ptr<Window> w;
};

TEST(CarFigures, ShippedFileGivesTheFiguresTheRowsAreCheckedWith) {
    const auto set = tallora::LoadFigureSet(QStringLiteral("car-2026.json"), car::CurrentSetLacking,
                                            {ShippedFolder(), QString()});
    ASSERT_TRUE(set);
    const car::CurrentCar c = car::CarOf(*set);
    auto text = [](const car::Decimal& d) { return d.ToString(); };
    EXPECT_EQ(text(c.purchaseTaxRate), "10");
    EXPECT_EQ(text(c.vatRate), "13");
    EXPECT_EQ(text(c.nevReduction), "50");
    EXPECT_EQ(text(c.nevReductionCap), "15000");
    const char* bands[] = {"60", "300", "360", "660", "1200", "2400", "3600"};
    for (int b = 0; b < car::kBandCount; ++b) EXPECT_EQ(text(c.vehicleTax[b]), bands[b]) << b;
    EXPECT_EQ(text(c.nevVehicleTax), "0");
    EXPECT_EQ(text(c.compulsory[0]), "950");
    EXPECT_EQ(text(c.compulsory[1]), "1100");
    // No source gives a premium or a 车船使用费: the user fills them.
    for (int i : {car::kThirdParty, car::kVehicleLoss, car::kVehicleUseFee})
        EXPECT_EQ(c.defaults[i], "") << i;
    for (int i : {car::kExcessWaiver, car::kTheft, car::kGlass, car::kRoadMaintenance})
        EXPECT_EQ(c.defaults[i], "0") << i;
    // Every figure names its source, or says that it has none.
    for (const auto& f : set->figures)
        EXPECT_TRUE(f.basis == tallora::figures::Basis::Published ? !f.title.empty() && !f.publisher.empty()
                                                                  : !f.note.empty())
            << f.key;
}

TEST(CarFigures, ASetWithoutAFigureItNeedsIsRefused) {
    const auto set = tallora::LoadFigureSet(QStringLiteral("car-2026.json"), car::CurrentSetLacking,
                                            {ShippedFolder(), QString()});
    ASSERT_TRUE(set);
    auto without = *set;
    std::erase_if(without.figures, [](const auto& f) { return f.key == "vat.rate"; });
    EXPECT_EQ(car::CurrentSetLacking(without), "缺少数据项 vat.rate");
    auto negative = *set;
    for (auto& f : negative.figures)
        if (f.key == "compulsory.from6") f.valueText = "-1100";
    EXPECT_NE(car::CurrentSetLacking(negative), "");
}

TEST_F(CarStandardTest, StartsWithTheOriginalPage) {
    EXPECT_EQ(standard()->currentText(), QStringLiteral("原版"));
    EXPECT_EQ(standard()->accessibleName(), QStringLiteral("标准"));
    EXPECT_FALSE(newEnergy()->isVisible());
    EXPECT_FALSE(find<QComboBox>("Combo_Car_排量")->isVisible());
    EXPECT_TRUE(find<QComboBox>("Combo_Car_第三者责任险")->isVisible());
    EXPECT_EQ(caption(2), QStringLiteral("车辆购置附加费："));
    compute();
    EXPECT_EQ(field(0)->text(), "114643.01");
}

TEST_F(CarStandardTest, TodaysSetRearrangesThePageAndComputesNothing) {
    choose(standard(), 1);
    EXPECT_EQ(caption(2), QStringLiteral("车辆购置税："));
    EXPECT_EQ(caption(17), QStringLiteral("车船税："));
    EXPECT_EQ(field(2)->accessibleName(), QStringLiteral("车辆购置税"));
    EXPECT_TRUE(newEnergy()->isVisible());
    EXPECT_FALSE(newEnergy()->accessibleName().isEmpty());
    for (const char* list : {"Combo_Car_排量", "Combo_Car_座位数"}) {
        EXPECT_TRUE(find<QComboBox>(list)->isVisible()) << list;
        EXPECT_FALSE(find<QComboBox>(list)->accessibleName().isEmpty()) << list;
    }
    for (const char* list : {"Combo_Car_第三者责任险", "Combo_Car_全车盗抢险", "Combo_Car_玻璃单独破碎险"})
        EXPECT_FALSE(find<QComboBox>(list)->isVisible()) << list;
    // Premiums from the insurer and the 车船使用费 are the user's to fill.
    for (int i : {3, 4, 10}) {
        EXPECT_EQ(field(i)->text(), "") << i;
        EXPECT_FALSE(field(i)->isReadOnly()) << i;
        EXPECT_TRUE(field(i)->toolTip().contains(QStringLiteral("未找到公开来源"))) << i;
    }
    // What no longer exists is 0 and locked, and says since when.
    for (int i : {5, 6, 7, 9}) {
        EXPECT_EQ(field(i)->text(), "0") << i;
        EXPECT_TRUE(field(i)->isReadOnly()) << i;
    }
    EXPECT_TRUE(field(9)->toolTip().contains(QStringLiteral("2009-01-01")));
    EXPECT_TRUE(field(6)->toolTip().contains(QStringLiteral("2020-09-19")));
    EXPECT_EQ(field(17)->text(), "300");
    EXPECT_FALSE(field(17)->isReadOnly());
    // Each list sits beside the item it writes, right of its narrowed field.
    for (auto [name, item] : {std::pair{"Combo_Car_排量", 17}, std::pair{"Combo_Car_座位数", 19}}) {
        EXPECT_EQ(find<QComboBox>(name)->geometry().center().y(), field(item)->geometry().center().y())
            << name;
        EXPECT_GT(find<QComboBox>(name)->x(), field(item)->geometry().right()) << name;
    }
    EXPECT_EQ(field(19)->text(), "950");
    EXPECT_TRUE(field(2)->toolTip().contains(QStringLiteral("车价 ÷ (1 + 13%) × 10%")));
    EXPECT_EQ(field(0)->text(), "0");  // nothing computed
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(CarStandardTest, NewEnergyCarAboveTheCapAndItsListsWrite) {
    choose(standard(), 1);
    compute();  // the premiums are still empty
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages.last(), QStringLiteral("请填写：“第三者责任险”"));

    type(1, "500000");
    type(3, "1200");
    type(4, "3000");
    type(10, "0");
    choose(find<QComboBox>("Combo_Car_座位数"), 1);
    EXPECT_EQ(field(19)->text(), "1100");
    choose(find<QComboBox>("Combo_Car_排量"), 6);
    EXPECT_EQ(field(17)->text(), "3600");
    newEnergy()->click();
    EXPECT_EQ(field(17)->text(), "0");
    EXPECT_TRUE(field(2)->toolTip().contains(QStringLiteral("每辆减税额不超过15000元")));
    compute();
    EXPECT_EQ(field(2)->text(), "29247.79");
    // 500000 + 29247.79 + 1200 + 3000 + 0 + 1100 + the local items 950
    EXPECT_EQ(field(0)->text(), "535,497.79");

    newEnergy()->click();
    EXPECT_EQ(field(17)->text(), "3600");
    compute();
    EXPECT_EQ(field(2)->text(), "44247.79");
}

TEST_F(CarStandardTest, TheChoiceIsKeptAndTheOriginalPageComesBack) {
    choose(standard(), 1);
    restart();
    EXPECT_EQ(standard()->currentText(), QStringLiteral("2026年现行"));
    EXPECT_EQ(caption(2), QStringLiteral("车辆购置税："));
    EXPECT_EQ(field(3)->text(), "");

    choose(standard(), 0);
    EXPECT_EQ(caption(2), QStringLiteral("车辆购置附加费："));
    EXPECT_EQ(caption(17), QStringLiteral("车船使用税："));
    EXPECT_EQ(field(2)->accessibleName(), QStringLiteral("车辆购置附加费"));
    for (int i = 0; i <= 20; ++i) EXPECT_EQ(field(i)->isReadOnly(), i <= 7 && i != 1) << i;
    EXPECT_EQ(field(3)->text(), "1430");
    EXPECT_EQ(field(9)->text(), "120");
    EXPECT_EQ(field(19)->text(), "1050");
    EXPECT_EQ(field(2)->toolTip(), QStringLiteral("车辆购置附加费：(车价÷11.7)"));
    EXPECT_EQ(field(17)->width(), field(18)->width());
    EXPECT_FALSE(newEnergy()->isVisible());
    compute();
    EXPECT_EQ(field(0)->text(), "114643.01");
    restart();
    EXPECT_EQ(standard()->currentText(), QStringLiteral("原版"));
}

TEST_F(CarStandardTest, ResetRestoresTheSetsStartValues) {
    choose(standard(), 1);
    type(3, "1200");
    choose(find<QComboBox>("Combo_Car_座位数"), 1);
    type(9, "5");  // locked: nothing changes
    QTest::mouseClick(find<QPushButton>("Command_Car_Reset"), Qt::LeftButton);
    EXPECT_EQ(field(3)->text(), "");
    EXPECT_EQ(field(9)->text(), "0");
    EXPECT_EQ(field(19)->text(), "1100");  // the seats still chosen
    EXPECT_EQ(field(1)->text(), "100000");
}

}  // namespace

namespace {

TEST_F(CarStandardTest, TheHelpListsBothSetsAndTheOneInUse) {
    auto help = [this] { return w->container->property(tallora::kHelpFiguresProperty).toString(); };
    EXPECT_TRUE(help().startsWith(QStringLiteral("正在使用：原版\n")));
    EXPECT_TRUE(help().contains(QStringLiteral("车辆购置附加费 = 车价 ÷ 11.7")));
    EXPECT_TRUE(help().contains(
        QStringLiteral("增值税税率（车价所含）：13%，2019-04-01起，财政部 税务总局 海关总署")));
    choose(standard(), 1);
    EXPECT_TRUE(help().startsWith(QStringLiteral("正在使用：2026年现行\n")));
    EXPECT_TRUE(help().contains(QStringLiteral("车船使用费：未找到公开来源，请自行填写")));
}

}  // namespace
