// The event bindings of the body page: the one place where its control events
// meet its page procedures.
#pragma once

class BodyPage;

void BindBody(BodyPage& page);
