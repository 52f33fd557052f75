// The file operations on Linux and other POSIX systems: every call takes the path's own
// bytes, so a name that is not valid UTF-8 names itself.
#include "fileplatform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <string>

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
        return Cause::NotPermitted;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Cause::DiskFull;
    case EISDIR:
    case ENXIO:
    case ENODEV:
        return Cause::NotRegular;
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

[[nodiscard]] Status Open(const NativePath &path, int flags, File &file)
{
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Failure();
    file = File(fd);
    return {};
}

[[nodiscard]] Facts FactsFrom(const struct stat &st)
{
    return {S_ISREG(st.st_mode),
            {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)},
            static_cast<std::uint64_t>(st.st_nlink),
            (st.st_mode & S_IWUSR) != 0};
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

Status OpenForRead(const NativePath &path, File &file)
{
    return Open(path, O_RDONLY, file);
}

Status OpenForReadWrite(const NativePath &path, File &file)
{
    Status status = Open(path, O_RDWR, file);
    // Opening for writing fails with EPERM only for a file marked immutable or append-only.
    if (status.cause == Cause::NotPermitted)
        status.cause = Cause::WriteProtected;
    return status;
}

Status FactsOf(const File &file, Facts &facts)
{
    struct stat st {};
    if (::fstat(Fd(file), &st) != 0)
        return Failure();
    facts = FactsFrom(st);
    return {};
}

Status FactsOfName(const NativePath &path, Facts &facts, bool &isLink)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return Failure();
    isLink = S_ISLNK(st.st_mode);
    if (isLink && ::stat(path.c_str(), &st) != 0)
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
    return ::fdatasync(Fd(file)) == 0 ? Status{} : Failure();
}

Status Close(File &file)
{
    // After a failed close the descriptor is gone all the same (Linux): never close it twice.
    return ::close(static_cast<int>(file.release())) == 0 ? Status{} : Failure();
}

Status MakeTemporaryBeside(const NativePath &beside, File &file, NativePath &path)
{
    std::string name = (FolderOf(beside) / ("." + beside.filename().native() + ".wardtune-XXXXXX")).native();
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return Failure();
    file = File(fd);
    path = NativePath(name);
    return {};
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
        return {Cause::NotPermitted, 0};
    return {};
}

Status Replace(const NativePath &from, const NativePath &to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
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
    return ::unlink(path.c_str()) == 0 ? Status{} : Failure();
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
    // Folders here tell letters apart, so a name that opens is spelled so on disk. A mount
    // that does not (vfat) answers to any spelling; the name is then reported as asked,
    // which opens the same file.
    return path.filename();
}

} // namespace fileplatform
