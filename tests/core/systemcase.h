// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Helpers for tests that make real situations on the disk: what a file has besides its
// bytes, another program's write, a full disk, and running a step as an ordinary user.
// The first few work everywhere; the rest are POSIX's (Windows: tst_windowsfiles.cpp).
#pragma once

#include "filewrite.h"
#include "loader.h"
#include "messages.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sys {

inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

// Another program's write: the same file, its bytes overwritten from the start.
inline bool WriteInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) && file.write(bytes) == bytes.size() &&
           file.flush();
}

// The file's identity as the system reports it, asked without the program's own code.
inline fileplatform::Identity IdentityOf(const QString &path)
{
#ifdef _WIN32
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &info);
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    if (!known)
        return {};
    return {info.dwVolumeSerialNumber, (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
#else
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
#endif
}

#ifndef _WIN32
// Root runs the permission cases as an ordinary user, 65534, who belongs to its own group
// and to `group` there. Run by an ordinary user, the tests are that user, in their own
// primary group: their own cases run as they are, and what only root can
// arrange (another owner, another user) is skipped with a reason that begins "needs root",
// which the test summary counts.
inline bool IsRoot()
{
    return ::geteuid() == 0;
}
inline const uid_t user = IsRoot() ? 65534 : ::geteuid();
inline const gid_t userGroup = IsRoot() ? 65534 : ::getegid();
inline const gid_t group = IsRoot() ? 4242 : ::getegid();

// Everything a write must keep, read through a link to what it leads to.
struct FileState {
    QByteArray bytes;
    mode_t mode = 0;
    uid_t uid = 0;
    gid_t gid = 0;
    nlink_t links = 0;
    ino_t inode = 0;
    std::map<std::string, std::string> attributes;
};

inline FileState StateOf(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return {};
    FileState state{ReadBytes(path), st.st_mode & 07777, st.st_uid, st.st_gid, st.st_nlink, st.st_ino, {}};
    std::string names(65536, '\0');
    const ssize_t size = ::listxattr(name.constData(), names.data(), names.size());
    for (ssize_t at = 0; at < size;) {
        const std::string attribute(names.c_str() + at);
        at += static_cast<ssize_t>(attribute.size()) + 1;
        std::string value(65536, '\0');
        const ssize_t length = ::getxattr(name.constData(), attribute.c_str(), value.data(), value.size());
        value.resize(length < 0 ? 0 : static_cast<std::size_t>(length));
        state.attributes[attribute] = value;
    }
    return state;
}

inline bool IsLink(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The names in `dir` other than CWDN.PRC that lead to the file `inode`.
inline QStringList OtherNames(const QString &dir, ino_t inode)
{
    QStringList names;
    for (const QString &name : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        struct stat st {};
        if (name != "CWDN.PRC" && ::stat(QFile::encodeName(dir + "/" + name).constData(), &st) == 0 &&
            st.st_ino == inode)
            names << name;
    }
    return names;
}

inline bool Run(const QStringList &command)
{
    return QProcess::execute(command.first(), command.mid(1)) == 0;
}

// Writes `path` until the disk takes no more; true when it did fill up.
inline bool FillDisk(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::vector<char> block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

// Runs `step` in a child process and hands back what it returned: as the ordinary user
// (root becomes 65534, in its group and `group`; an ordinary user stays who it is), or as
// the caller, for a step that changes the process's current folder.
inline QByteArray InChild(const std::function<QByteArray()> &step, bool asUser)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return "(no pipe)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const gid_t groups[] = {group};
        if (asUser && IsRoot() &&
            (::setgroups(1, groups) != 0 || ::setresgid(userGroup, userGroup, userGroup) != 0 ||
             ::setresuid(user, user, user) != 0))
            ::_exit(2);
        const QByteArray answer = step();
        const bool sent = ::write(pipe[1], answer.constData(), answer.size()) == answer.size();
        ::_exit(sent ? 0 : 3);
    }
    ::close(pipe[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, got);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? answer : QByteArray("(the child failed)");
}

inline WriteResult AsUser(const std::function<WriteResult()> &step)
{
    const QByteArray answer = InChild(
        [&] {
            const WriteResult r = step();
            return QByteArray::number(int(r.cause)) + ' ' + (r.fileAsItWas ? '1' : '0') + ' ' +
                   QByteArray::number(int(r.route)) + ' ' + r.file.toUtf8();
        },
        true);
    const QList<QByteArray> parts = answer.split(' ');
    if (parts.size() < 4)
        return {FileCause::DiskError, QString::fromUtf8(answer), false}; // the child's failure, as the name
    const qsizetype name = parts[0].size() + parts[1].size() + parts[2].size() + 3;
    return {FileCause(parts[0].toInt()), QString::fromUtf8(answer.mid(name)), parts[1] == "1",
            WriteRoute(parts[2].toInt())};
}

// What a load run as the ordinary user found: its outcome, and for a file or folder that
// could not be read, the cause, whether it was the folder, and the path it tried.
struct UserLoad {
    LoadOutcome outcome = LoadOutcome::Loaded;
    FileCause cause = FileCause::None;
    bool folderUnreadable = false;
    QString path;
};
inline UserLoad LoadAsUser(const std::function<LoadResult()> &step)
{
    const QByteArray answer = InChild(
        [&] {
            const LoadResult r = step();
            return QByteArray::number(int(r.outcome)) + ' ' + QByteArray::number(int(r.readCause)) + ' ' +
                   (r.folderUnreadable ? '1' : '0') + ' ' + QFile::encodeName(DisplayText(r.path));
        },
        true);
    const QList<QByteArray> parts = answer.split(' ');
    if (parts.size() < 4)
        return {LoadOutcome::Loaded, FileCause::None, false, QString::fromUtf8(answer)}; // the child's failure
    const qsizetype path = parts[0].size() + parts[1].size() + parts[2].size() + 3;
    return {LoadOutcome(parts[0].toInt()), FileCause(parts[1].toInt()), parts[2] == "1",
            QFile::decodeName(answer.mid(path))};
}
#endif

} // namespace sys
