// The event bindings of the bank page: the one place where its control events
// meet its page procedures.
#pragma once

#include "pages/kit/own_page.h"

class BankPage;

void BindBank(BankPage& page);

// Builds the page inside host.container and binds it.
tallora::OwnPage* MakeBankPage(const tallora::PageHost& host);
