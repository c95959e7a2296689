#include "navmath/course.h"
#include "display/map_frame.h"
