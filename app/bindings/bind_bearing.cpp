// Event bindings of the Bearing page.
#include "bindings.h"
#include "pages/bearing/bearing_page.h"

void BindBearing(BearingPage& page) { (void)page; }
