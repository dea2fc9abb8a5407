#include "field_table.h"

#include <stdexcept>

#include "common/fieldrules.h"
#include "common/qt/message.h"
#include "common/qt/sound.h"
#include "common/qt/text.h"
#include "common/qt/value_field.h"
#include "common/widgets/look.h"

namespace tallora::kit {

FieldTable::FieldTable(QWidget* parent, ControlArray<QLineEdit>& values, FieldLook look,
                       std::vector<FieldRow> rows)
    : parent_(parent), values_(values), look_(look), rows_(std::move(rows)) {}

const FieldRow& FieldTable::row(int index) const {
    for (const FieldRow& r : rows_)
        if (r.index == index) return r;
    throw std::out_of_range("no such field row");
}

bool FieldTable::isInput(int index) const {
    for (const FieldRow& r : rows_)
        if (r.index == index) return r.role == Role::Input;
    return false;
}

QLineEdit* FieldTable::build(int index) {
    const FieldRow& r = row(index);
    const QColor& color = r.required ? look::kRed : look::kBlue;
    const int top = r.place.y();
    const QString tip = FromUtf8(r.tooltip);
    auto addCaption = [&] {
        if (r.caption.empty()) return;
        QLabel* caption = look_.captions->add(
            r.captionLabel, look::Caption(parent_, FromUtf8(r.caption), color, r.captionX,
                                          top + look_.captionDy, look_.captionW, look_.captionH));
        if (look_.labelTips && !tip.isEmpty()) caption->setToolTip(tip);
    };
    if (!look_.fieldFirst) addCaption();

    auto* edit = values_.add(r.index, new QLineEdit(parent_));
    edit->setGeometry(r.place);
    edit->setAlignment(look_.align);
    edit->setToolTip(tip);
    edit->setAccessibleName(r.caption.empty() ? FromUtf8(r.tooltip)
                                              : look::AccessibleFromCaption(FromUtf8(r.caption)));
    edit->setText(FromUtf8(r.initial));
    if (r.lock != Lock::None) edit->setReadOnly(true);
    if (r.lock == Lock::ReadOnlyGrey) {
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Text, look::kGrey);
        edit->setPalette(pal);
    }

    if (look_.fieldFirst) addCaption();
    if (!r.unit.empty()) {
        QLabel* unit = look_.units->add(
            r.unitLabel, look::Caption(parent_, FromUtf8(r.unit), look_.blueUnits ? look::kBlue : color,
                                       r.place.right() + 1 + look_.unitGap, top + look_.captionDy,
                                       look_.unitW, look_.unitH));
        if (look_.labelTips && !tip.isEmpty()) unit->setToolTip(tip);
    }
    return edit;
}

void FieldTable::buildAll() {
    for (const FieldRow& r : rows_) build(r.index);
}

QLabel* FieldTable::unit(int index) const {
    const FieldRow& r = row(index);
    if (r.unit.empty() || look_.units == nullptr || !look_.units->contains(r.unitLabel)) return nullptr;
    return (*look_.units)(r.unitLabel);
}

void FieldTable::setShown(int index, bool shown) const {
    const FieldRow& r = row(index);
    values_(index)->setVisible(shown);
    if (!r.caption.empty() && look_.captions != nullptr && look_.captions->contains(r.captionLabel))
        (*look_.captions)(r.captionLabel)->setVisible(shown);
    if (QLabel* u = unit(index)) u->setVisible(shown);
}

std::vector<TabStop> FieldTable::tabStops() const {
    std::vector<TabStop> stops;
    for (const FieldRow& r : rows_)
        if (values_.contains(r.index))
            stops.push_back({values_(r.index), r.role == Role::Input ? Stop::Input : Stop::Result});
    return stops;
}

void FieldTable::KeyPress(int index, char16_t& keyAscii) const {
    if (!isInput(index)) return;
    if (!FilterAndSpeak(values_(index), keyAscii)) keyAscii = 0;
}

void FieldTable::KeyDown(int index, int keyCode) const {
    if (isInput(index) && !row(index).quietDelete && keyCode == kDeleteKeyCode)
        PlayActionSound(QStringLiteral("清除"));
}

void FieldTable::ResetInputs() const {
    for (const auto& [i, edit] : values_.items())
        if (isInput(i) && !row(i).keptOnReset) edit->setText(FromUtf8(row(i).initial));
}

void FieldTable::ZeroResults() const {
    for (const auto& [i, edit] : values_.items())
        if (!isInput(i)) edit->setText(QStringLiteral("0"));
    PlayActionSound(QStringLiteral("归零"));
}

void FieldTable::Show(const Outcome& outcome) const {
    for (const FieldText& r : outcome.results) values_(r.field)->setText(FromUtf8(r.text));
    if (outcome.message.empty()) return;
    ShowMessage(FromUtf8(outcome.message));
    if (outcome.field != kNoField && values_.contains(outcome.field)) FocusField(values_(outcome.field));
}

}  // namespace tallora::kit
