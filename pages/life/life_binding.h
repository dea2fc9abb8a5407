// The event bindings of the life page: the one place where its control events
// meet its page procedures.
#pragma once

#include "pages/kit/own_page.h"

class LifePage;

void BindLife(LifePage& page);

// Builds the page inside host.container and binds it.
tallora::OwnPage* MakeLifePage(const tallora::PageHost& host);
