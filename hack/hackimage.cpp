#include "hackimage.h"
