#include "bearing_page.h"

BearingPage::BearingPage(QWidget* container) : QObject(container), container_(container) {}


