#include "patchsettings.h"
