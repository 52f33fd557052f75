// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a dry run can tell of the write before it: whether WriteHackFile would refuse the
// file as it is now, for the reasons it checks before it writes a byte.
#pragma once

#include "filewrite.h"

// The refusal a write would meet (write-protected, no right, a read-only disk, a mode it
// could not keep, not an ordinary file), or a result that is ok(). Opens the file for
// writing and closes it, which changes nothing in it, not even its times; every file call
// goes through `calls`.
[[nodiscard]] WriteResult WriteRefusal(const NativePath &path, const fileplatform::Calls &calls = {});
