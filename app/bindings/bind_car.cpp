// Event bindings of the Car page.
#include "bindings.h"
#include "pages/car/car_page.h"

void BindCar(CarPage& page) { (void)page; }
