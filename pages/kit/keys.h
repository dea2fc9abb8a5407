// How the keyboard moves through an own page: Tab follows the page as it is
// read, and a message about a field leaves the user in that field. Enter
// pressing the page's default button is widgets::SetDefaultButton
// (common/widgets/button.h), the same for the pages and the panels.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <limits>
#include <vector>

namespace tallora::kit {

// What a Tab stop is to the user: something to fill in, a button, or a
// read-only result that takes the focus only so it can be copied.
enum class Stop { Input, Button, Result };

struct TabStop {
    QWidget* widget;
    Stop kind;
};

// Chains the stops for Tab and Shift+Tab in reading order: the inputs, then
// the buttons, then the results; within each, the left column from top to
// bottom and then the right column. A stop belongs to the right column when
// its left edge, in the page's coordinates, lies at or beyond rightColumn.
void SetReadingOrder(QWidget* page, std::vector<TabStop> stops, int rightColumn);
// The rightColumn of a page read as one column.
inline constexpr int kOneColumn = std::numeric_limits<int>::max();

// The focus to a field the user has to correct, with its whole text
// selected so typing replaces it. A hidden or disabled field is left alone.
void FocusField(QLineEdit* field);

}  // namespace tallora::kit
