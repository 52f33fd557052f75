#include "patchwriter.h"
