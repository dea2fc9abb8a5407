// The event bindings of the bearing page: the one place where its control events
// meet its page procedures.
#pragma once

#include "pages/kit/own_page.h"

class BearingPage;

void BindBearing(BearingPage& page);

// Builds the page inside host.container and binds it.
tallora::OwnPage* MakeBearingPage(const tallora::PageHost& host);
