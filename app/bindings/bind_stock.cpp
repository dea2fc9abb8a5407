// Event bindings of the Stock page.
#include "bindings.h"
#include "pages/stock/stock_page.h"

void BindStock(StockPage& page) { (void)page; }
