// The event bindings of the bank page: the one place where its control events
// meet its page procedures.
#pragma once

class BankPage;

void BindBank(BankPage& page);
