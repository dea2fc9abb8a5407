// The event bindings of the car page: the one place where its control events
// meet its page procedures.
#pragma once

#include "pages/kit/own_page.h"

class CarPage;

void BindCar(CarPage& page);

// Builds the page inside host.container and binds it.
tallora::OwnPage* MakeCarPage(const tallora::PageHost& host);
