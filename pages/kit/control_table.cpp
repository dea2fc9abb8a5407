#include "control_table.h"

#include <QPlainTextEdit>
#include <QTextEdit>

#include "common/qt/events.h"
#include "common/qt/text.h"
#include "common/widgets/button.h"

namespace tallora::kit {
namespace {

// A question box spans its sub-page's width, so a click anywhere on its line
// ticks it, not only one on its text.
class LineCheckBox : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

QString ObjectName(const ControlRef& ref) {
    const QString name = FromUtf8(ref.name);
    return ref.index == kSingle ? name : QStringLiteral("%1(%2)").arg(name).arg(ref.index);
}

FieldRow FieldRowOf(const Control& r) {
    return {.index = r.index,
            .role = r.role,
            .caption = r.text,
            .tooltip = r.tooltip,
            .place = r.place,
            .captionX = r.captionX,
            .captionLabel = r.captionLabel,
            .unit = r.unit,
            .unitLabel = r.unitLabel,
            .initial = r.initial,
            .required = r.required,
            .lock = r.lock,
            .quietDelete = r.quietDelete,
            .keptOnReset = r.keptOnReset};
}

// The accessible name a row gives its control: its own, or the rule's.
QString AccessibleName(const Control& r, const QString& byRule) {
    return r.accessibleName.empty() ? byRule : FromUtf8(r.accessibleName);
}

// An option or a check box: its text is its accessible name, unless the row gives one.
template <class Box>
Box* MakeBox(const Control& r, QWidget* parent) {
    auto* box = new Box(FromUtf8(r.text), parent);
    box->setGeometry(r.place);
    box->setAccessibleName(AccessibleName(r, box->text()));
    if (!r.accessibleDescription.empty()) box->setAccessibleDescription(FromUtf8(r.accessibleDescription));
    if (!r.tooltip.empty()) box->setToolTip(FromUtf8(r.tooltip));
    if (r.checked) box->setChecked(true);
    return box;
}

}  // namespace

std::vector<Control> ActionButtons(std::string_view key, int x, int y, int step, int width, Procedure workOut,
                                   Procedure reset, Procedure zero) {
    const std::string name = "Command_" + std::string(key) + "_";
    auto button = [&](const char* procedure, const char* text, const char* tooltip, int at, Procedure call) {
        return Control{.kind = Kind::Button,
                       .name = name + procedure,
                       .text = text,
                       .place = QRect(x + at * step, y, width, 25),
                       .tooltip = tooltip,
                       .on = Event::Click,
                       .call = std::move(call)};
    };
    std::vector<Control> row = {button("WorkOut", "计算", "确认无误后点击进行计算", 0, std::move(workOut)),
                                button("Reset", "重置↑", "重置所有用户输入数据", 1, std::move(reset)),
                                button("Zero", "归零↓", "归零所有计算输出结果", 2, std::move(zero))};
    row[0].isDefault = true;
    return row;
}

ControlTable::ControlTable(QObject* page, QWidget* container, PageForm form, std::vector<Control> rows)
    : page_(page), container_(container), form_(std::move(form)), rows_(std::move(rows)) {
    // The value fields form the page's FieldTable, in the table's order.
    std::string valueArray;
    std::vector<FieldRow> fieldRows;
    for (const Control& r : rows_) {
        if (r.kind != Kind::Value) continue;
        if (!valueArray.empty() && r.name != valueArray)
            throw std::logic_error("the value fields of a page form one array: " + r.name);
        if (!r.in.name.empty()) throw std::logic_error("a value field lies in the page itself: " + r.name);
        valueArray = r.name;
        fieldRows.push_back(FieldRowOf(r));
    }
    values_ = std::make_unique<ControlArray<QLineEdit>>(FromUtf8(valueArray));
    FieldLook look = form_.fieldLook;
    for (const auto& [array, slot] :
         {std::pair{form_.captions, &look.captions}, {form_.units, &look.units}}) {
        if (array.empty()) continue;
        *slot = &labels_.try_emplace(array, FromUtf8(array)).first->second;
    }
    fields_ = std::make_unique<FieldTable>(container_, *values_, look, std::move(fieldRows));

    std::vector<TabStop> stops;
    QPushButton* defaultButton = nullptr;
    for (const Control& r : rows_) {
        QWidget* w = build(r);
        addToGroup(r, w);
        switch (r.kind) {
            case Kind::Value:
                stops.push_back({w, r.role == Role::Input ? Stop::Input : Stop::Result});
                break;
            case Kind::List:
            case Kind::Option:
            case Kind::Check:
                stops.push_back({w, Stop::Input});
                break;
            case Kind::Button:
                stops.push_back({w, Stop::Button});
                if (r.isDefault) defaultButton = static_cast<QPushButton*>(w);
                break;
            case Kind::PlainText:
            case Kind::RichText:
                stops.push_back({w, Stop::Result});
                break;
            default:
                break;
        }
    }
    if (form_.readingOrder) SetReadingOrder(container_, std::move(stops), *form_.readingOrder);
    if (defaultButton != nullptr) widgets::SetDefaultButton(container_, defaultButton);

    // Wired once every control stands with its start state, so no procedure
    // runs while the page is built.
    if (form_.valueFields) bound_ = BindValueFields(*fields_, page_, *form_.valueFields);
    for (const Control& r : rows_) wire(r);
}

QWidget* ControlTable::find(std::string_view name, int index) const {
    auto it = controls_.find(ControlRef{std::string(name), index});
    return it == controls_.end() ? nullptr : it->second;
}

QWidget* ControlTable::parentOf(const Control& row) const {
    if (row.in.name.empty()) return container_;
    return get<QWidget>(row.in.name, row.in.index);
}

void ControlTable::add(const Control& row, QWidget* w) {
    if (row.name.empty()) return;
    const ControlRef ref{row.name, row.index};
    if (!controls_.emplace(ref, w).second) throw std::logic_error("two controls of one name: " + row.name);
    w->setObjectName(ObjectName(ref));
}

QWidget* ControlTable::build(const Control& r) {
    QWidget* parent = parentOf(r);
    const QString text = FromUtf8(r.text);
    const QString tip = FromUtf8(r.tooltip);
    QWidget* made = nullptr;
    switch (r.kind) {
        case Kind::Heading:
            made = look::PageHeading(parent, text);
            break;
        case Kind::Caption: {
            const bool natural = r.place.width() <= 0 || r.place.height() <= 0;
            QLabel* l = look::Caption(parent, text, r.color, r.place.x(), r.place.y(),
                                      natural ? -1 : r.place.width(), natural ? -1 : r.place.height());
            if (r.bold) {
                look::MakeBold(l, r.pointSize);
                if (natural) look::FitCaption(l);
            }
            if (r.align) l->setAlignment(r.align);
            if (r.fixedSize) l->setFixedSize(l->size());
            if (!tip.isEmpty()) l->setToolTip(tip);
            made = l;
            break;
        }
        case Kind::Line:
            made = look::SolidLine(parent, r.place.y(), r.place.x(), r.place.width());
            break;
        case Kind::Dotted:
            made = look::DottedLine(parent, r.place.y(), r.place.x(), r.place.width());
            break;
        case Kind::Value: {
            QLineEdit* edit = fields_->build(r.index);
            if (r.maxLength >= 0) edit->setMaxLength(r.maxLength);
            // The field's caption and unit, made by the field table, are found by name too.
            if (!r.text.empty() && !form_.captions.empty())
                add({.kind = Kind::Caption, .name = form_.captions, .index = r.captionLabel},
                    labels_.at(form_.captions)(r.captionLabel));
            if (QLabel* unit = fields_->unit(r.index))
                add({.kind = Kind::Caption, .name = form_.units, .index = r.unitLabel}, unit);
            if (r.hidden) fields_->setShown(r.index, false);
            if (r.disabled) edit->setEnabled(false);
            add(r, edit);
            return edit;
        }
        case Kind::List: {
            auto* box = new QComboBox(parent);
            for (const std::string& item : r.items) box->addItem(FromUtf8(item));
            if (r.noSelection) box->setCurrentIndex(-1);
            if (!tip.isEmpty()) box->setToolTip(tip);
            box->setAccessibleName(AccessibleName(r, tip));
            box->setAccessibleDescription(FromUtf8(r.accessibleDescription));
            box->setGeometry(r.place);
            made = box;
            break;
        }
        case Kind::Option:
            made = MakeBox<QRadioButton>(r, parent);
            break;
        case Kind::Check:
            made = r.clickOnText ? MakeBox<QCheckBox>(r, parent) : MakeBox<LineCheckBox>(r, parent);
            break;
        case Kind::Button: {
            QPushButton* b =
                look::Button(parent, text, tip, r.place.x(), r.place.y(), r.place.width(), r.place.height());
            if (!r.accessibleName.empty()) b->setAccessibleName(FromUtf8(r.accessibleName));
            made = b;
            break;
        }
        case Kind::PlainText: {
            auto* box = new QPlainTextEdit(parent);
            box->setAccessibleName(AccessibleName(r, tip));
            box->setReadOnly(true);
            // Read-only, but the keyboard can select and copy the result.
            box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            if (r.bold) look::MakeBold(box, r.pointSize);
            if (!tip.isEmpty()) box->setToolTip(tip);
            box->setGeometry(r.place);
            made = box;
            break;
        }
        case Kind::RichText: {
            auto* box = new QTextEdit(parent);
            box->setAccessibleName(AccessibleName(r, tip));
            if (!tip.isEmpty()) box->setToolTip(tip);
            box->setGeometry(r.place);
            // Tab leaves the report for the next control instead of typing a tab into it.
            box->setTabChangesFocus(true);
            made = box;
            break;
        }
        case Kind::SubPage:
            made = new QWidget(parent);
            made->setGeometry(r.place);
            made->setVisible(!r.hidden);
            break;
    }
    if (r.hidden && r.kind != Kind::SubPage) made->hide();
    if (r.disabled) made->setEnabled(false);
    add(r, made);
    return made;
}

void ControlTable::wire(const Control& r) {
    if (r.on == Event::None) return;
    if (!r.call) throw std::logic_error("an event without its procedure: " + r.name);
    QObject* page = page_;
    const Procedure call = r.call;
    auto run = [page, call] { call(page); };
    if (r.on == Event::Click && r.kind == Kind::Button) {
        QObject::connect(get<QPushButton>(r.name, r.index), &QPushButton::clicked, page_, run);
    } else if (r.on == Event::Click && r.kind == Kind::List) {
        OnListClick(get<QComboBox>(r.name, r.index), page_, run);
    } else if (r.on == Event::Click && r.kind == Kind::Option) {
        OnOptionClick(get<QRadioButton>(r.name, r.index), page_, run);
    } else if (r.on == Event::Click && r.kind == Kind::Check) {
        // Ticked or cleared, by the user or by code, as a list's selection does.
        QObject::connect(get<QCheckBox>(r.name, r.index), &QCheckBox::toggled, page_, run);
    } else if (r.on == Event::LostFocus && r.kind == Kind::Value && bound_.count(r.index) != 0) {
        QObject::connect(bound_.at(r.index), &ValueField::lostFocus, page_, run);
    } else if (r.on == Event::Edited && r.kind == Kind::Value) {
        QObject::connect(get<QLineEdit>(r.name, r.index), &QLineEdit::textEdited, page_, run);
    } else {
        throw std::logic_error("a control that doesn't raise its row's event: " + r.name);
    }
}

// ---- Row groups ----------------------------------------------------------

void ControlTable::addToGroup(const Control& r, QWidget* made) {
    if (r.group.empty()) return;
    std::vector<QWidget*>& members = groups_[r.group];
    if (r.kind != Kind::Value) {
        members.push_back(made);
        return;
    }
    // A value field comes with its caption and its unit.
    if (!r.text.empty() && !form_.captions.empty())
        members.push_back(labels_.at(form_.captions)(r.captionLabel));
    members.push_back(made);
    if (QLabel* unit = fields_->unit(r.index)) members.push_back(unit);
}

std::vector<QWidget*> ControlTable::group(std::string_view name) const {
    auto it = groups_.find(name);
    if (it == groups_.end()) throw std::out_of_range("no row of that group: " + std::string(name));
    return it->second;
}

void ControlTable::setShown(std::string_view name, bool shown) const {
    for (QWidget* w : group(name)) w->setVisible(shown);
}

std::vector<QLabel*> ControlTable::units(std::string_view name) const {
    std::vector<QLabel*> labels;
    for (const Control& r : rows_)
        if (r.kind == Kind::Value && r.group == name)
            if (QLabel* unit = fields_->unit(r.index)) labels.push_back(unit);
    if (labels.empty()) throw std::out_of_range("no units in group: " + std::string(name));
    return labels;
}

}  // namespace tallora::kit
