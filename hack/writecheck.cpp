// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "writecheck.h"

#include "platformcause.h"

namespace fp = fileplatform;

WriteResult WriteRefusal(const NativePath &path, const fp::Calls &calls)
{
    WriteResult result;
    result.file = DisplayText(path.filename());
    const auto refused = [&result](FileCause cause) {
        result.cause = cause;
        return result;
    };
    fp::File file;
    if (const fp::Status s = calls.openForReadWrite(path, file); !s.ok()) {
        // Refused to its own owner: write-protected, as the write itself says it.
        fp::Facts named;
        bool isLink = false;
        if (s.cause == fp::Cause::AccessDenied && calls.factsOfName(path, named, isLink).ok() && named.regular &&
            !named.ownerWritable)
            return refused(FileCause::WriteProtected);
        return refused(CauseOf(s.cause));
    }
    fp::Facts facts;
    if (const fp::Status s = calls.factsOf(file, facts); !s.ok())
        return refused(CauseOf(s.cause));
    if (!facts.regular)
        return refused(FileCause::NotAFile);
    if (!facts.ownerWritable)
        return refused(FileCause::WriteProtected);
    if (!facts.modeKeepable)
        return refused(FileCause::ModeNotKept);
    return refused(FileCause::None);
}
