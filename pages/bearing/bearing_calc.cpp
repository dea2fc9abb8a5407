#include "bearing_calc.h"
