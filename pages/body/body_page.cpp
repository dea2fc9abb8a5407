#include "body_page.h"

BodyPage::BodyPage(QWidget* container) : QObject(container), container_(container) {}


