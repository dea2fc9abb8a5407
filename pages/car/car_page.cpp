#include "car_page.h"

#include <QSignalBlocker>
#include <algorithm>

#include "common/qt/events.h"
#include "common/qt/text.h"
#include "common/qtcore/help_figures.h"
#include "common/widgets/look.h"

namespace car = tallora::car;
namespace kit = tallora::kit;
using kit::Kind;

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
constexpr int kLimitX = kLeftFieldX + kNarrowW + 4;
// Under today's figures the 车船税 and the 交强险 narrow for the list beside them.
constexpr int kRightNarrowW = 44, kRightListX = kRightFieldX + kRightNarrowW + 4;
constexpr int kVehicleTaxRow = 6, kCompulsoryRow = 8;

// The limit lists, each beside the premium it writes.
constexpr const char* kThirdPartyList = "Combo_Car_第三者责任险";
constexpr const char* kTheftList = "Combo_Car_全车盗抢险";
constexpr const char* kGlassList = "Combo_Car_玻璃单独破碎险";
// Today's figures' controls.
constexpr const char* kNewEnergyBox = "Check_Car_新能源汽车";
constexpr const char* kBandList = "Combo_Car_排量";
constexpr const char* kSeatList = "Combo_Car_座位数";

bool HasLimitList(int i) { return i == car::kThirdParty || i == car::kTheft || i == car::kGlass; }

// Text_Car_Value(index) with its caption Label_Car_Tips(index).
kit::Control Field(int index, int captionX, int fieldX, int y, int fieldWidth) {
    const bool total = index == car::kTotal;
    kit::Lock lock = kit::Lock::None;
    if (total) lock = kit::Lock::ReadOnly;
    // The surcharge and the premiums are derived: shown grey, but typed keys are filtered like any item's.
    if (index >= car::kSurcharge && index <= car::kGlass) lock = kit::Lock::ReadOnlyGrey;
    return {.kind = Kind::Value,
            .name = "Text_Car_Value",
            .index = index,
            .text = total ? "购车费用合计：" : std::string(car::Car_ItemNames[index]) + "：",
            .place = QRect(fieldX, y, fieldWidth, kFieldH),
            .tooltip = kTooltips[index],
            .role = total ? kit::Role::Result : kit::Role::Input,
            .lock = lock,
            // the car's fields have no unit beside them
            .captionX = captionX,
            .captionLabel = index,
            .initial = total ? "0" : car::DefaultText(index),
            .required = index == car::kPrice};
}

// A limit list on the row of the premium it writes; no caption of its own:
// the tooltip names it, the description says which premium.
kit::Control LimitList(const char* name, int row, const char* forItem, kit::Procedure changed) {
    return {.kind = Kind::List,
            .name = name,
            .place = QRect(kLimitX, kTop + kRowStep * row, kLeftFieldX + kLeftFieldW - kLimitX, kFieldH + 1),
            .tooltip = "赔偿限额",
            .on = kit::Event::Click,
            .call = changed,
            .items = {car::kLimitItems.begin(), car::kLimitItems.end()},
            .accessibleDescription = forItem};
}

// A list of today's figures beside the narrowed item of the right column;
// shown under "2026年现行" only.
kit::Control CurrentList(const char* name, int row, const char* tooltip, const char* forItem,
                         std::vector<std::string> items, kit::Procedure changed) {
    return {.kind = Kind::List,
            .name = name,
            .place = QRect(kRightListX, kTop + kRowStep * row, kRightFieldX + kRightFieldW - kRightListX,
                           kFieldH + 1),
            .tooltip = tooltip,
            .hidden = true,
            .on = kit::Event::Click,
            .call = changed,
            .items = std::move(items),
            .accessibleDescription = forItem};
}

template <size_t N>
std::vector<std::string> Items(const std::array<std::string_view, N>& items) {
    return {items.begin(), items.end()};
}

std::vector<kit::Control> Controls() {
    std::vector<kit::Control> rows = {{.kind = Kind::Heading, .text = "计算公式 - 购车计算"}};
    for (size_t r = 0; r < kLeftColumn.size(); ++r) {
        const int i = kLeftColumn[r];
        rows.push_back(Field(i, kLeftCaptionX, kLeftFieldX, kTop + kRowStep * static_cast<int>(r),
                             HasLimitList(i) ? kNarrowW : kLeftFieldW));
    }
    for (size_t r = 0; r < kRightColumn.size(); ++r)
        rows.push_back(Field(kRightColumn[r], kRightCaptionX, kRightFieldX,
                             kTop + kRowStep * static_cast<int>(r), kRightFieldW));
    rows.push_back(LimitList(kThirdPartyList, 2, "第三者责任险", &CarPage::Car_ThirdPartyChanged));
    rows.push_back(LimitList(kTheftList, 5, "全车盗抢险", &CarPage::Car_TheftChanged));
    rows.push_back(LimitList(kGlassList, 6, "玻璃单独破碎险", &CarPage::Car_GlassChanged));
    // Today's figures: whether the car is a new-energy one (title row), its
    // displacement band and its seats.
    rows.push_back(
        {.kind = Kind::Check,
         .name = kNewEnergyBox,
         .text = "新能源汽车",
         .place = QRect(270, 5, 110, 22),
         .tooltip = "列入减免税车型目录的纯电动、插电式（含增程式）混合动力或燃料电池汽车：车辆购置税减征，"
                    "车船税免征",
         .hidden = true,
         .on = kit::Event::Click,
         .call = &CarPage::Car_NewEnergyChanged});
    rows.push_back(CurrentList(kBandList, kVehicleTaxRow, "排量", "车船税", Items(car::kBandItems),
                               &CarPage::Car_BandChanged));
    rows.push_back(CurrentList(kSeatList, kCompulsoryRow, "座位数", "交强险", Items(car::kSeatItems),
                               &CarPage::Car_SeatsChanged));
    for (kit::Control& b : kit::ActionButtons("Car", 140, kButtonsY, 100, 75, &CarPage::Car_WorkOut,
                                              &CarPage::Car_Reset, &CarPage::Car_Zero))
        rows.push_back(std::move(b));
    rows.push_back({.kind = Kind::Line, .place = kit::Across(kResultsY)});
    rows.push_back({.kind = Kind::Caption,
                    .text = "计算结果",
                    .place = kit::At(kLeftCaptionX, kResultsY + 8),
                    .bold = true});
    rows.push_back(Field(car::kTotal, kLeftCaptionX, kLeftFieldX, kResultsY + 34, kLeftFieldW));
    return rows;
}

// Tab reads the page: the left column's items with their limit lists, the
// right column's items, the buttons, then the total.
kit::PageForm Form() {
    return {.captions = "Label_Car_Tips",
            .fieldLook = {.captionDy = 3, .align = Qt::AlignLeft | Qt::AlignVCenter},
            .valueFields = kit::SelectOn::Entry,
            .readingOrder = kRightCaptionX};
}

}  // namespace

CarPage::CarPage(QWidget* container)
    : QObject(container),
      ui_(this, container, Form(), Controls()),
      standard_(container, "Car", "car", "car-2026.json", car::CurrentSetLacking, 5) {
    tallora::OnListClick(standard_.list(), this, [this] { Car_StandardChanged(); });
    for (int i = car::kFirstItem; i <= car::kLastItem; ++i) {
        originalPlace_[i] = ui_.value(i)->geometry();
        originalPalette_[i] = ui_.value(i)->palette();
    }
}

tallora::OwnPage* MakeCarPage(const tallora::PageHost& host) { return new CarPage(host.container); }

void CarPage::Car_Init() {
    for (const char* list : {kThirdPartyList, kTheftList, kGlassList})
        ui_.list(list)->setCurrentIndex(car::kDefaultLimit);
    // Today's lists start at the commonest family car: their procedures write only under today's figures.
    ui_.list(kBandList)->setCurrentIndex(car::kDefaultBand);
    ui_.list(kSeatList)->setCurrentIndex(0);
    const auto kept = static_cast<int>(standard_.kept());
    // The original page is already built as it stands: only another set re-arranges it.
    if (kept != static_cast<int>(kit::Standard::Original)) {
        standard_.list()->setCurrentIndex(kept);  // runs Car_StandardChanged
    } else {
        const QSignalBlocker quiet(standard_.list());
        standard_.list()->setCurrentIndex(kept);
        arrange();
        showHelpFigures();
    }
}

void CarPage::limitChanged(car::Limit limit, const char* list) {
    if (auto text = car::LimitPremiumText(limit, ui_.list(list)->currentIndex()))
        ui_.value(car::LimitField(limit))->setText(tallora::FromUtf8(*text));
}

void CarPage::Car_ThirdPartyChanged() { limitChanged(car::Limit::ThirdParty, kThirdPartyList); }
void CarPage::Car_TheftChanged() { limitChanged(car::Limit::Theft, kTheftList); }
void CarPage::Car_GlassChanged() { limitChanged(car::Limit::Glass, kGlassList); }

void CarPage::Car_WorkOut() {
    car::Texts texts = ui_.fields().texts<car::Texts>();
    if (current())
        ui_.fields().Show(car::WorkOutCurrent(*car_, ui_.check(kNewEnergyBox)->isChecked(), texts));
    else
        ui_.fields().Show(car::WorkOut(texts));
}

void CarPage::Car_Reset() {
    if (current())
        startValues();
    else
        ui_.fields().ResetInputs();
}

void CarPage::Car_StandardChanged() {
    car_.reset();
    if (standard_.chosen() == kit::Standard::Current) {
        if (const tallora::figures::FigureSet* set = standard_.current()) {
            standard_.keep();
            car_ = car::CarOf(*set);
        }
    } else {
        standard_.keep();
    }
    arrange();
    startValues();
    showHelpFigures();
}

void CarPage::arrange() {
    const bool now = current();
    for (const char* list : {kThirdPartyList, kTheftList, kGlassList}) ui_.list(list)->setVisible(!now);
    for (const char* name : {kBandList, kSeatList}) ui_.list(name)->setVisible(now);
    ui_.check(kNewEnergyBox)->setVisible(now);

    for (int i : {car::kVehicleTax, car::kCompulsory}) {
        QRect r = originalPlace_[i];
        if (now) r.setWidth(kRightNarrowW);
        ui_.value(i)->setGeometry(r);
    }
    for (int i : {car::kSurcharge, car::kVehicleTax})
        setCaption(i, now ? car::CurrentItemName(i) : car::Car_ItemNames[i]);

    // The original set derives the premiums; today they come from the insurer, and
    // what no longer exists is locked at 0.
    for (int i = car::kFirstItem; i <= car::kLastItem; ++i) {
        bool locked = ui_.fields().row(i).lock != kit::Lock::None;
        if (now) {
            const auto& gone = car_->abolished;
            locked = i == car::kSurcharge || std::find(gone.begin(), gone.end(), i) != gone.end();
        }
        setLocked(i, locked);
        ui_.value(i)->setToolTip(tallora::FromUtf8(ui_.fields().row(i).tooltip));
    }
    if (!now) return;
    auto tip = [this](int i, const QString& text) { ui_.value(i)->setToolTip(text); };
    tip(car::kThirdParty, figureLine("premium.thirdParty"));
    tip(car::kVehicleLoss, figureLine("premium.vehicleLoss"));
    tip(car::kExcessWaiver, figureLine("merged.excessWaiver"));
    tip(car::kTheft, figureLine("merged.theft"));
    tip(car::kGlass, figureLine("merged.glass"));
    tip(car::kRoadMaintenance, figureLine("roadMaintenance"));
    tip(car::kVehicleUseFee, figureLine("vehicleUseFee"));
    tip(car::kCompulsory, QStringLiteral("交强险：按座位数选择基础保费，可按保险公司报价修改\n") +
                              figureLine("compulsory.under6") + '\n' + figureLine("compulsory.from6"));
    showPurchaseTaxFormula();
}

void CarPage::startValues() {
    if (!current()) {
        ui_.fields().ResetInputs();
        return;
    }
    for (int i = car::kFirstItem; i <= car::kLastItem; ++i)
        ui_.value(i)->setText(tallora::FromUtf8(car_->defaults[i]));
    // The lists write what they stand for.
    Car_BandChanged();
    Car_SeatsChanged();
}

void CarPage::setLocked(int item, bool locked) {
    QLineEdit* f = ui_.value(item);
    f->setReadOnly(locked);
    QPalette p = originalPalette_[item];
    if (locked)
        p.setColor(QPalette::Text, tallora::look::kGrey);
    else
        p.setColor(QPalette::Text, ui_.value(car::kPrice)->palette().color(QPalette::Text));
    f->setPalette(p);
}

void CarPage::setCaption(int item, std::string_view name) {
    auto* caption =
        standard_.list()->parentWidget()->findChild<QLabel*>(QStringLiteral("Label_Car_Tips(%1)").arg(item));
    if (caption != nullptr) caption->setText(tallora::FromUtf8(std::string(name) + "："));
    ui_.value(item)->setAccessibleName(tallora::FromUtf8(std::string(name)));
}

QString CarPage::figureLine(std::string_view key) {
    const tallora::figures::FigureSet* set = standard_.current();
    const tallora::figures::Figure* f = set == nullptr ? nullptr : set->find(key);
    return f == nullptr ? QString() : tallora::FromUtf8(tallora::figures::Describe(*f));
}

void CarPage::showPurchaseTaxFormula() {
    if (!current()) return;
    const bool nev = ui_.check(kNewEnergyBox)->isChecked();
    // The values as the file writes them.
    auto d = [this](const char* key) {
        const tallora::figures::FigureSet* set = standard_.current();
        const tallora::figures::Figure* f = set == nullptr ? nullptr : set->find(key);
        return f == nullptr ? QString() : tallora::FromUtf8(f->valueText);
    };
    QString text =
        QStringLiteral("车辆购置税 = 车价 ÷ (1 + %1%) × %2%").arg(d("vat.rate"), d("purchaseTax.rate"));
    if (nev)
        text += QStringLiteral("，新能源汽车减征%1%，每辆减税额不超过%2元")
                    .arg(d("nev.purchaseTax.reduction"), d("nev.purchaseTax.reductionCap"));
    text += QStringLiteral("，保留到分\n") + figureLine("purchaseTax.rate") + '\n' + figureLine("vat.rate");
    if (nev)
        text += '\n' + figureLine("nev.purchaseTax.reduction") + '\n' +
                figureLine("nev.purchaseTax.reductionCap");
    ui_.value(car::kSurcharge)->setToolTip(text);
}

void CarPage::Car_NewEnergyChanged() {
    if (!current()) return;
    Car_BandChanged();
    showPurchaseTaxFormula();
}

void CarPage::Car_BandChanged() {
    if (!current()) return;
    const int band = ui_.list(kBandList)->currentIndex();
    const bool nev = ui_.check(kNewEnergyBox)->isChecked();
    if (auto text = car::VehicleTaxText(*car_, band, nev))
        ui_.value(car::kVehicleTax)->setText(tallora::FromUtf8(*text));
    QString tip = QStringLiteral("车船税：按排量选择年税额，默认值为广东省标准，其他地区请按当地标准修改");
    if (band >= 0 && band < car::kBandCount)
        tip += '\n' + figureLine("vehicleTax.band." + std::to_string(band + 1));
    tip += '\n' + figureLine("vehicleTax.newEnergy");
    ui_.value(car::kVehicleTax)->setToolTip(tip);
}

void CarPage::Car_SeatsChanged() {
    if (!current()) return;
    if (auto text = car::CompulsoryText(*car_, ui_.list(kSeatList)->currentIndex()))
        ui_.value(car::kCompulsory)->setText(tallora::FromUtf8(*text));
}

QStringList CarPage::Car_FigureHelp() {
    QStringList lines = {QStringLiteral("正在使用：") + standard_.list()->currentText()};
    for (const std::string& line : car::FigureHelpLines(standard_.current()))
        lines << tallora::FromUtf8(line);
    return lines;
}

void CarPage::showHelpFigures() {
    standard_.list()->parentWidget()->setProperty(tallora::kHelpFiguresProperty, Car_FigureHelp().join('\n'));
}

void CarPage::Car_Zero() { ui_.fields().ZeroResults(); }
