// Event bindings of the Body page.
#include "bindings.h"
#include "pages/body/body_page.h"

void BindBody(BodyPage& page) { (void)page; }
