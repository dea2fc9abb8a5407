// Event bindings of the character-score page.
#include "bearing_binding.h"

#include <QPushButton>

#include "pages/bearing/bearing_page.h"

void BindBearing(BearingPage& page) {
    QObject::connect(page.Command_Bearing_WorkOut, &QPushButton::clicked, &page,
                     &BearingPage::Bearing_WorkOut);
}

tallora::OwnPage* MakeBearingPage(const tallora::PageHost& host) {
    auto* page = new BearingPage(host.container);
    BindBearing(*page);
    return page;
}
