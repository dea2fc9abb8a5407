// Event bindings of the BMI page.
#include "body_binding.h"

#include <QPushButton>

#include "pages/body/body_page.h"

void BindBody(BodyPage& page) {
    QObject::connect(page.Command_Body_WorkOut, &QPushButton::clicked, &page, &BodyPage::Body_WorkOut);
    QObject::connect(page.Command_Body_Reset, &QPushButton::clicked, &page, &BodyPage::Body_Reset);
}

tallora::OwnPage* MakeBodyPage(const tallora::PageHost& host) {
    auto* page = new BodyPage(host.container);
    BindBody(*page);
    return page;
}
