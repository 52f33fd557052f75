// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The file operations on Linux and other POSIX systems: every call takes the path's own
// bytes, so a name that is not valid UTF-8 names itself.
#include "fileplatform.h"

#include "systemcalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>
#include <vector>

namespace fileplatform {

namespace {

[[nodiscard]] Cause CauseOf(int error)
{
    switch (error) {
    case 0:
        return Cause::None;
    case ENOENT:
    case ENOTDIR:
        return Cause::NotFound;
    case EACCES:
        return Cause::AccessDenied;
    case EROFS:
        return Cause::ReadOnlyDisk;
    case EPERM:
        return Cause::OperationRefused;
    case ENOSPC:
    case EFBIG:
        return Cause::DiskFull;
    case EDQUOT:
        return Cause::QuotaExceeded;
    case EISDIR:
    case ENXIO:
    case ENODEV:
        return Cause::NotRegular;
    case EAGAIN: // a lease another program holds (Samba's oplocks), or a lock
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case ETXTBSY:
        return Cause::InUse;
    case ELOOP:
        return Cause::LinkLoop;
    case EBUSY:
        return Cause::Busy;
    case EXDEV:
        return Cause::CrossDevice;
    default:
        return Cause::Io;
    }
}

[[nodiscard]] Status Failure(int error = errno)
{
    return {CauseOf(error), error};
}

[[nodiscard]] int Fd(const File &file)
{
    return static_cast<int>(file.handle());
}

// A call interrupted by a signal is made again: an interruption is nobody's failure.
template<typename Call> [[nodiscard]] auto Retried(Call call)
{
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

[[nodiscard]] Status Open(const NativePath &path, int flags, File &file)
{
    const int fd = Retried([&] { return ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); });
    if (fd < 0)
        return Failure();
    file = File(fd);
    return {};
}

[[nodiscard]] bool InGroup(gid_t group)
{
    if (::getegid() == group)
        return true;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
    return std::find(groups.begin(), groups.begin() + std::max(count, 0), group) != groups.begin() + std::max(count, 0);
}

// The system's rule: a write by anyone but root clears set-user-ID, and set-group-ID when
// the group may execute the file or the writer is outside its group. Only the owner may set
// them again, and set-group-ID only within the file's group.
[[nodiscard]] bool ModeKeepable(const struct stat &st)
{
    if (::geteuid() == 0)
        return true;
    const bool setGroup = (st.st_mode & S_ISGID) != 0;
    const bool cleared =
        (st.st_mode & S_ISUID) != 0 || (setGroup && ((st.st_mode & S_IXGRP) != 0 || !InGroup(st.st_gid)));
    if (!cleared)
        return true;
    return ::geteuid() == st.st_uid && (!setGroup || InGroup(st.st_gid));
}

[[nodiscard]] Facts FactsFrom(const struct stat &st)
{
    return {S_ISREG(st.st_mode),
            {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)},
            static_cast<std::uint64_t>(st.st_nlink),
            (st.st_mode & S_IWUSR) != 0,
            static_cast<std::uint32_t>(st.st_mode & 07777),
            {},
            ModeKeepable(st)};
}

[[nodiscard]] NativePath FolderOf(const NativePath &path)
{
    const NativePath folder = path.parent_path();
    return folder.empty() ? NativePath(".") : folder;
}

// Extended attributes by name and value; an ACL is among them (system.posix_acl_access).
using Attributes = std::map<std::string, std::string>;

[[nodiscard]] Status ReadAttributes(int fd, Attributes &attributes)
{
    attributes.clear();
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? Status{} : Failure();
        std::string names(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got < 0 && errno == ERANGE)
            continue; // grown meanwhile
        if (got < 0)
            return Failure();
        names.resize(static_cast<std::size_t>(got));
        for (std::size_t at = 0; at < names.size();) {
            const std::string name(names.c_str() + at);
            at += name.size() + 1;
            const ssize_t length = ::fgetxattr(fd, name.c_str(), nullptr, 0);
            if (length < 0)
                return Failure();
            std::string value(static_cast<std::size_t>(length), '\0');
            const ssize_t read = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
            if (read < 0)
                return Failure();
            value.resize(static_cast<std::size_t>(read));
            attributes[name] = value;
        }
        return {};
    }
}

// The file's capability, which the system removes at any write into it; empty for none.
constexpr const char *capabilityName = "security.capability";
[[nodiscard]] Status ReadCapability(int fd, QByteArray &value)
{
    value.clear();
    char buffer[256]; // a capability takes at most 24 bytes
    const ssize_t got = ::fgetxattr(fd, capabilityName, buffer, sizeof buffer);
    if (got < 0)
        return errno == ENODATA || errno == ENOTSUP ? Status{} : Failure();
    value = QByteArray(buffer, got);
    return {};
}

} // namespace

File &File::operator=(File &&other) noexcept
{
    if (this != &other) {
        if (isOpen())
            ::close(Fd(*this));
        handle_ = other.release();
    }
    return *this;
}

File::~File()
{
    if (isOpen())
        ::close(Fd(*this));
}

// The calls the table holds (systemcalls.h).
namespace os {

Status OpenForRead(const NativePath &path, File &file)
{
    return Open(path, O_RDONLY, file);
}

Status OpenForReadWrite(const NativePath &path, File &file)
{
    Status status = Open(path, O_RDWR, file);
    // Opening for writing fails with EPERM only for a file marked immutable or append-only.
    if (status.cause == Cause::OperationRefused)
        status.cause = Cause::WriteProtected;
    return status;
}

Status FactsOf(const File &file, Facts &facts)
{
    struct stat st {};
    if (Retried([&] { return ::fstat(Fd(file), &st); }) != 0)
        return Failure();
    facts = FactsFrom(st);
    if (Status s = ReadCapability(Fd(file), facts.capability); !s.ok())
        return s;
    if (!facts.capability.isEmpty() && ::geteuid() != 0)
        facts.modeKeepable = false;
    return {};
}

Status FactsOfName(const NativePath &path, Facts &facts, bool &isLink)
{
    struct stat st {};
    if (Retried([&] { return ::lstat(path.c_str(), &st); }) != 0)
        return Failure();
    isLink = S_ISLNK(st.st_mode);
    if (isLink && Retried([&] { return ::stat(path.c_str(), &st); }) != 0)
        return Failure();
    facts = FactsFrom(st);
    return {};
}

Status ReadAt(const File &file, std::int64_t offset, std::int64_t count, QByteArray &bytes)
{
    bytes.resize(static_cast<qsizetype>(count));
    std::int64_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(Fd(file), bytes.data() + done, static_cast<std::size_t>(count - done),
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const Status status = Failure();
            bytes.clear();
            return status;
        }
        if (got == 0)
            break; // the end of the file
        done += got;
    }
    bytes.resize(static_cast<qsizetype>(done));
    return {};
}

Status WriteAt(const File &file, std::int64_t offset, const QByteArray &bytes)
{
    std::int64_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(Fd(file), bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done),
                                     static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return Failure();
        if (put == 0)
            return Failure(ENOSPC); // nothing taken and no error: no room
        done += put;
    }
    return {};
}

Status Flush(const File &file)
{
    // fsync, not fdatasync: the new file's owner and mode must be on the disk before the
    // rename makes it the file.
    return Retried([&] { return ::fsync(Fd(file)); }) == 0 ? Status{} : Failure();
}

Status Close(File &file)
{
    // After a failed close the descriptor is gone all the same (Linux): never close it twice.
    // Interrupted, it is closed too, and the bytes were flushed before.
    if (::close(static_cast<int>(file.release())) == 0 || errno == EINTR)
        return {};
    return Failure();
}

Status Lock(const File &file, LockKind kind)
{
    // An open file description's lock: it belongs to this open file, not to the process, so
    // two windows of one process exclude each other too, and closing another descriptor
    // of the same file does not drop it.
    struct flock lock {};
    lock.l_type = kind == LockKind::Shared ? F_RDLCK : F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (Retried([&] { return ::fcntl(Fd(file), F_OFD_SETLK, &lock); }) == 0)
        return {};
    // Held by another: the same words as another program holding the file open.
    if (errno == EACCES || errno == EAGAIN)
        return {Cause::InUse, errno};
    // A file system that keeps no locks (an NFS mount without its lock service): the lock
    // guards only against other Wardtunes, so the write goes on without it.
    if (errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP)
        return {};
    return Failure();
}

namespace {

[[nodiscard]] std::string TemporaryPrefix(const NativePath &beside)
{
    return "." + beside.filename().native() + ".wardtune-";
}

} // namespace

Status MakeTemporaryBeside(const NativePath &beside, File &file, NativePath &path)
{
    std::string name = (FolderOf(beside) / (TemporaryPrefix(beside) + "XXXXXX")).native();
    const int fd = Retried([&] { return ::mkostemp(name.data(), O_CLOEXEC); });
    if (fd < 0)
        return Failure();
    File made(fd);
    if (Status s = Lock(made, LockKind::Shared); !s.ok()) {
        ::unlink(name.c_str());
        return s;
    }
    // A sweep that came between the making and the lock may have taken it for a stale one.
    // A name that leads elsewhere now is another writer's: left alone.
    struct stat byName {};
    struct stat held {};
    if (::stat(name.c_str(), &byName) != 0 || ::fstat(fd, &held) != 0) {
        const Status status = Failure();
        ::unlink(name.c_str());
        return status;
    }
    if (byName.st_ino != held.st_ino || byName.st_dev != held.st_dev)
        return {Cause::NotFound, ENOENT};
    file = std::move(made);
    path = NativePath(name);
    return {};
}

void RemoveStaleTemporaries(const NativePath &beside)
{
    const std::string prefix = TemporaryPrefix(beside);
    const auto ours = [&prefix](NameView name) {
        return name.size() == prefix.size() + 6 && name.substr(0, prefix.size()) == prefix;
    };
    std::vector<FolderEntry> entries;
    if (!ListFolder(FolderOf(beside), ours, entries).ok())
        return;
    for (const FolderEntry &entry : entries) {
        const NativePath stale = FolderOf(beside) / entry.name;
        // Only a file no one holds: a writer keeps its lock until the file has its place.
        File file;
        if (!Open(stale, O_RDWR | O_NOFOLLOW, file).ok())
            continue;
        Facts facts;
        if (!FactsOf(file, facts).ok() || !facts.regular || !Lock(file, LockKind::Exclusive).ok())
            continue;
        (void)Remove(stale);
    }
}

bool FolderKeepsNames(const NativePath &path)
{
    const int folder = Retried([&] { return ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (folder < 0)
        return false;
    int flags = 0;
    const bool keeps = ::ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL) != 0;
    ::close(folder);
    return keeps;
}

Status CopyMetadata(const File &from, const File &to)
{
    struct stat old {};
    if (::fstat(Fd(from), &old) != 0)
        return Failure();
    // Owner first: a change of owner clears the set-user-ID and set-group-ID bits, so the
    // mode follows it.
    if (::fchown(Fd(to), old.st_uid, old.st_gid) != 0)
        return Failure();

    Attributes want;
    Attributes have;
    if (Status s = ReadAttributes(Fd(from), want); !s.ok())
        return s;
    if (Status s = ReadAttributes(Fd(to), have); !s.ok())
        return s;
    // What the new file got from its folder (a default ACL above all) and the old file has not.
    for (const auto &[name, value] : have) {
        if (!want.contains(name) && ::fremovexattr(Fd(to), name.c_str()) != 0)
            return Failure();
    }
    for (const auto &[name, value] : want) {
        if (::fsetxattr(Fd(to), name.c_str(), value.data(), value.size(), 0) != 0)
            return Failure();
    }
    if (::fchmod(Fd(to), old.st_mode & 07777) != 0)
        return Failure();

    // Only what is verified counts: a file system may take a call and keep less.
    struct stat now {};
    if (::fstat(Fd(to), &now) != 0)
        return Failure();
    if (Status s = ReadAttributes(Fd(to), have); !s.ok())
        return s;
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid || (now.st_mode & 07777) != (old.st_mode & 07777) ||
        have != want)
        return {Cause::OperationRefused, 0};
    return {};
}

Status GiveBack(const File &file, const Facts &before)
{
    struct stat st {};
    if (Retried([&] { return ::fstat(Fd(file), &st); }) != 0)
        return Failure();
    if ((st.st_mode & 07777) != before.mode) {
        if (::fchmod(Fd(file), static_cast<mode_t>(before.mode)) != 0)
            return Failure();
        // An owner outside the file's group has set-group-ID dropped without an error.
        if (Retried([&] { return ::fstat(Fd(file), &st); }) != 0)
            return Failure();
        if ((st.st_mode & 07777) != before.mode)
            return {Cause::OperationRefused, 0};
    }
    if (before.capability.isEmpty())
        return {};
    if (::fsetxattr(Fd(file), capabilityName, before.capability.constData(),
                    static_cast<std::size_t>(before.capability.size()), 0) != 0)
        return Failure();
    QByteArray now;
    if (Status s = ReadCapability(Fd(file), now); !s.ok())
        return s;
    return now == before.capability ? Status{} : Status{Cause::OperationRefused, 0};
}

Status Replace(const NativePath &from, const NativePath &to)
{
    if (Retried([&] { return ::rename(from.c_str(), to.c_str()); }) != 0)
        return Failure();
    // The rename is done and the new bytes are on the disk; making the folder's entry
    // durable too is as far as a file system lets it be taken (some refuse a folder's sync).
    if (const int folder = ::open(FolderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return {};
}

Status Remove(const NativePath &path)
{
    return Retried([&] { return ::unlink(path.c_str()); }) == 0 ? Status{} : Failure();
}

Status ListFolder(const NativePath &folder, const std::function<bool(NameView)> &keep,
                  std::vector<FolderEntry> &entries)
{
    entries.clear();
    DIR *dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return Failure();
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const NameView name = entry->d_name;
        if (name != "." && name != ".." && keep(name)) {
            NativePath path(name);
            const bool hidden = IsHidden(path);
            entries.push_back({std::move(path), hidden});
        }
        errno = 0; // readdir tells its end from an error only by errno
    }
    const int error = errno;
    ::closedir(dir);
    return error == 0 ? Status{} : Failure(error);
}

bool IsHidden(const NativePath &path)
{
    const std::string name = path.filename().native();
    return !name.empty() && name.front() == '.';
}

NativePath NameOnDisk(const NativePath &path)
{
    // A folder that tells letters apart lists a name that opens as it was asked for. One that
    // does not (FAT and exFAT, as memory cards have, through the kernel or FUSE) answers to
    // any spelling but lists its own; that one is shown, and written to, since a rename to
    // another spelling would change the name on the card. Such a folder also answers to the
    // name with its letters' case turned round, which one look tells: only then is the
    // folder read. Case beyond ASCII is left to the folder.
    const NativePath asked = path.filename();
    const auto turned = [](char c) {
        if (c >= 'a' && c <= 'z')
            return char(c - 'a' + 'A');
        return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    };
    std::string other = asked.native();
    std::transform(other.begin(), other.end(), other.begin(), turned);
    const NativePath folder = path.parent_path();
    struct stat facts {};
    if (other == asked.native() || ::lstat(path.c_str(), &facts) != 0 || ::lstat((folder / other).c_str(), &facts) != 0)
        return asked;

    const auto sameLetters = [&](NameView name) {
        return std::equal(name.cbegin(), name.cend(), asked.native().cbegin(), asked.native().cend(),
                          [&](char a, char b) { return a == b || turned(a) == b; });
    };
    std::vector<FolderEntry> entries;
    if (!ListFolder(folder, sameLetters, entries).ok())
        return asked;
    // Two spellings listed mean a folder that tells them apart: the one asked for is there.
    const bool listed = std::any_of(entries.cbegin(), entries.cend(), [&](const auto &e) { return e.name == asked; });
    return entries.size() == 1 && !listed ? entries.front().name : asked;
}

} // namespace os

} // namespace fileplatform
