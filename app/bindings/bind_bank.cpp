// Event bindings of the Bank page.
#include "bindings.h"
#include "pages/bank/bank_page.h"

void BindBank(BankPage& page) { (void)page; }
