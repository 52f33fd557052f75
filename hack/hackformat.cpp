#include "hackformat.h"
