// The tab table: the one place the window learns its tabs. Each row names a
// tab's caption, its place in the column, its page container and what draws
// the page: an own page (built by its folder's factory) or a panel library.
// Form_Main builds the column, the containers, the pages and the panel hosts
// by walking it, and runs start-up and shut-down in the table's order.
#pragma once

#include <span>
#include <variant>
#include <vector>

#include "pages/kit/own_page.h"

namespace tallora {

// A page of our own, built and bound by make inside its container.
struct OwnPageTab {
    PageFactory make = nullptr;
    // Its step at window load ("Car_Init"); nullptr when it has nothing to prepare.
    const char* initStep = nullptr;
};

// A page drawn by a panel library into its container.
struct PanelTab {
    const char* library = nullptr;     // base name, no platform prefix or suffix ("Numpane")
    const char* initStep = nullptr;    // "Normal_Init"
    const char* unInitStep = nullptr;  // "Normal_UnInit"
};

struct TabRow {
    int index;              // element of Picture_Tab and Label_Tab; what SwitchPage takes
    const char* caption;    // the tab's caption, also its container's accessible name
    int place;              // position in the column from the top, 1 = topmost
    const char* container;  // the page container's objectName
    std::variant<OwnPageTab, PanelTab> content;
};

// Every tab, in start-up order: at window load, after the ad banner, the own
// pages' initialisers run in the table's order, then the panels' Init in the
// table's order; at shut-down the panels' UnInit run in the table's order too.
std::span<const TabRow> TabTable();

// The row of tab index; nullptr outside the table.
const TabRow* TabAt(int index);

// The rows as the column shows them, from the top down.
std::vector<const TabRow*> TabsByPlace();

}  // namespace tallora
