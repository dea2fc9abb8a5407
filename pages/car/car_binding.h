// The event bindings of the car page: the one place where its control events
// meet its page procedures.
#pragma once

class CarPage;

void BindCar(CarPage& page);
