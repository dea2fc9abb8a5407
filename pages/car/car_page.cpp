#include "car_page.h"

#include "common/fieldrules.h"
#include "common/qt/look.h"
#include "common/qt/message.h"
#include "common/qt/sound.h"
#include "common/qt/text.h"

namespace look = tallora::look;
namespace car = tallora::car;

namespace {

// Tooltips of Text_Car_Value(0) to (20).
const std::array<const char*, car::kFieldCount> kTooltips = {
    "购车费用合计",
    "车辆购置价格：车辆价格，必须输入",
    "车辆购置附加费：(车价÷11.7)",
    "第三者责任险：按赔偿限额固定比例",
    "车辆损失险：(车价×0.9%+175)",
    "不计责任免赔险：(第三责任险+车辆损失险)×20%",
    "全车盗抢险：(赔偿限额×0.65%)",
    "玻璃单独破碎险：(赔偿限额×0.12%)",
    "其它保险费用：如还有其它保险费用，客户自行填写。",
    "养路费：轿车120/月；面包车等140/月",
    "车船使用费",
    "无人道路看护费：此值一般固定",
    "照相费：此值一般固定",
    "三角牌",
    "灭火器",
    "牌照费用",
    "上牌费用：此值一般固定",
    "车船使用税",
    "托盘费：此值一般固定",
    "交强险：此值一般固定",
    "其它费用：如有其它费用，客户自行填写。"};

// Column order, top to bottom.
constexpr std::array<int, 10> kLeftColumn = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11};
constexpr std::array<int, 10> kRightColumn = {9, 12, 13, 14, 15, 16, 17, 18, 19, 20};

constexpr int kTop = 40, kRowStep = 29, kFieldH = 21;
constexpr int kLeftCaptionX = 14, kLeftFieldX = 128, kLeftFieldW = 160, kNarrowW = 56;
constexpr int kRightCaptionX = 300, kRightFieldX = 414, kRightFieldW = 125;

bool IsReadOnly(int i) { return i == car::kTotal || (i >= car::kSurcharge && i <= car::kGlass); }
bool HasLimitList(int i) { return i == car::kThirdParty || i == car::kTheft || i == car::kGlass; }

}  // namespace

CarPage::CarPage(QWidget* container) : QObject(container), container_(container) { build(); }

void CarPage::build() {
    look::PageHeading(container_, QStringLiteral("计算公式 - 购车计算"));

    for (size_t r = 0; r < kLeftColumn.size(); ++r) {
        const int i = kLeftColumn[r];
        addItem(i, kLeftCaptionX, kTop + kRowStep * static_cast<int>(r),
                HasLimitList(i) ? kNarrowW : kLeftFieldW);
    }
    for (size_t r = 0; r < kRightColumn.size(); ++r)
        addItem(kRightColumn[r], kRightCaptionX, kTop + kRowStep * static_cast<int>(r), kRightFieldW);

    const int limitX = kLeftFieldX + kNarrowW + 4;
    Combo_Car_第三者责任险 =
        addLimitList("Combo_Car_第三者责任险", QStringLiteral("第三者责任险"), limitX, kTop + kRowStep * 2);
    Combo_Car_全车盗抢险 =
        addLimitList("Combo_Car_全车盗抢险", QStringLiteral("全车盗抢险"), limitX, kTop + kRowStep * 5);
    Combo_Car_玻璃单独破碎险 = addLimitList("Combo_Car_玻璃单独破碎险", QStringLiteral("玻璃单独破碎险"),
                                            limitX, kTop + kRowStep * 6);

    const int buttonsY = kTop + kRowStep * 10 + 10;
    const QString workOutTip = QStringLiteral("确认无误后点击进行计算");
    Command_Car_WorkOut = look::Button(container_, QStringLiteral("计算"), workOutTip, 140, buttonsY);
    Command_Car_Reset = look::Button(container_, QStringLiteral("重置↑"),
                                     QStringLiteral("重置所有用户输入数据"), 240, buttonsY);
    Command_Car_Zero = look::Button(container_, QStringLiteral("归零↓"),
                                    QStringLiteral("归零所有计算输出结果"), 340, buttonsY);
    Command_Car_WorkOut->setObjectName(QStringLiteral("Command_Car_WorkOut"));
    Command_Car_Reset->setObjectName(QStringLiteral("Command_Car_Reset"));
    Command_Car_Zero->setObjectName(QStringLiteral("Command_Car_Zero"));

    const int resultsY = buttonsY + 40;
    look::SolidLine(container_, resultsY);
    QLabel* heading =
        look::Caption(container_, QStringLiteral("计算结果"), look::kBlue, kLeftCaptionX, resultsY + 8);
    look::BoldCaption(heading);
    addItem(car::kTotal, kLeftCaptionX, resultsY + 34, kLeftFieldW);
}

QLineEdit* CarPage::addItem(int index, int x, int y, int fieldWidth) {
    const QString caption = index == car::kTotal
                                ? QStringLiteral("购车费用合计：")
                                : tallora::FromUtf8(car::Car_ItemNames[index]) + QStringLiteral("：");
    const QColor& color = index == car::kPrice ? look::kRed : look::kBlue;
    Label_Car_Tips.add(index, look::Caption(container_, caption, color, x, y + 3));

    const int fieldX = x == kRightCaptionX ? kRightFieldX : kLeftFieldX;
    auto* edit = Text_Car_Value.add(index, new QLineEdit(container_));
    edit->setGeometry(fieldX, y, fieldWidth, kFieldH);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    edit->setToolTip(QString::fromUtf8(kTooltips[index]));
    edit->setAccessibleName(look::AccessibleFromCaption(caption));
    edit->setText(index == car::kTotal ? QStringLiteral("0") : tallora::FromUtf8(car::DefaultText(index)));
    if (IsReadOnly(index)) {
        edit->setReadOnly(true);
        if (index != car::kTotal) {
            QPalette pal = edit->palette();
            pal.setColor(QPalette::Text, look::kGrey);
            edit->setPalette(pal);
        }
    }
    fields_[index] = new tallora::ValueField(edit, index);
    return edit;
}

QComboBox* CarPage::addLimitList(const char* name, const QString& forItem, int x, int y) {
    auto* box = new QComboBox(container_);
    box->setObjectName(QString::fromUtf8(name));
    box->setEditable(false);
    for (std::string_view item : car::kLimitItems) box->addItem(tallora::FromUtf8(item));
    box->setToolTip(QStringLiteral("赔偿限额"));
    // No caption of its own: the tooltip names it; the description says which premium.
    box->setAccessibleName(QStringLiteral("赔偿限额"));
    box->setAccessibleDescription(forItem);
    box->setGeometry(x, y, kLeftFieldX + kLeftFieldW - x, kFieldH + 1);
    return box;
}

void CarPage::Car_Init() {
    Combo_Car_第三者责任险->setCurrentIndex(car::kDefaultLimit);
    Combo_Car_全车盗抢险->setCurrentIndex(car::kDefaultLimit);
    Combo_Car_玻璃单独破碎险->setCurrentIndex(car::kDefaultLimit);
}

void CarPage::limitChanged(car::Limit limit, QComboBox* box) {
    if (auto text = car::LimitPremiumText(limit, box->currentIndex()))
        Text_Car_Value(car::LimitField(limit))->setText(tallora::FromUtf8(*text));
}

void CarPage::Car_ThirdPartyChanged() { limitChanged(car::Limit::ThirdParty, Combo_Car_第三者责任险); }
void CarPage::Car_TheftChanged() { limitChanged(car::Limit::Theft, Combo_Car_全车盗抢险); }
void CarPage::Car_GlassChanged() { limitChanged(car::Limit::Glass, Combo_Car_玻璃单独破碎险); }

void CarPage::Car_WorkOut() {
    car::Texts texts;
    for (int i = 0; i < car::kFieldCount; ++i) texts[i] = Text_Car_Value(i)->text().toStdString();
    const std::optional<std::string> message = car::WorkOut(texts);
    for (int i = 0; i < car::kFieldCount; ++i) {
        const QString text = tallora::FromUtf8(texts[i]);
        if (Text_Car_Value(i)->text() != text) Text_Car_Value(i)->setText(text);
    }
    if (message) tallora::ShowMessage(tallora::FromUtf8(*message));
}

void CarPage::Car_Reset() {
    for (int i = car::kFirstItem; i <= car::kLastItem; ++i)
        Text_Car_Value(i)->setText(tallora::FromUtf8(car::DefaultText(i)));
}

void CarPage::Car_Zero() {
    Text_Car_Value(car::kTotal)->setText(QStringLiteral("0"));
    tallora::PlayActionSound(QStringLiteral("归零"));
}

void CarPage::Car_KeyPress(int index, int& keyAscii) {
    // The total passes every key, silently; the items, read-only ones included, are filtered.
    if (index < car::kFirstItem || index > car::kLastItem) return;
    if (!tallora::FilterAndSpeak(Text_Car_Value(index), static_cast<char16_t>(keyAscii))) keyAscii = 0;
}

void CarPage::Car_KeyDown(int index, int keyCode) {
    if (index >= car::kFirstItem && index <= car::kLastItem && keyCode == tallora::kDeleteKeyCode)
        tallora::PlayActionSound(QStringLiteral("清除"));
}
