// The event bindings of the house page: the one place where its control events
// meet its page procedures.
#pragma once

#include "pages/kit/own_page.h"

class HousePage;

void BindHouse(HousePage& page);

// Builds the page inside host.container and binds it.
tallora::OwnPage* MakeHousePage(const tallora::PageHost& host);
