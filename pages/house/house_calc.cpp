#include "house_calc.h"
