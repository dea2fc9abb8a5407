#include "car_page.h"

CarPage::CarPage(QWidget* container) : QObject(container), container_(container) {}

void CarPage::Car_Init() {}
