// The event bindings of the bearing page: the one place where its control events
// meet its page procedures.
#pragma once

class BearingPage;

void BindBearing(BearingPage& page);
