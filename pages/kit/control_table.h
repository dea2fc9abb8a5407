// An own page declared as one table: a row per control with its name and
// index, kind, texts, place, tooltip, role, and the event it answers with the
// page procedure that event calls. One builder makes the widgets in the
// table's order inside the page's container and then wires the events, so a
// procedure never runs while the page is being built. The page finds its
// controls by name and index through the built table.
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "common/qtcore/control_array.h"
#include "common/widgets/look.h"
#include "pages/kit/field_table.h"
#include "pages/kit/value_fields.h"

namespace tallora::kit {

// The index of a control that is not an element of a control array.
inline constexpr int kSingle = -1;

enum class Kind {
    Heading,    // the page heading "计算公式 - …" with the dotted line under it
    Caption,    // a text on the page: a caption, a section heading, a note, a result line
    Line,       // the solid light-blue line across the page
    Dotted,     // the dotted grey line across the page, as under a heading drawn as a caption
    Value,      // a value field with its caption and unit: a row of the page's FieldTable
    List,       // a drop-down list
    Option,     // an option of the group in its parent
    Check,      // a check box that answers a click anywhere on its line
    Button,     // a push button
    PlainText,  // a multi-line result, read-only; the keyboard selects and copies it
    RichText,   // a report with formatted runs; Tab leaves it
    SubPage,    // a part of the page holding other controls, shown in turn
};

// What the user does that runs the row's procedure. Click: a button
// pressed, a list's selection or an option chosen, a box ticked or cleared,
// by the user or by code (common/qt/events.h). LostFocus: a value field left.
// Edited: a value field's text changed by the user, typed or pasted, not a
// text the page writes into it (QLineEdit::textEdited).
enum class Event { None, Click, LostFocus, Edited };

// A page procedure a row calls: a member function of the page, named as
// &CarPage::Car_WorkOut; or one that takes arguments, named with the
// arguments the row calls it with, as
// Procedure(&BankPage::Bank_SetRateMode, BankPage::RateMode::Manual).
class Procedure {
  public:
    Procedure() = default;
    template <class Page>
    Procedure(void (Page::*procedure)())
        : run_([procedure](QObject* page) { (static_cast<Page*>(page)->*procedure)(); }) {}
    template <class Page, class... Params, class Arg, class... Args>
    Procedure(void (Page::*procedure)(Params...), Arg arg, Args... args)
        : run_([procedure, bound = std::make_tuple(std::move(arg), std::move(args)...)](QObject* page) {
              std::apply([&](const auto&... a) { (static_cast<Page*>(page)->*procedure)(a...); }, bound);
          }) {}

    explicit operator bool() const { return static_cast<bool>(run_); }
    void operator()(QObject* page) const { run_(page); }

  private:
    std::function<void(QObject*)> run_;
};

// A control named in a row: its name, and its index in its array.
struct ControlRef {
    std::string name{};
    int index = kSingle;
    bool operator<(const ControlRef& o) const { return std::tie(name, index) < std::tie(o.name, o.index); }
};

struct Control {
    Kind kind{};
    // The objectName; with an index, the name of its array, and the objectName
    // is "name(index)". "" for a control nobody refers to (a line).
    std::string name{};
    int index = kSingle;
    // What it shows: the heading, caption, button, option or box text; a
    // value field's caption with its "：" ("" none: the tooltip names it).
    std::string text{};
    // Its geometry. A caption without a size takes its natural size; a value
    // field's caption and unit sit beside it as the page's FieldLook says.
    QRect place{};
    std::string tooltip{};
    // A value field's role: typed by the user, or written by the page.
    Role role = Role::Input;
    Lock lock = Lock::None;
    bool hidden = false;    // starts hidden (a value field with its caption and unit)
    bool disabled = false;  // starts disabled
    bool checked = false;   // an option or box that starts chosen
    // A check box ticked only by a click on its box or its text, as Qt's own
    // box is, rather than by one anywhere on its line.
    bool clickOnText = false;
    bool isDefault = false;  // the page's default button, which Enter presses
    Event on = Event::None;
    Procedure call{};

    // A value field's row (see FieldRow).
    std::string unit{};
    int captionX = 0;
    int captionLabel = -1;
    int unitLabel = -1;
    std::string initial = "0";
    bool required = false;
    bool quietDelete = false;
    bool keptOnReset = false;
    int maxLength = -1;  // -1: Qt's own limit

    // A caption's look.
    QColor color = look::kBlue;
    bool bold = false;
    int pointSize = -1;  // -1: the page's font size
    Qt::Alignment align = {};
    // A fixed size: a new text asks the page for no new layout (a line
    // rewritten every second).
    bool fixedSize = false;

    // A list's entries.
    std::vector<std::string> items{};
    // A list that starts without a selection: the page's Init makes the
    // first one, and so runs the list's procedure for it.
    bool noSelection = false;
    // The accessible name when the rule doesn't give it (a value field: its
    // caption without "：", or its tooltip; a list: its tooltip; a button,
    // an option or a box: its text), and the accessible description.
    std::string accessibleName{};
    std::string accessibleDescription{};
    // The row group it belongs to ("" none): rows the page shows, hides or
    // rewrites together, named once here rather than by a list of indexes
    // (ControlTable::setShown, group, units).
    std::string group{};
    // The sub-page it lies in; no name: the page itself.
    ControlRef in{};
};

// The geometry of a line across the page at y.
inline QRect Across(int y) { return QRect(10, y, 533, 1); }
// A caption's place at (x, y) with its natural size.
inline QRect At(int x, int y) { return QRect(x, y, 0, 0); }

// The standard row of buttons, left to right from (x, y), `step` apart, each
// `width` wide: 计算 (Command_<key>_WorkOut, the default button, which Enter
// presses), 重置↑ (Command_<key>_Reset) and 归零↓ (Command_<key>_Zero).
std::vector<Control> ActionButtons(std::string_view key, int x, int y, int step, int width, Procedure workOut,
                                   Procedure reset, Procedure zero);

// What holds for the whole page rather than for one row.
struct PageForm {
    // The label arrays of the value fields' captions and units ("" none).
    std::string captions{};
    std::string units{};
    // How the value fields are drawn (its two arrays are the ones above).
    FieldLook fieldLook{};
    // The value fields are bound as value fields (keys filtered and spoken,
    // the text selected on entry or on a click); none: plain line edits.
    std::optional<SelectOn> valueFields{};
    // Tab in reading order with this right column (kOneColumn: the page is
    // read as one column); none: Tab follows the table's order.
    std::optional<int> readingOrder{};
};

// A page's built table: makes every row's control, then wires the events.
class ControlTable {
  public:
    // page is the QObject whose procedures the rows name and the context of
    // every connection; container holds the widgets.
    ControlTable(QObject* page, QWidget* container, PageForm form, std::vector<Control> rows);
    ControlTable(const ControlTable&) = delete;
    ControlTable& operator=(const ControlTable&) = delete;

    // The control name(index); throws std::out_of_range when the table has
    // no such control of that type.
    template <class W = QWidget>
    W* get(std::string_view name, int index = kSingle) const {
        W* w = qobject_cast<W*>(find(name, index));
        if (w == nullptr) throw std::out_of_range("no such control of that type: " + std::string(name));
        return w;
    }
    QLabel* label(std::string_view name, int index = kSingle) const { return get<QLabel>(name, index); }
    QComboBox* list(std::string_view name, int index = kSingle) const { return get<QComboBox>(name, index); }
    QPushButton* button(std::string_view name, int index = kSingle) const {
        return get<QPushButton>(name, index);
    }
    QRadioButton* option(std::string_view name, int index = kSingle) const {
        return get<QRadioButton>(name, index);
    }
    QCheckBox* check(std::string_view name, int index = kSingle) const { return get<QCheckBox>(name, index); }
    QWidget* subPage(std::string_view name, int index = kSingle) const { return get<QWidget>(name, index); }
    // Value field index, the page's Text_<Page>_Value(index).
    QLineEdit* value(int index) const { return fields().field(index); }
    // The page's value fields: their texts, 重置↑, 归零↓ and an outcome shown.
    const FieldTable& fields() const { return *fields_; }

    // Row groups. Each throws std::out_of_range for a group no row names.
    // Shows or hides every control of the group, in the order group() gives.
    void setShown(std::string_view group, bool shown) const;
    // The controls the group's rows made, in the table's order: a row's
    // control; for a value field, its caption, then the field and its unit.
    std::vector<QWidget*> group(std::string_view group) const;
    // The units beside the group's value fields, in the table's order.
    std::vector<QLabel*> units(std::string_view group) const;

  private:
    QWidget* find(std::string_view name, int index) const;
    QWidget* parentOf(const Control& row) const;
    void add(const Control& row, QWidget* w);
    QWidget* build(const Control& row);
    void wire(const Control& row);
    void addToGroup(const Control& row, QWidget* made);

    QObject* page_;
    QWidget* container_;
    PageForm form_;
    std::vector<Control> rows_;
    std::unique_ptr<ControlArray<QLineEdit>> values_;
    std::map<std::string, ControlArray<QLabel>, std::less<>> labels_;
    std::unique_ptr<FieldTable> fields_;
    std::map<int, ValueField*> bound_;
    std::map<ControlRef, QWidget*> controls_;
    // The controls each group's rows made, in the table's order.
    std::map<std::string, std::vector<QWidget*>, std::less<>> groups_;
};

}  // namespace tallora::kit
