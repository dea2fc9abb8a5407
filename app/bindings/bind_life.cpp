// Event bindings of the Life page.
#include "bindings.h"
#include "pages/life/life_page.h"

void BindLife(LifePage& page) { (void)page; }
