#include "stock_page.h"

StockPage::StockPage(QWidget* container) : QObject(container), container_(container) {}

void StockPage::Stock_Init() {}
