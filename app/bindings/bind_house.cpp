// Event bindings of the House page.
#include "bindings.h"
#include "pages/house/house_page.h"

void BindHouse(HousePage& page) { (void)page; }
