#include "house_page.h"

HousePage::HousePage(QWidget* container) : QObject(container), container_(container) {}

void HousePage::House_Init() {}
