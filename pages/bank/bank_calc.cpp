#include "bank_calc.h"
