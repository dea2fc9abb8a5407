// The event bindings of the body page: the one place where its control events
// meet its page procedures.
#pragma once

#include "pages/kit/own_page.h"

class BodyPage;

void BindBody(BodyPage& page);

// Builds the page inside host.container and binds it.
tallora::OwnPage* MakeBodyPage(const tallora::PageHost& host);
