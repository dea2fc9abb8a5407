#include "body_calc.h"
