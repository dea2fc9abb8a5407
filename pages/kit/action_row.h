// The standard row of an own page's buttons: 计算, 重置↑ and 归零↓.
#pragma once

#include <QPushButton>
#include <QWidget>

namespace tallora::kit {

struct ActionRow {
    QPushButton* workOut;  // Command_<Key>_WorkOut, 计算
    QPushButton* reset;    // Command_<Key>_Reset, 重置↑
    QPushButton* zero;     // Command_<Key>_Zero, 归零↓
};

// The three buttons left to right from (x, y), `step` apart, each `width`
// wide; key names them ("Stock" gives Command_Stock_WorkOut).
ActionRow AddActionRow(QWidget* parent, const char* key, int x, int y, int step, int width = 75);

}  // namespace tallora::kit
