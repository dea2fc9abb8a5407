#include "bank_page.h"

BankPage::BankPage(QWidget* container) : QObject(container), container_(container) {}

void BankPage::Bank_Init() {}
