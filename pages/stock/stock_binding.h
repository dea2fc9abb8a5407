// The event bindings of the stock page: the one place where its control events
// meet its page procedures.
#pragma once

class StockPage;

void BindStock(StockPage& page);
