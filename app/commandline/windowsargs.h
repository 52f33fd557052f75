// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A Windows command line split into its arguments, as the C runtime splits it, but for
// one case: a quoted folder that ends in a backslash. cmd completes a folder as
// "M:\Palm\", and the runtime takes its \" for a quote inside the argument (M:\Palm" and
// everything after it); no Windows name holds a quote, so the backslash is the folder's
// and the quote closes it. Built on every system, so that its tests run everywhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The arguments after the program's name.
[[nodiscard]] std::vector<std::wstring> SplitWindowsCommandLine(std::wstring_view line);
