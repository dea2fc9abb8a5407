// Event bindings of the lifespan page.
#include "life_binding.h"

#include <QPushButton>
#include <QTimer>

#include "pages/life/life_page.h"

void BindLife(LifePage& page) {
    QObject::connect(page.Command_Life_NextPage, &QPushButton::clicked, &page, &LifePage::Life_NextPage);
    QObject::connect(page.Command_Life_LastPage, &QPushButton::clicked, &page, &LifePage::Life_LastPage);
    // The countdown: every tick rewrites the result, whichever tab is in front.
    QObject::connect(page.Timer_Life, &QTimer::timeout, &page, &LifePage::Life_ShowResult);
}

tallora::OwnPage* MakeLifePage(const tallora::PageHost& host) {
    auto* page = new LifePage(host.container, host.lifeTimer);
    BindLife(*page);
    return page;
}
