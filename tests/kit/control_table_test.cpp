// The page builder on a small page of its own: every row's control found by
// its name and index, each event wired to its own procedure (none running for
// the start states), and the table's mistakes refused while the page is built.
#include "pages/kit/control_table.h"

#include <gtest/gtest.h>

#include <QTest>
#include <stdexcept>
#include <utility>

namespace kit = tallora::kit;
using kit::Kind;

namespace {

class ToyPage : public QObject {
  public:
    ToyPage(QWidget* container, std::vector<kit::Control> rows)
        : QObject(container), ui(this, container, Form(), std::move(rows)) {}
    void Toy_Pick() { log << QStringLiteral("pick"); }
    void Toy_Go() { log << QStringLiteral("go"); }
    void Toy_Choose() { log << QStringLiteral("choose"); }
    void Toy_Left() { log << QStringLiteral("left"); }
    void Toy_Edit() { log << QStringLiteral("edit"); }
    void Toy_Tick() { log << QStringLiteral("tick"); }
    void Toy_Mode(int mode, const QString& by) { log << QStringLiteral("mode %1 by %2").arg(mode).arg(by); }
    void Toy_Typed(int field) { log << QStringLiteral("typed %1").arg(field); }

    static kit::PageForm Form() {
        return {.captions = "Label_Toy_Tips",
                .units = "Label_Toy_Tips",
                .fieldLook = {},
                .valueFields = kit::SelectOn::Entry,
                .readingOrder = kit::kOneColumn};
    }

    QStringList log;
    kit::ControlTable ui;
};

std::vector<kit::Control> Rows() {
    return {
        {.kind = Kind::Heading, .name = "Label_Toy_Tips", .index = 0, .text = "计算公式 - 玩具"},
        {.kind = Kind::List,
         .name = "Combo_Toy_种类",
         .place = QRect(100, 40, 100, 22),
         .tooltip = "种类",
         .on = kit::Event::Click,
         .call = &ToyPage::Toy_Pick,
         .items = {"甲", "乙"}},
        {.kind = Kind::Value,
         .name = "Text_Toy_Value",
         .index = 3,
         .text = "金额：",
         .place = QRect(100, 70, 100, 21),
         .tooltip = "金额",
         .on = kit::Event::LostFocus,
         .call = &ToyPage::Toy_Left,
         .unit = "元",
         .captionX = 10,
         .captionLabel = 1,
         .unitLabel = 2},
        {.kind = Kind::SubPage, .name = "Picture_Toy_Page", .index = 0, .place = QRect(0, 100, 300, 60)},
        {.kind = Kind::Option,
         .name = "Option_Toy_方式",
         .index = 0,
         .text = "自动",
         .place = QRect(10, 4, 60, 22),
         .checked = true,
         .on = kit::Event::Click,
         .call = &ToyPage::Toy_Choose,
         .in = {"Picture_Toy_Page", 0}},
        {.kind = Kind::Option,
         .name = "Option_Toy_方式",
         .index = 1,
         .text = "手动",
         .place = QRect(80, 4, 60, 22),
         .on = kit::Event::Click,
         .call = &ToyPage::Toy_Choose,
         .in = {"Picture_Toy_Page", 0}},
        {.kind = Kind::Button,
         .name = "Command_Toy_WorkOut",
         .text = "计算",
         .place = QRect(10, 170, 75, 25),
         .isDefault = true,
         .on = kit::Event::Click,
         .call = &ToyPage::Toy_Go},
    };
}

TEST(ControlTable, FindsEachControlByItsNameAndIndex) {
    QWidget container;
    ToyPage page(&container, Rows());
    const kit::ControlTable& ui = page.ui;
    EXPECT_EQ(ui.label("Label_Toy_Tips", 0)->text(), QStringLiteral("计算公式 - 玩具"));
    // The value field's caption and unit, made with the field, are found by their indexes.
    EXPECT_EQ(ui.label("Label_Toy_Tips", 1)->text(), QStringLiteral("金额："));
    EXPECT_EQ(ui.label("Label_Toy_Tips", 2)->text(), QStringLiteral("元"));
    EXPECT_EQ(ui.value(3), ui.get<QLineEdit>("Text_Toy_Value", 3));
    EXPECT_EQ(ui.value(3)->objectName(), QStringLiteral("Text_Toy_Value(3)"));
    EXPECT_EQ(ui.value(3)->accessibleName(), QStringLiteral("金额"));
    EXPECT_EQ(ui.list("Combo_Toy_种类")->objectName(), QStringLiteral("Combo_Toy_种类"));
    EXPECT_EQ(ui.list("Combo_Toy_种类")->accessibleName(), QStringLiteral("种类"));
    EXPECT_EQ(ui.option("Option_Toy_方式", 1)->parentWidget(), ui.subPage("Picture_Toy_Page", 0));
    EXPECT_EQ(ui.option("Option_Toy_方式", 1)->accessibleName(), QStringLiteral("手动"));
    EXPECT_TRUE(ui.button("Command_Toy_WorkOut")->isDefault());

    EXPECT_THROW(ui.label("Label_Toy_Tips", 9), std::out_of_range);
    EXPECT_THROW(ui.list("Option_Toy_方式", 0), std::out_of_range);  // there, but not a list
}

TEST(ControlTable, StartStatesRunNoProcedureAndEachEventRunsItsOwn) {
    QWidget container;
    ToyPage page(&container, Rows());
    // Filling the list selected its first entry and the first option was
    // chosen while the page was built: no procedure ran for either.
    EXPECT_EQ(page.ui.list("Combo_Toy_种类")->currentIndex(), 0);
    EXPECT_TRUE(page.ui.option("Option_Toy_方式", 0)->isChecked());
    EXPECT_TRUE(page.log.isEmpty());

    container.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
    page.ui.list("Combo_Toy_种类")->setCurrentIndex(1);
    QTest::mouseClick(page.ui.option("Option_Toy_方式", 1), Qt::LeftButton);
    QTest::mouseClick(page.ui.button("Command_Toy_WorkOut"), Qt::LeftButton);
    page.ui.value(3)->setFocus();
    page.ui.button("Command_Toy_WorkOut")->setFocus();
    EXPECT_EQ(page.log, (QStringList{"pick", "choose", "go", "left"}));
}

TEST(ControlTable, RefusesATableThatNamesTwoControlsAlike) {
    QWidget container;
    std::vector<kit::Control> rows = Rows();
    rows.push_back({.kind = Kind::Caption, .name = "Label_Toy_Tips", .index = 2, .text = "又一个"});
    EXPECT_THROW(ToyPage(&container, rows), std::logic_error);
}

TEST(ControlTable, RefusesAnEventTheControlDoesNotRaise) {
    QWidget container;
    std::vector<kit::Control> rows = Rows();
    rows.push_back({.kind = Kind::Caption,
                    .name = "Label_Toy_Tips",
                    .index = 7,
                    .on = kit::Event::Click,
                    .call = &ToyPage::Toy_Go});
    EXPECT_THROW(ToyPage(&container, rows), std::logic_error);
}

// A value field in the group "rate" with its caption and unit, a caption in
// it too, and a field outside it.
std::vector<kit::Control> GroupRows() {
    auto field = [](int index, int y, const char* group) {
        return kit::Control{.kind = Kind::Value,
                            .name = "Text_Toy_Value",
                            .index = index,
                            .text = "利率：",
                            .place = QRect(100, y, 100, 21),
                            .tooltip = "利率",
                            .unit = "%",
                            .captionX = 10,
                            .captionLabel = 10 + index,
                            .unitLabel = 20 + index,
                            .group = group};
    };
    std::vector<kit::Control> rows = {field(1, 10, "rate")};
    rows.push_back({.kind = Kind::Caption,
                    .name = "Label_Toy_Note",
                    .text = "年利率",
                    .place = kit::At(10, 40),
                    .group = "rate"});
    rows.push_back(field(2, 70, ""));
    return rows;
}

TEST(ControlTable, AGroupIsShownAndHiddenTogetherAndItsUnitsAreFoundByItsName) {
    QWidget container;
    ToyPage page(&container, GroupRows());
    const kit::ControlTable& ui = page.ui;
    QLabel* caption = ui.label("Label_Toy_Tips", 11);
    QLabel* unit = ui.label("Label_Toy_Tips", 21);
    QLabel* note = ui.label("Label_Toy_Note");
    EXPECT_EQ(ui.group("rate"), (std::vector<QWidget*>{caption, ui.value(1), unit, note}));
    EXPECT_EQ(ui.units("rate"), std::vector<QLabel*>{unit});

    container.show();
    ui.setShown("rate", false);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.value(1), caption, unit, note})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    // The field outside the group stays.
    for (QWidget* w : std::initializer_list<QWidget*>{ui.value(2), ui.label("Label_Toy_Tips", 12),
                                                      ui.label("Label_Toy_Tips", 22)})
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    ui.setShown("rate", true);
    for (QWidget* w : ui.group("rate")) EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();

    // A misspelt group is a mistake, not a group of nothing.
    EXPECT_THROW(ui.setShown("rates", false), std::out_of_range);
    EXPECT_THROW(ui.group(""), std::out_of_range);
}

TEST(ControlTable, AListCanStartWithoutASelectionAndTheFirstOneRunsItsProcedure) {
    QWidget container;
    std::vector<kit::Control> rows = Rows();
    rows[1].noSelection = true;
    ToyPage page(&container, rows);
    QComboBox* list = page.ui.list("Combo_Toy_种类");
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->count(), 2);
    EXPECT_TRUE(page.log.isEmpty());
    list->setCurrentIndex(0);  // as the page's Init selects
    EXPECT_EQ(page.log, QStringList{"pick"});
}

TEST(ControlTable, AnEditedFieldRunsItsProcedureForTheUsersTextOnly) {
    QWidget container;
    std::vector<kit::Control> rows = Rows();
    rows[2].on = kit::Event::Edited;
    rows[2].call = &ToyPage::Toy_Edit;
    ToyPage page(&container, rows);
    container.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
    page.ui.value(3)->setText(QStringLiteral("5"));  // written by the page
    EXPECT_TRUE(page.log.isEmpty());
    page.ui.value(3)->setFocus();
    QTest::keyClicks(page.ui.value(3), QStringLiteral("12"));
    EXPECT_EQ(page.log, (QStringList{"edit", "edit"}));
}

// A question box answers a click anywhere on its line; a box that answers
// only on its box or text ignores one on the empty rest of its line.
TEST(ControlTable, ACheckBoxAnswersOnItsLineOrOnlyOnItsText) {
    for (bool onText : {false, true}) {
        SCOPED_TRACE(onText);
        QWidget container;
        container.resize(300, 200);
        std::vector<kit::Control> rows = Rows();
        rows.push_back({.kind = Kind::Check,
                        .name = "Check_Toy_免",
                        .text = "免",
                        .place = QRect(10, 170, 200, 22),
                        .tooltip = "不收最低费用",
                        .clickOnText = onText,
                        .on = kit::Event::Click,
                        .call = &ToyPage::Toy_Tick,
                        .accessibleDescription = "不收最低费用"});
        ToyPage page(&container, rows);
        container.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
        QCheckBox* box = page.ui.check("Check_Toy_免");
        EXPECT_EQ(box->accessibleName(), QStringLiteral("免"));
        EXPECT_EQ(box->accessibleDescription(), QStringLiteral("不收最低费用"));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(190, 11));
        EXPECT_EQ(box->isChecked(), !onText);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 11));  // on the box itself
        EXPECT_EQ(box->isChecked(), onText);
        EXPECT_EQ(page.log, onText ? QStringList{"tick"} : (QStringList{"tick", "tick"}));
    }
}

// Rows that take arguments, a list that starts empty-handed, a named dotted
// line and a field that answers typing.
std::vector<kit::Control> MoreRows() {
    std::vector<kit::Control> rows = Rows();
    rows.push_back({.kind = Kind::Dotted, .name = "Line_Toy_Split", .index = 1, .place = kit::Across(32)});
    rows.push_back({.kind = Kind::List,
                    .name = "Combo_Toy_期限",
                    .place = QRect(220, 40, 100, 22),
                    .tooltip = "期限",
                    .on = kit::Event::Click,
                    .call = kit::Procedure(&ToyPage::Toy_Mode, 3, QStringLiteral("list")),
                    .items = {"一年", "二年"},
                    .noSelection = true});
    for (int i : {0, 1}) {
        rows[4 + i].call = kit::Procedure(&ToyPage::Toy_Mode, i, QStringLiteral("option"));
    }
    rows[2].on = kit::Event::Edited;
    rows[2].call = kit::Procedure(&ToyPage::Toy_Typed, 3);
    return rows;
}

TEST(ControlTable, ProceduresRunWithTheArgumentsTheirRowsGive) {
    QWidget container;
    ToyPage page(&container, MoreRows());
    QComboBox* terms = page.ui.list("Combo_Toy_期限");
    // Filled, but nothing selected, and no procedure ran.
    EXPECT_EQ(terms->count(), 2);
    EXPECT_EQ(terms->currentIndex(), -1);
    EXPECT_EQ(page.ui.get("Line_Toy_Split", 1)->geometry(), QRect(10, 32, 533, 1));
    EXPECT_TRUE(page.log.isEmpty());

    container.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
    QTest::mouseClick(page.ui.option("Option_Toy_方式", 1), Qt::LeftButton);
    QTest::mouseClick(page.ui.option("Option_Toy_方式", 0), Qt::LeftButton);
    terms->setCurrentIndex(1);
    // Typing runs the field's procedure; a text written by code doesn't.
    page.ui.value(3)->setText(QStringLiteral("5"));
    page.ui.value(3)->setFocus();
    QTest::keyClicks(page.ui.value(3), QStringLiteral("7"));
    EXPECT_EQ(page.log, (QStringList{"mode 1 by option", "mode 0 by option", "mode 3 by list", "typed 3"}));
}

TEST(ControlTable, ShowsAndHidesAGroupOfRowsTogether) {
    QWidget container;
    std::vector<kit::Control> rows = Rows();
    rows[1].group = "kind";  // the list
    rows[2].group = "kind";  // the value field, with its caption and unit
    rows.push_back({.kind = Kind::Caption, .text = "说明", .place = kit::At(10, 200), .group = "kind"});
    rows.push_back({.kind = Kind::Caption,
                    .name = "Label_Toy_Tips",
                    .index = 5,
                    .text = "另一组",
                    .place = kit::At(10, 220),
                    .hidden = true,
                    .group = "other"});
    ToyPage page(&container, rows);
    kit::ControlTable& ui = page.ui;
    const std::vector<QWidget*> kind = ui.group("kind");
    ASSERT_EQ(kind.size(), 5U);
    EXPECT_EQ(kind[0], ui.list("Combo_Toy_种类"));
    EXPECT_EQ(kind[1], ui.label("Label_Toy_Tips", 1));
    EXPECT_EQ(kind[2], ui.value(3));
    EXPECT_EQ(kind[3], ui.label("Label_Toy_Tips", 2));
    EXPECT_EQ(qobject_cast<QLabel*>(kind[4])->text(), QStringLiteral("说明"));

    ui.setShown("kind", false);
    for (QWidget* w : kind) EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(ui.label("Label_Toy_Tips", 0)->isHidden());
    EXPECT_TRUE(ui.label("Label_Toy_Tips", 5)->isHidden());
    ui.setShown("other", true);
    EXPECT_FALSE(ui.label("Label_Toy_Tips", 5)->isHidden());
    EXPECT_TRUE(ui.value(3)->isHidden());
    ui.setShown("kind", true);
    for (QWidget* w : kind) EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();

    EXPECT_THROW(ui.group("none"), std::out_of_range);
    EXPECT_THROW(ui.setShown("none", true), std::out_of_range);
}

}  // namespace
