#include "life_calc.h"
