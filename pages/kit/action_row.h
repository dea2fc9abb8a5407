// The standard row of an own page's buttons: 计算, 重置↑ and 归零↓.
#pragma once

#include <QPushButton>
#include <QWidget>
#include <vector>

#include "pages/kit/keys.h"

namespace tallora::kit {

struct ActionRow {
    QPushButton* workOut;  // Command_<Key>_WorkOut, 计算
    QPushButton* reset;    // Command_<Key>_Reset, 重置↑
    QPushButton* zero;     // Command_<Key>_Zero, 归零↓

    std::vector<TabStop> tabStops() const {
        return {{workOut, Stop::Button}, {reset, Stop::Button}, {zero, Stop::Button}};
    }
};

// The three buttons left to right from (x, y), `step` apart, each `width`
// wide; key names them ("Stock" gives Command_Stock_WorkOut). 计算 is the
// default button of the page: Enter in a field of the page computes.
ActionRow AddActionRow(QWidget* parent, const char* key, int x, int y, int step, int width = 75);

}  // namespace tallora::kit
