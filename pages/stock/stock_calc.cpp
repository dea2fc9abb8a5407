#include "stock_calc.h"
