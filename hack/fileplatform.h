// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The few file operations that differ between systems, behind one header: the loader
// and the writer make every file call through its table, Calls. The calls are declared
// in systemcalls.h and defined in one source file per system (fileplatform_posix.cpp,
// fileplatform_windows.cpp), chosen by the build. Nothing here names a system's own
// types, so that each can keep its handles and facts its own way.
#pragma once

#include "nativepath.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace fileplatform {

// Why an operation failed, as far as the program tells causes apart.
enum class Cause {
    None,
    NotFound,         // no such file or folder (or a part of its path is missing)
    AccessDenied,     // the user has no right to do it (EACCES; ERROR_ACCESS_DENIED)
    ReadOnlyDisk,     // the disk or share is mounted read-only (EROFS; ERROR_WRITE_PROTECT)
    WriteProtected,   // the file itself refuses changes: immutable, read-only attribute
    OperationRefused, // the system refuses for another reason (EPERM: not the owner, a sticky folder)
    DiskFull,         // no room left on the disk (or a file larger than the user may write)
    QuotaExceeded,    // the user's disk quota is used up (EDQUOT)
    NotRegular,       // a folder, pipe, device or other thing that is not an ordinary file
    InUse,            // another program holds it open: a lease (EAGAIN), a lock, no sharing (Windows)
    LinkLoop,         // symbolic links that lead to each other (ELOOP)
    Busy,             // the name is a mount point or otherwise pinned: it cannot be replaced (EBUSY)
    CrossDevice,      // the two names lie on different mounts (EXDEV)
    Io,               // the disk reported an error (EIO) or anything else
};

struct Status {
    Cause cause = Cause::None;
    int code = 0; // the system's own number (errno, GetLastError), for the record only
    [[nodiscard]] bool ok() const { return cause == Cause::None; }
    friend bool operator==(const Status &, const Status &) = default;
};

// What makes a file itself, not its name: a rename or a new file of the same name
// gives another identity. POSIX: device and inode; Windows: volume serial and file index.
struct Identity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    friend bool operator==(const Identity &, const Identity &) = default;
};

// What the program needs to know of an open file.
struct Facts {
    bool regular = false; // an ordinary file
    Identity identity;
    std::uint64_t links = 0;    // names the file has (hard links)
    bool ownerWritable = false; // POSIX: S_IWUSR; Windows: no read-only attribute
    std::uint32_t mode = 0;     // POSIX: the permission and set-ID bits (st_mode & 07777); Windows: 0
    QByteArray capability;      // POSIX, factsOf only: security.capability, which any write clears
    // Whether what this user's write into the file clears can be given back after: POSIX
    // clears the set-ID bits at a write by anyone but root, and only the owner may set them
    // again (set-group-ID only within the file's group); a capability, only root. Windows: true.
    bool modeKeepable = true;
};

// An open file. Closing through the destructor ignores the result; a writer that must
// know whether its bytes arrived calls close and looks at the status.
class File {
public:
    File() = default;
    explicit File(std::intptr_t handle) : handle_(handle) {}
    File(File &&other) noexcept : handle_(other.release()) {}
    File &operator=(File &&other) noexcept;
    File(const File &) = delete;
    File &operator=(const File &) = delete;
    ~File();

    [[nodiscard]] bool isOpen() const { return handle_ != invalid; }
    [[nodiscard]] std::intptr_t handle() const { return handle_; }
    std::intptr_t release()
    {
        const std::intptr_t h = handle_;
        handle_ = invalid;
        return h;
    }

    static constexpr std::intptr_t invalid = -1;

private:
    std::intptr_t handle_ = invalid;
};

struct FolderEntry {
    NativePath name; // as the system spells it, without the folder
    bool hidden = false;
};
// A name in a folder as the system spells it, without the folder: bytes on POSIX, UTF-16
// units on Windows.
using NameView = std::basic_string_view<NativePath::value_type>;

// Takes an advisory lock on the whole file for as long as it stays open.
enum class LockKind { Shared, Exclusive };

// Every file call the loader and the writer make, one table, as a database's virtual file
// system is: each call may be replaced, and a table made with no arguments holds this
// system's real ones. It is handed down as a value, so a test fails or stops any call of a
// load or a patch, on every system alike.
struct Calls {
    Calls(); // the system's own calls
    template<typename Signature> using Call = std::function<Signature>;

    // Opens for reading without waiting: a pipe or device of that name does not block the
    // open. The caller checks the facts before reading.
    Call<Status(const NativePath &path, File &file)> openForRead;
    // Opens an existing file for reading and writing, without creating or truncating it and
    // without waiting.
    Call<Status(const NativePath &path, File &file)> openForReadWrite;
    Call<Status(const File &file, Facts &facts)> factsOf;
    // The facts of what a name resolves to, links followed; `isLink` tells whether the name
    // itself is a symbolic link.
    Call<Status(const NativePath &path, Facts &facts, bool &isLink)> factsOfName;
    // Reads up to `count` bytes from `offset`; fewer only at the file's end.
    Call<Status(const File &file, std::int64_t offset, std::int64_t count, QByteArray &bytes)> readAt;
    // Writes all of `bytes` at `offset`.
    Call<Status(const File &file, std::int64_t offset, const QByteArray &bytes)> writeAt;
    // Puts the file's bytes and its metadata on the disk (fsync; FlushFileBuffers).
    Call<Status(const File &file)> flush;
    // Closes the file and reports what the system said; the handle is gone either way.
    Call<Status(File &file)> close;
    // Without waiting: InUse when another open file holds a lock that excludes this one.
    // Every Wardtune takes one before its last look at the file and keeps it through the
    // write; a temporary file holds a shared one from its making until it has taken its place.
    Call<Status(const File &file, LockKind kind)> lock;
    // Makes a new, empty file in the folder of `beside`, named after it and not shown in
    // listings, open for writing and locked (shared) so that it is not taken for a stale one;
    // its path comes back in `path`.
    Call<Status(const NativePath &beside, File &file, NativePath &path)> makeTemporaryBeside;
    // Removes the temporary files of `beside` that no running program holds: those left by a
    // write that was killed or lost its power.
    Call<void(const NativePath &beside)> removeStaleTemporaries;
    // Whether the folder of `path` keeps every name made in it (append-only): a temporary
    // file made there could neither take the file's place nor be removed.
    Call<bool(const NativePath &path)> folderKeepsNames;
    // Gives `to` what `from` has besides its bytes: owner, group, mode bits, extended
    // attributes and ACL (POSIX); attributes, creation time and the access rules it was given
    // itself, those it inherits inherited anew from the same folder (Windows). Fails unless
    // the result is verified to be exactly the same; `to` may then be half done.
    Call<Status(const File &from, const File &to)> copyMetadata;
    // Gives an open file back what a write into it cleared: the mode bits it had `before`,
    // when the write cleared some, and its capability. Windows: does nothing, as a write
    // touches no attribute.
    Call<Status(const File &file, const Facts &before)> giveBack;
    // Moves `from` over `to` in one step, then makes the move itself durable. AccessDenied
    // (and neither file touched) where `to` may not be renamed: on Windows, held open by a
    // program that does not share deleting. `from` must not be open.
    Call<Status(const NativePath &from, const NativePath &to)> replace;
    Call<Status(const NativePath &path)> remove;
    // The names in a folder that `keep` takes, "." and ".." left out. `keep` is asked about
    // each name while the folder is read, so a folder of any size costs memory only for the
    // names kept.
    Call<Status(const NativePath &folder, const std::function<bool(NameView)> &keep, std::vector<FolderEntry> &entries)>
        listFolder;
    // Whether the file at `path` is hidden by the system's convention (a leading dot in its
    // name; the hidden or system attribute, which needs the whole path).
    Call<bool(const NativePath &path)> isHidden;
    // The name of the existing file at `path` as its folder spells it: on a file system that
    // ignores letter case it may be spelled otherwise than asked for.
    Call<NativePath(const NativePath &path)> nameOnDisk;
};

} // namespace fileplatform
