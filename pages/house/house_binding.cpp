// Event bindings of the House page.
#include "house_binding.h"

#include "pages/house/house_page.h"
#include "pages/kit/value_fields.h"

void BindHouse(HousePage& page) {
    QObject::connect(page.Command_House_WorkOut, &QPushButton::clicked, &page, &HousePage::House_WorkOut);
    QObject::connect(page.Command_House_Reset, &QPushButton::clicked, &page, &HousePage::House_Reset);
    QObject::connect(page.Command_House_Zero, &QPushButton::clicked, &page, &HousePage::House_Zero);

    // The home fields select their text on Click, not on entering.
    tallora::kit::BindValueFields(page.fields, &page, tallora::kit::SelectOn::Click);
}

tallora::OwnPage* MakeHousePage(const tallora::PageHost& host) {
    auto* page = new HousePage(host.container);
    BindHouse(*page);
    return page;
}
