#pragma once

#include "nativepath.h"

#include <vector>

// The command line's arguments after the program's name, as the system gave them: on Linux
// the bytes of argv, never decoded and encoded again, so a path that is not valid UTF-8
// still names its file; on Windows the wide command line, split as the system splits it.
[[nodiscard]] std::vector<NativePath> NativeArguments(int argc, char *argv[]);
