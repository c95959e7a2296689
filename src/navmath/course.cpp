#include "navmath/course.h"
