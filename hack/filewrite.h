// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing the patched bytes over the hack file so that the user cannot lose it: the file
// keeps its owner, group, mode, links and attributes, and "written" means on the disk.
#pragma once

#include "filecause.h"
#include "fileplatform.h"
#include "nativepath.h"

#include <QByteArray>
#include <QString>

// Which way the new bytes went to the disk: a new file put in the old one's place, or
// the old file overwritten where it lies. None when neither was begun.
enum class WriteRoute { None, Replaced, InPlace };

struct WriteResult {
    FileCause cause = FileCause::DiskError; // None: written; otherwise why it was not
    QString file;                           // the file's name as shown, without its folder
    bool fileAsItWas = true;                // false only when a failed write could not be undone
    WriteRoute route = WriteRoute::None;    // the way the bytes were written, or tried last
    [[nodiscard]] bool ok() const { return cause == FileCause::None; }
    // Another program changed, replaced or removed the file since it was read: the window
    // may offer to patch it as it is now.
    [[nodiscard]] bool changedOnDisk() const
    {
        return cause == FileCause::Changed || cause == FileCause::Replaced || cause == FileCause::Removed ||
               cause == FileCause::NotAFile;
    }
};

// The file as it was read: the write goes ahead only while the name still leads to an
// ordinary file holding these bytes. Which file that is does not matter (a file system
// may give an untouched file a new number), only its kind and its bytes.
struct LoadedFile {
    explicit LoadedFile(const QByteArray &bytes) : bytes(bytes) {}
    QByteArray bytes;
};

// Writes `bytes` (as long as the loaded ones) over the file at `path`. By a temporary
// file renamed over it when that file can be given everything the old one has (owner,
// group, mode bits, attributes: set after its bytes, then verified) and the name has one
// link, is no symbolic link and lies in a folder that lets names go; otherwise in place,
// all changed bytes in one write, what the write cleared given back (set-ID bits, a
// capability) and verified, read back, and put back as they were on any failure; refused
// before it when the user could not give them back (ModeNotKept).
// From the last look at the file through the rename or the in-place write the file is
// locked, so two writers never both succeed. Nothing is written when the file is no
// longer the loaded one or has no write permission for its owner (whoever runs the
// program). The result says why. Stale temporary files beside it are removed first.
// Every file call goes through `calls`.
[[nodiscard]] WriteResult WriteHackFile(const NativePath &path, const LoadedFile &loaded, const QByteArray &bytes,
                                        const fileplatform::Calls &calls = {});
