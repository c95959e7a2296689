#include <QString>
#include "navigation/nav_progress.h"
#include "platform/text.h"
