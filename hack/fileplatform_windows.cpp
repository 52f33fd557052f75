// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The file operations on Windows, through the Win32 API and wide paths. Every file is
// opened sharing read, write and delete with other programs, so that the program never
// locks out HotSync or a backup, and so that the new file can take the old one's place
// while the old one is still open for the last checks.
#include "fileplatform.h"

#include "systemcalls.h"

#include <windows.h>

#include <aclapi.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <utility>

namespace fileplatform {

namespace {

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// What the lookup does not count, as Explorer does not show it either.
constexpr DWORD hiddenAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Not named in MinGW's headers.
constexpr DWORD diskQuotaExceeded = 1295; // ERROR_DISK_QUOTA_EXCEEDED

[[nodiscard]] Cause CauseOf(DWORD error)
{
    switch (error) {
    case ERROR_SUCCESS:
        return Cause::None;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        return Cause::NotFound;
    case ERROR_ACCESS_DENIED:
        return Cause::AccessDenied;
    case ERROR_WRITE_PROTECT:
        return Cause::ReadOnlyDisk;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return Cause::InUse;
    case ERROR_PRIVILEGE_NOT_HELD:
        return Cause::OperationRefused;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_NOT_ENOUGH_QUOTA:
        return Cause::DiskFull;
    case diskQuotaExceeded:
        return Cause::QuotaExceeded;
    case ERROR_CANT_RESOLVE_FILENAME:
        return Cause::LinkLoop;
    case ERROR_DIRECTORY:
    case ERROR_BAD_FILE_TYPE:
        return Cause::NotRegular;
    default:
        return Cause::Io;
    }
}

[[nodiscard]] Status Failure(DWORD error = GetLastError())
{
    return {CauseOf(error), static_cast<int>(error)};
}

[[nodiscard]] HANDLE Handle(const File &file)
{
    return reinterpret_cast<HANDLE>(file.handle());
}

[[nodiscard]] File Adopt(HANDLE handle)
{
    return File(reinterpret_cast<std::intptr_t>(handle));
}

[[nodiscard]] NativePath FolderOf(const NativePath &path)
{
    const NativePath folder = path.parent_path();
    return folder.empty() ? NativePath(L".") : folder;
}

[[nodiscard]] Status Open(const NativePath &path, DWORD access, File &file)
{
    const HANDLE handle =
        CreateFileW(path.c_str(), access, shareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // A folder refuses a plain open as if access were denied.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return {Cause::NotRegular, static_cast<int>(error)};
        return Failure(error);
    }
    file = Adopt(handle);
    return {};
}

[[nodiscard]] Status FactsOfHandle(HANDLE handle, Facts &facts)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info))
        return Failure();
    facts.regular = GetFileType(handle) == FILE_TYPE_DISK && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    facts.identity = {info.dwVolumeSerialNumber, (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    facts.links = info.nNumberOfLinks;
    facts.ownerWritable = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0;
    return {};
}

[[nodiscard]] OVERLAPPED At(std::int64_t offset)
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xffffffff);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    return at;
}

// The attributes a file's owner sets and a new file can be given; the rest (compression,
// encryption, sparse) the system keeps by its own calls, which the replace carries over.
constexpr DWORD copiedAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                   FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_READONLY;

[[nodiscard]] Status AttributesOf(HANDLE handle, DWORD &attributes)
{
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic))
        return Failure();
    attributes = basic.FileAttributes;
    return {};
}

// The file's access rules: its DACL as self-relative bytes, and whether it is protected
// from the folder's inheritable rules. Empty when the file system keeps none (FAT).
struct AccessRules {
    std::string acl;
    bool isProtected = false;
    bool present = false;
};

[[nodiscard]] Status AccessRulesOf(HANDLE handle, AccessRules &rules)
{
    rules = {};
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD error = GetSecurityInfo(handle, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                                        nullptr, &descriptor);
    if (error != ERROR_SUCCESS)
        return error == ERROR_NOT_SUPPORTED ? Status{} : Failure(error);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    if (GetSecurityDescriptorControl(descriptor, &control, &revision))
        rules.isProtected = (control & SE_DACL_PROTECTED) != 0;
    rules.present = true;
    if (dacl != nullptr)
        rules.acl.assign(reinterpret_cast<const char *>(dacl), dacl->AclSize);
    LocalFree(descriptor);
    return {};
}

// The entries of a DACL the file was given itself, without those it inherits from its
// folder: the new file lies in the same folder and inherits those anew, as inherited ones.
[[nodiscard]] std::string ExplicitEntries(const std::string &acl)
{
    if (acl.empty())
        return {};
    auto *from = reinterpret_cast<PACL>(const_cast<char *>(acl.data()));
    std::string explicitAcl(acl.size(), '\0');
    auto *to = reinterpret_cast<PACL>(explicitAcl.data());
    if (!InitializeAcl(to, DWORD(explicitAcl.size()), from->AclRevision))
        return {};
    for (DWORD i = 0; i < from->AceCount; ++i) {
        void *ace = nullptr;
        if (!GetAce(from, i, &ace))
            return {};
        const auto *header = static_cast<const ACE_HEADER *>(ace);
        if ((header->AceFlags & INHERITED_ACE) == 0 && !AddAce(to, from->AclRevision, MAXDWORD, ace, header->AceSize))
            return {};
    }
    return explicitAcl;
}

// The file's owner as SID bytes; empty when the file system keeps none (FAT). A new
// file is owned by whoever makes it, and only a user with the restore privilege may give
// it another.
[[nodiscard]] Status OwnerOf(HANDLE handle, std::string &owner)
{
    PSID sid = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD error = GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &sid, nullptr, nullptr,
                                        nullptr, &descriptor);
    owner.clear();
    if (error != ERROR_SUCCESS)
        return error == ERROR_NOT_SUPPORTED ? Status{} : Failure(error);
    if (sid != nullptr && IsValidSid(sid))
        owner.assign(static_cast<const char *>(sid), GetLengthSid(sid));
    LocalFree(descriptor);
    return {};
}

} // namespace

File &File::operator=(File &&other) noexcept
{
    if (this != &other) {
        if (isOpen())
            CloseHandle(Handle(*this));
        handle_ = other.release();
    }
    return *this;
}

File::~File()
{
    if (isOpen())
        CloseHandle(Handle(*this));
}

// The calls the table holds (systemcalls.h).
namespace os {

Status OpenForRead(const NativePath &path, File &file)
{
    return Open(path, GENERIC_READ, file);
}

Status OpenForReadWrite(const NativePath &path, File &file)
{
    return Open(path, GENERIC_READ | GENERIC_WRITE, file);
}

Status FactsOf(const File &file, Facts &facts)
{
    return FactsOfHandle(Handle(file), facts);
}

Status FactsOfName(const NativePath &path, Facts &facts, bool &isLink)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return Failure();
    isLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    // Only the attributes are read: a file another program holds without sharing still
    // answers, and a folder opens with backup semantics.
    const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, shareAll, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return Failure();
    const Status status = FactsOfHandle(handle, facts);
    CloseHandle(handle);
    return status;
}

Status ReadAt(const File &file, std::int64_t offset, std::int64_t count, QByteArray &bytes)
{
    bytes.resize(static_cast<qsizetype>(count));
    std::int64_t done = 0;
    while (done < count) {
        OVERLAPPED at = At(offset + done);
        DWORD got = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::int64_t>(count - done, 1 << 30));
        if (!ReadFile(Handle(file), bytes.data() + done, want, &got, &at)) {
            const DWORD error = GetLastError();
            if (error == ERROR_HANDLE_EOF)
                break;
            bytes.clear();
            return Failure(error);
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
        OVERLAPPED at = At(offset + done);
        DWORD put = 0;
        const DWORD want = static_cast<DWORD>(std::min<std::int64_t>(bytes.size() - done, 1 << 30));
        if (!WriteFile(Handle(file), bytes.constData() + done, want, &put, &at))
            return Failure();
        if (put == 0)
            return Failure(ERROR_DISK_FULL); // nothing taken and no error: no room
        done += put;
    }
    return {};
}

Status Flush(const File &file)
{
    return FlushFileBuffers(Handle(file)) ? Status{} : Failure();
}

Status Close(File &file)
{
    return CloseHandle(reinterpret_cast<HANDLE>(file.release())) ? Status{} : Failure();
}

Status Lock(const File &file, LockKind kind)
{
    // One byte far past any end of file: Windows' byte-range locks keep other handles from
    // reading and writing the range they cover, and this one covers nothing anyone reads.
    OVERLAPPED at = At(std::int64_t(1) << 62);
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (kind == LockKind::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    if (LockFileEx(Handle(file), flags, 0, 1, 0, &at))
        return {};
    return Failure();
}

namespace {

[[nodiscard]] std::wstring TemporaryPrefix(const NativePath &beside)
{
    return L"~" + beside.filename().native() + L".wardtune-";
}

} // namespace

void RemoveStaleTemporaries(const NativePath &beside)
{
    const std::wstring prefix = TemporaryPrefix(beside);
    const auto ours = [&prefix](NameView name) {
        return name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix;
    };
    std::vector<FolderEntry> entries;
    if (!ListFolder(FolderOf(beside), ours, entries).ok())
        return;
    for (const FolderEntry &entry : entries) {
        // Opened sharing nothing: a writer still at work holds it open, and the open fails.
        const NativePath stale = FolderOf(beside) / entry.name;
        const HANDLE handle = CreateFileW(stale.c_str(), DELETE | FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            continue;
        FILE_BASIC_INFO basic{};
        basic.FileAttributes = FILE_ATTRIBUTE_NORMAL; // it may carry the old file's read-only attribute
        SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic);
        FILE_DISPOSITION_INFO gone{TRUE};
        SetFileInformationByHandle(handle, FileDispositionInfo, &gone, sizeof gone);
        CloseHandle(handle);
    }
}

bool FolderKeepsNames(const NativePath &)
{
    return false; // Windows folders have no such mode
}

Status MakeTemporaryBeside(const NativePath &beside, File &file, NativePath &path)
{
    // Hidden, as a leading dot hides it elsewhere; a random tail, tried afresh if taken.
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring tail = std::to_wstring(random() % 1000000000u);
        const NativePath name = FolderOf(beside) / (TemporaryPrefix(beside) + tail);
        // WRITE_DAC for the access rules CopyMetadata gives it; reading them back (READ_CONTROL)
        // and setting its attributes and times (FILE_WRITE_ATTRIBUTES) come with the generic rights.
        const HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | WRITE_DAC, shareAll, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            File made = Adopt(handle);
            if (Status s = Lock(made, LockKind::Shared); !s.ok()) {
                made = File();
                DeleteFileW(name.c_str());
                return s;
            }
            file = std::move(made);
            path = name;
            return {};
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            return Failure();
    }
    return Failure(ERROR_FILE_EXISTS);
}

Status GiveBack(const File &, const Facts &)
{
    return {};
}

Status CopyMetadata(const File &from, const File &to)
{
    FILE_BASIC_INFO was{};
    if (!GetFileInformationByHandleEx(Handle(from), FileBasicInfo, &was, sizeof was))
        return Failure();
    AccessRules rules;
    if (Status s = AccessRulesOf(Handle(from), rules); !s.ok())
        return s;

    // The attributes and the creation time; zero leaves a time as it is, and
    // FILE_ATTRIBUTE_NORMAL stands for no attribute at all.
    FILE_BASIC_INFO basic{};
    basic.CreationTime = was.CreationTime;
    const DWORD copied = was.FileAttributes & copiedAttributes;
    basic.FileAttributes = copied != 0 ? copied : FILE_ATTRIBUTE_NORMAL;
    if (!SetFileInformationByHandle(Handle(to), FileBasicInfo, &basic, sizeof basic))
        return Failure();
    // The rules the file was given itself; what it inherits it inherits anew, unless it
    // was protected from its folder's rules.
    if (rules.present) {
        std::string own = ExplicitEntries(rules.acl);
        if (!rules.acl.empty() && own.empty())
            return {Cause::OperationRefused, 0};
        const DWORD inheritance =
            rules.isProtected ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION;
        const DWORD error =
            SetSecurityInfo(Handle(to), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | inheritance, nullptr, nullptr,
                            own.empty() ? nullptr : reinterpret_cast<PACL>(own.data()), nullptr);
        if (error != ERROR_SUCCESS)
            return Failure(error);
    }

    // Only what is verified counts: the attributes, the access rules, and the owner, which
    // the new file has only when its maker already owns the old one.
    std::string owner;
    if (Status s = OwnerOf(Handle(from), owner); !s.ok())
        return s;
    std::string newOwner;
    if (Status s = OwnerOf(Handle(to), newOwner); !s.ok())
        return s;
    if (newOwner != owner)
        return {Cause::OperationRefused, 0};
    DWORD have = 0;
    if (Status s = AttributesOf(Handle(to), have); !s.ok())
        return s;
    AccessRules haveRules;
    if (Status s = AccessRulesOf(Handle(to), haveRules); !s.ok())
        return s;
    if ((have & copiedAttributes) != copied || haveRules.acl != rules.acl || haveRules.isProtected != rules.isProtected)
        return {Cause::OperationRefused, 0};
    return {};
}

Status Replace(const NativePath &from, const NativePath &to)
{
    // ReplaceFileW keeps what the old file has beyond its bytes (attributes, access rules,
    // creation time, short name, the streams the new file lacks) and swaps in one step; the
    // bytes were flushed before.
    // A program that holds the old file without FILE_SHARE_DELETE lets it be neither renamed
    // nor removed; asked first, so that the replace is not tried (Wine's then leaves an empty
    // file of its own in the folder).
    const HANDLE old = CreateFileW(to.c_str(), DELETE, shareAll, nullptr, OPEN_EXISTING, 0, nullptr);
    if (old == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_SHARING_VIOLATION ? Status{Cause::AccessDenied, static_cast<int>(error)} : Failure(error);
    }
    CloseHandle(old);
    // Whole paths: Wine's replace takes a relative one for a folder.
    std::error_code ignored;
    const NativePath replaced = std::filesystem::absolute(to, ignored);
    const NativePath replacement = std::filesystem::absolute(from, ignored);
    if (ReplaceFileW(replaced.c_str(), replacement.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return {};
    const DWORD error = GetLastError();
    switch (error) {
    // Neither file was touched: the old one is held by a program that does not let it be
    // renamed or removed (no FILE_SHARE_DELETE), or may not be. The caller may still write
    // in place.
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_ACCESS_DENIED:
        return {Cause::AccessDenied, static_cast<int>(error)};
    // The old file is gone and the new one still has its temporary name: it must take the
    // name now, or the caller would remove the only copy left.
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
        return MoveFileExW(replacement.c_str(), replaced.c_str(), MOVEFILE_WRITE_THROUGH) ? Status{} : Failure();
    default:
        return Failure(error);
    }
}

Status Remove(const NativePath &path)
{
    // The temporary file may carry the read-only attribute copied from the old one.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    return DeleteFileW(path.c_str()) ? Status{} : Failure();
}

Status ListFolder(const NativePath &folder, const std::function<bool(NameView)> &keep,
                  std::vector<FolderEntry> &entries)
{
    entries.clear();
    const NativePath pattern = (folder.empty() ? NativePath(L".") : folder) / L"*";
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? Status{} : Failure(error); // an empty root
    }
    do {
        const NameView name = found.cFileName;
        if (name != L"." && name != L".." && keep(name))
            entries.push_back({NativePath(name), (found.dwFileAttributes & hiddenAttributes) != 0});
    } while (FindNextFileW(search, &found));
    const DWORD error = GetLastError();
    FindClose(search);
    return error == ERROR_NO_MORE_FILES ? Status{} : Failure(error);
}

bool IsHidden(const NativePath &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & hiddenAttributes) != 0;
}

NativePath NameOnDisk(const NativePath &path)
{
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW(path.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE)
        return path.filename();
    FindClose(search);
    return NativePath(std::wstring(found.cFileName));
}

} // namespace os

} // namespace fileplatform
