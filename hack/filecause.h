// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Why the hack file could not be read or written, in the program's own terms: the loader
// and the writer both report these, and the words for each are the window's
// (app/messages). The system's own causes stay behind fileplatform.h.
enum class FileCause {
    None,           // nothing went wrong: read, or written and on the disk
    Changed,        // the file no longer holds the bytes that were loaded
    Replaced,       // the name was given to another file while the write was under way
    Removed,        // the file is gone (removed or renamed)
    NotAFile,       // the name leads to something that is not an ordinary file now
    OtherLength,    // the patch is not as long as the file (a fault of the caller)
    WriteProtected, // the file has no write permission for its owner, or is marked unchangeable
    NoRight,        // the user has no right to read or write it
    ReadOnlyDisk,   // it lies on a disk mounted read-only
    DiskFull,       // no room for the new bytes
    QuotaExceeded,  // the user's disk quota is used up
    InUse,          // another program holds it open or locked and lets no one else at it
    LinkLoop,       // its name is a loop of symbolic links
    ModeNotKept,    // written where it lies, it would lose set-ID bits this user may not set again
    DiskError,      // the disk reported an error, or anything else
};
