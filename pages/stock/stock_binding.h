// The event bindings of the stock page: the one place where its control events
// meet its page procedures.
#pragma once

#include "pages/kit/own_page.h"

class StockPage;

void BindStock(StockPage& page);

// Builds the page inside host.container and binds it.
tallora::OwnPage* MakeStockPage(const tallora::PageHost& host);
