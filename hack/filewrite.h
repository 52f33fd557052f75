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

#include <cstdint>
#include <functional>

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

// Every call of the platform seam a write makes, each a value that defaults to the real
// one: a test puts its own in to fail a step or stop the program after it, on every
// system alike.
struct WriteSteps {
    template<typename Signature> using Step = std::function<Signature>;
    using File = fileplatform::File;
    using Status = fileplatform::Status;

    Step<Status(const NativePath &, File &)> openForRead;
    Step<Status(const NativePath &, File &)> openForReadWrite;
    Step<Status(const File &, fileplatform::Facts &)> factsOf;
    Step<Status(const NativePath &, fileplatform::Facts &, bool &)> factsOfName;
    Step<Status(const File &, std::int64_t, std::int64_t, QByteArray &)> readAt;
    Step<Status(const File &, std::int64_t, const QByteArray &)> writeAt;
    Step<Status(const File &)> flush;
    Step<Status(File &)> close;
    Step<Status(const File &, fileplatform::LockKind)> lock;
    Step<Status(const NativePath &, File &, NativePath &)> makeTemporaryBeside;
    Step<void(const NativePath &)> removeStaleTemporaries;
    Step<bool(const NativePath &)> folderKeepsNames;
    Step<Status(const File &, const File &)> copyMetadata;
    Step<Status(const File &, const fileplatform::Facts &)> giveBack;
    Step<Status(const NativePath &, const NativePath &)> replace;
    Step<Status(const NativePath &)> remove;
    // Runs when the new bytes are ready, just before the last look at the file: another
    // program's write at this moment must still be noticed. Default: nothing.
    std::function<void()> beforeLastCheck;
};
[[nodiscard]] WriteSteps RealWriteSteps();

// Writes `bytes` (as long as the loaded ones) over the file at `path`. By a temporary
// file renamed over it when that file can be given everything the old one has (owner,
// group, mode bits, attributes: set after its bytes, then verified) and the name has one
// link, is no symbolic link and lies in a folder that lets names go; otherwise in place,
// all changed bytes in one write, what the write cleared given back (set-ID bits, a
// capability), read back,
// and put back as they were on any failure; refused before it when the user could not give
// them back (ModeNotKept).
// From the last look at the file through the rename or the in-place write the file is
// locked, so two writers never both succeed. Nothing is written when the file is no
// longer the loaded one or has no write permission for its owner (whoever runs the
// program). The result says why. Stale temporary files beside it are removed first.
[[nodiscard]] WriteResult WriteHackFile(const NativePath &path, const LoadedFile &loaded, const QByteArray &bytes,
                                        const WriteSteps &steps = RealWriteSteps());

// Removes the temporary files beside the hack file at `path` that a write killed or cut
// off by a power loss left behind, and that no running program still holds.
void RemoveStaleTemporaries(const NativePath &path);
