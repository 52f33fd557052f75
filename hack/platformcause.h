// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The system's cause of a failed call, as the loader and the writer report it; inside
// hack/ only, so that nothing above the core sees the platform's causes.
#pragma once

#include "filecause.h"
#include "fileplatform.h"

[[nodiscard]] constexpr FileCause CauseOf(fileplatform::Cause cause)
{
    using fileplatform::Cause;
    switch (cause) {
    case Cause::None:
        return FileCause::None;
    case Cause::NotFound:
        return FileCause::Removed;
    case Cause::NotRegular:
        return FileCause::NotAFile;
    case Cause::AccessDenied:
    case Cause::OperationRefused:
        return FileCause::NoRight;
    case Cause::ReadOnlyDisk:
        return FileCause::ReadOnlyDisk;
    case Cause::WriteProtected:
        return FileCause::WriteProtected;
    case Cause::InUse:
        return FileCause::InUse;
    case Cause::DiskFull:
        return FileCause::DiskFull;
    case Cause::QuotaExceeded:
        return FileCause::QuotaExceeded;
    case Cause::LinkLoop:
        return FileCause::LinkLoop;
    case Cause::Busy:
    case Cause::CrossDevice:
    case Cause::Io:
        break;
    }
    return FileCause::DiskError;
}
