#include "car_page.h"

#include "common/qt/look.h"
#include "common/qt/text.h"
#include "pages/kit/action_row.h"

namespace look = tallora::look;
namespace car = tallora::car;
namespace kit = tallora::kit;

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
constexpr int kButtonsY = kTop + kRowStep * 10 + 10, kResultsY = kButtonsY + 40;

bool HasLimitList(int i) { return i == car::kThirdParty || i == car::kTheft || i == car::kGlass; }

kit::FieldRow Row(int index, int captionX, int fieldX, int y, int fieldWidth) {
    const bool total = index == car::kTotal;
    kit::Lock lock = kit::Lock::None;
    if (total) lock = kit::Lock::ReadOnly;
    // The surcharge and the premiums are derived: shown grey, but typed keys are filtered like any item's.
    if (index >= car::kSurcharge && index <= car::kGlass) lock = kit::Lock::ReadOnlyGrey;
    return {.index = index,
            .role = total ? kit::Role::Result : kit::Role::Input,
            .caption = total ? "购车费用合计：" : std::string(car::Car_ItemNames[index]) + "：",
            .tooltip = kTooltips[index],
            .place = QRect(fieldX, y, fieldWidth, kFieldH),
            .captionX = captionX,
            .captionLabel = index,
            .unit = {},  // the car's fields have no unit beside them
            .initial = total ? "0" : car::DefaultText(index),
            .required = index == car::kPrice,
            .lock = lock};
}

std::vector<kit::FieldRow> FieldRows() {
    std::vector<kit::FieldRow> rows;
    for (size_t r = 0; r < kLeftColumn.size(); ++r) {
        const int i = kLeftColumn[r];
        rows.push_back(Row(i, kLeftCaptionX, kLeftFieldX, kTop + kRowStep * static_cast<int>(r),
                           HasLimitList(i) ? kNarrowW : kLeftFieldW));
    }
    for (size_t r = 0; r < kRightColumn.size(); ++r)
        rows.push_back(Row(kRightColumn[r], kRightCaptionX, kRightFieldX,
                           kTop + kRowStep * static_cast<int>(r), kRightFieldW));
    rows.push_back(Row(car::kTotal, kLeftCaptionX, kLeftFieldX, kResultsY + 34, kLeftFieldW));
    return rows;
}

}  // namespace

CarPage::CarPage(QWidget* container)
    : QObject(container),
      container_(container),
      fields(container, Text_Car_Value,
             {.captions = &Label_Car_Tips, .captionDy = 3, .align = Qt::AlignLeft | Qt::AlignVCenter},
             FieldRows()) {
    build();
}

void CarPage::build() {
    look::PageHeading(container_, QStringLiteral("计算公式 - 购车计算"));

    for (int i : kLeftColumn) fields.build(i);
    for (int i : kRightColumn) fields.build(i);

    const int limitX = kLeftFieldX + kNarrowW + 4;
    Combo_Car_第三者责任险 =
        addLimitList("Combo_Car_第三者责任险", QStringLiteral("第三者责任险"), limitX, kTop + kRowStep * 2);
    Combo_Car_全车盗抢险 =
        addLimitList("Combo_Car_全车盗抢险", QStringLiteral("全车盗抢险"), limitX, kTop + kRowStep * 5);
    Combo_Car_玻璃单独破碎险 = addLimitList("Combo_Car_玻璃单独破碎险", QStringLiteral("玻璃单独破碎险"),
                                            limitX, kTop + kRowStep * 6);

    const kit::ActionRow actions = kit::AddActionRow(container_, "Car", 140, kButtonsY, 100);
    Command_Car_WorkOut = actions.workOut;
    Command_Car_Reset = actions.reset;
    Command_Car_Zero = actions.zero;

    look::SolidLine(container_, kResultsY);
    QLabel* heading =
        look::Caption(container_, QStringLiteral("计算结果"), look::kBlue, kLeftCaptionX, kResultsY + 8);
    look::BoldCaption(heading);
    fields.build(car::kTotal);

    // Tab reads the page: the left column's items with their limit lists,
    // the right column's items, the buttons, then the total.
    std::vector<kit::TabStop> stops = fields.tabStops();
    for (QWidget* list : {Combo_Car_第三者责任险, Combo_Car_全车盗抢险, Combo_Car_玻璃单独破碎险})
        stops.push_back({list, kit::Stop::Input});
    for (const kit::TabStop& b : actions.tabStops()) stops.push_back(b);
    kit::SetReadingOrder(container_, std::move(stops), kRightCaptionX);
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
    car::Texts texts = fields.texts<car::Texts>();
    fields.Show(car::WorkOut(texts));
}

void CarPage::Car_Reset() { fields.ResetInputs(); }

void CarPage::Car_Zero() { fields.ZeroResults(); }
