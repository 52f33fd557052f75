#include "prcbuilder.h"
