// Writing the patched bytes over the hack file so that the user cannot lose it: the file
// keeps its owner, group, mode, links and attributes, and "written" means on the disk.
#pragma once

#include "fileplatform.h"
#include "nativepath.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

enum class WriteStatus {
    Written,
    ChangedOnDisk,  // the file no longer holds the bytes that were loaded, is another file, or is gone
    WriteProtected, // the file has no write permission for its owner, or is marked unchangeable
    NotPermitted,   // the user has no right to write it
    ReadOnlyDisk,   // it lies on a disk mounted read-only
    DiskFull,       // no room for the new file
    InUse,          // another program holds it open without sharing it (Windows)
    Failed,         // the disk reported an error
};

struct WriteResult {
    WriteStatus status = WriteStatus::Failed;
    QString reason;          // for the user; empty when written
    bool fileAsItWas = true; // false only when a failed write could not be undone
    [[nodiscard]] bool ok() const { return status == WriteStatus::Written; }
};

// The file as it was read: the write goes ahead only while the file on disk is still
// this one and still holds these bytes.
struct LoadedFile {
    LoadedFile(const QByteArray &bytes, std::optional<fileplatform::Identity> identity = std::nullopt)
        : bytes(bytes), identity(identity)
    {}
    QByteArray bytes;
    std::optional<fileplatform::Identity> identity; // unknown: only the bytes are compared
};

// The steps of a write that cannot be made to fail for real in a test; each defaults to
// the real operation.
struct DiskAccess {
    std::function<fileplatform::Status(const fileplatform::File &)> flush;
    std::function<fileplatform::Status(fileplatform::File &)> close;
    // Runs when the new bytes are ready, just before the last look at the file: another
    // program's write at this moment must still be noticed. Default: nothing.
    std::function<void()> beforeLastCheck;
};
[[nodiscard]] DiskAccess DefaultDiskAccess();

// Writes `bytes` (as long as the loaded ones) over the file at `path`. By a temporary
// file renamed over it when that file can be given everything the old one has (owner,
// group, mode bits, attributes) and the name has one link and is no symbolic link;
// otherwise in place, only the differing bytes, read back, and put back as they were on
// any failure. Nothing is written when the file is no longer the loaded one or has no
// write permission for its owner (whoever runs the program). The result says why.
[[nodiscard]] WriteResult WriteHackFile(const NativePath &path, const LoadedFile &loaded, const QByteArray &bytes,
                                        const DiskAccess &disk = DefaultDiskAccess());
