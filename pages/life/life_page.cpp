#include "life_page.h"

LifePage::LifePage(QWidget* container, QTimer* timerLife)
    : QObject(container), container_(container), Timer_Life(timerLife) {}

void LifePage::Life_Init() {}
