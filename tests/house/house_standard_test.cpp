// The home page under "2026年现行": the shipped figures, what the set
// changes on the page (the loan rate, the down payment, the homes list, the
// locked deed tax rate), 计算 with it, the choice kept across a restart, and
// the original page back under "原版".
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "common/qt/figure_file.h"
#include "common/qt/library_path.h"
#include "common/qt/settings.h"
#include "common/qtcore/help_figures.h"
#include "pages/house/house_page.h"
#include "recorders.h"

namespace house = tallora::house;
using tallora::testing::MessageRecorder;
using tallora::testing::SoundRecorder;

namespace {

QString ShippedFolder() {
    return QDir(tallora::ThisProgram().resourceRoot).filePath(QStringLiteral("Res/Figures"));
}

struct Window {
    Window() {
        window.resize(553, 483);
        container->setGeometry(0, 0, 553, 483);
        page = static_cast<HousePage*>(MakeHousePage(tallora::PageHost{container}));
        page->House_Init();
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QWidget window;
    QWidget* container = new QWidget(&window);
    HousePage* page;
};

class HouseStandardTest : public ::testing::Test {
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
    W* find(const QString& name) {
        W* c = w->container->findChild<W*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QLineEdit* field(int i) { return find<QLineEdit>(QStringLiteral("Text_House_Value(%1)").arg(i)); }
    QComboBox* list(const char* name) { return find<QComboBox>(QString::fromUtf8(name)); }
    QComboBox* standard() { return list("Combo_House_标准"); }
    void choose(QComboBox* l, int index) {
        l->setFocus(Qt::MouseFocusReason);
        while (l->currentIndex() < index) QTest::keyClick(l, Qt::Key_Down);
        while (l->currentIndex() > index) QTest::keyClick(l, Qt::Key_Up);
    }
    void type(int i, const char* text) {
        field(i)->setFocus(Qt::TabFocusReason);
        field(i)->selectAll();
        QTest::keyClicks(field(i), QString::fromUtf8(text));
    }
    void compute() {
        QTest::mouseClick(find<QPushButton>(QStringLiteral("Command_House_WorkOut")), Qt::LeftButton);
    }

    QTemporaryDir home;
    SoundRecorder sounds;
    MessageRecorder messages;
    std::unique_ptr<Window> w;
};

TEST(HouseFigures, ShippedFileGivesTheFiguresTheRowsAreCheckedWith) {
    const auto set = tallora::LoadFigureSet(QStringLiteral("house-2026.json"), house::CurrentSetLacking,
                                            {ShippedFolder(), QString()});
    ASSERT_TRUE(set);
    const house::CurrentHouse h = house::HouseOf(*set);
    EXPECT_EQ(h.lprShort.ToString(), "3");
    EXPECT_EQ(h.lprLong.ToString(), "3.5");
    EXPECT_EQ(h.minimumDownPayment.ToString(), "15");
    EXPECT_EQ(h.deedAreaLimit.ToString(), "140");
    EXPECT_EQ(h.deedTax[0][0].ToString(), "1");
    EXPECT_EQ(h.deedTax[0][1].ToString(), "1.5");
    EXPECT_EQ(h.deedTax[1][0].ToString(), "1");
    EXPECT_EQ(h.deedTax[1][1].ToString(), "2");
    EXPECT_EQ(h.fundRateText, "2");
    for (const auto* d : {&h.insurance, &h.lawyerFee, &h.registrationFee}) EXPECT_TRUE(d->IsZero());
    for (const auto& f : set->figures)
        EXPECT_TRUE(f.basis == tallora::figures::Basis::Published ? !f.title.empty() && !f.publisher.empty()
                                                                  : !f.note.empty())
            << f.key;
}

TEST_F(HouseStandardTest, StartsWithTheOriginalPage) {
    EXPECT_EQ(standard()->currentText(), QStringLiteral("原版"));
    EXPECT_FALSE(field(house::kLoanRate)->isVisible());
    EXPECT_FALSE(list("Combo_House_住房")->isVisible());
    EXPECT_FALSE(field(house::kDeedTaxRate)->isReadOnly());
}

TEST_F(HouseStandardTest, TodaysSetComputesWithTheLoanRateAndTheDeedTaxBands) {
    choose(standard(), 1);
    EXPECT_TRUE(field(house::kLoanRate)->isVisible());
    EXPECT_EQ(field(house::kLoanRate)->accessibleName(), QStringLiteral("贷款年利率"));
    EXPECT_EQ(field(house::kLoanRate)->text(), "3");  // 2 years: the 1-year LPR
    EXPECT_EQ(field(house::kDownPayment)->text(), "15");
    EXPECT_TRUE(field(house::kDeedTaxRate)->isReadOnly());
    EXPECT_TRUE(list("Combo_House_住房")->isVisible());
    EXPECT_EQ(field(5)->text(), "0");  // nothing computed

    choose(list("Combo_您期望偿还贷款的年限"), 10);  // 20年(240期)
    EXPECT_EQ(field(house::kLoanRate)->text(), "3.5");
    type(house::kFunds, "30");
    type(house::kBudget, "3000");
    type(house::kArea, "140.01");
    compute();
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(field(house::kDeedTaxRate)->text(), "1.5");
    EXPECT_EQ(field(5)->text(), "757,277.00");
    EXPECT_EQ(field(7)->text(), "11,359.16");
    EXPECT_EQ(field(10)->text(), "0.00");
    EXPECT_TRUE(field(12)->toolTip().contains(QStringLiteral("80")));

    choose(list("Combo_House_住房"), 1);
    compute();
    EXPECT_EQ(field(house::kDeedTaxRate)->text(), "2");
    EXPECT_EQ(field(7)->text(), "15,145.54");
}

TEST_F(HouseStandardTest, TheChoiceIsKeptAndTheOriginalPageComesBack) {
    choose(standard(), 1);
    restart();
    EXPECT_EQ(standard()->currentText(), QStringLiteral("2026年现行"));
    EXPECT_TRUE(field(house::kLoanRate)->isVisible());
    choose(standard(), 0);
    EXPECT_FALSE(field(house::kLoanRate)->isVisible());
    EXPECT_FALSE(field(house::kDeedTaxRate)->isReadOnly());
    EXPECT_EQ(field(house::kDeedTaxRate)->text(), "1");
    EXPECT_EQ(field(house::kFundRate)->text(), "2");
    // The original set's example.
    type(house::kFunds, "30");
    type(house::kBudget, "3000");
    type(house::kArea, "90");
    choose(list("Combo_您期望偿还贷款的年限"), 10);
    compute();
    EXPECT_EQ(field(5)->text(), "670000");
    EXPECT_EQ(field(12)->text(), "200~500");
    restart();
    EXPECT_EQ(standard()->currentText(), QStringLiteral("原版"));
}

}  // namespace

namespace {

TEST_F(HouseStandardTest, TheHelpListsBothSetsAndTheOneInUse) {
    auto help = [this] { return w->container->property(tallora::kHelpFiguresProperty).toString(); };
    EXPECT_TRUE(help().startsWith(QStringLiteral("正在使用：原版\n")));
    EXPECT_TRUE(help().contains(QStringLiteral("5年期以上贷款市场报价利率（LPR）：3.5%，2025-05-20起")));
    choose(standard(), 1);
    EXPECT_TRUE(help().startsWith(QStringLiteral("正在使用：2026年现行\n")));
    EXPECT_TRUE(help().contains(QStringLiteral("契税 家庭第二套住房 140平方米以上：2%，2024-12-01起")));
}

}  // namespace
