#include "car_calc.h"
