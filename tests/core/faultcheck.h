// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the two fault harnesses share: the file's ways to a patch, what the file has
// besides its bytes, the checks of its names after a fault, and the run's summary. The
// libc-level harness is tst_libcfaults.cpp, the platform seam's is tst_writefaults.cpp.
#pragma once

#include "systemcase.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <aclapi.h>
#else
#include <sys/stat.h>
#include <sys/xattr.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

enum class Path { ByRename, InPlace, ThroughLink, AsItIsNow };

struct PathCase {
    std::string name;
    Path path;
};

// What the file has besides its bytes. POSIX: owner, group, mode, extended attributes.
// Windows: the attributes a user sets and the access rules as the system reports them.
struct Kept {
#ifdef _WIN32
    DWORD attributes = 0;
    std::string rules;
#else
    uid_t uid = 0;
    gid_t gid = 0;
    mode_t mode = 0;
    std::map<std::string, std::string> attributes;
#endif
    friend bool operator==(const Kept &, const Kept &) = default;
};

#ifdef _WIN32
inline std::wstring Wide(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}
#endif

inline Kept KeptOf(const QString &name)
{
    Kept kept;
#ifdef _WIN32
    const std::wstring wide = Wide(name);
    kept.attributes = GetFileAttributesW(wide.c_str()) &
                      (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED |
                       FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY);
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(wide.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                              &descriptor) == ERROR_SUCCESS) {
        if (dacl != nullptr)
            kept.rules.assign(reinterpret_cast<const char *>(dacl), dacl->AclSize);
        LocalFree(descriptor);
    }
#else
    const QByteArray file = QFile::encodeName(name);
    struct stat st {};
    if (::stat(file.constData(), &st) != 0)
        return kept;
    kept.uid = st.st_uid;
    kept.gid = st.st_gid;
    kept.mode = st.st_mode & 07777;
    char names[1024];
    const ssize_t size = ::listxattr(file.constData(), names, sizeof names);
    for (ssize_t at = 0; at < size; at += ssize_t(std::strlen(names + at)) + 1) {
        char value[256];
        const ssize_t length = ::getxattr(file.constData(), names + at, value, sizeof value);
        kept.attributes[names + at] = std::string(value, std::size_t(std::max<ssize_t>(length, 0)));
    }
#endif
    return kept;
}

// The temporary files a write left in folder.
inline QStringList TemporariesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(".wardtune-");
}

// Every name of the file shows now, the bytes found under path: the second name of an
// in-place write, the target behind a link.
inline void ExpectNamesAgree(Path route, const QString &folder, const QString &path, const QString &real,
                             const QByteArray &now)
{
    if (route == Path::InPlace) {
        EXPECT_EQ(sys::ReadBytes(QDir(folder).filePath("COPY.PRC")), now) << "the second name";
    }
    if (route == Path::ThroughLink) {
        EXPECT_TRUE(QFileInfo(path).isSymLink());
        EXPECT_EQ(sys::ReadBytes(real), now) << "the link's target";
    }
}

// The run's summary: recorded for the report, and printed with the calls in their order
// and what stopped the write (surfacedAs names what those are).
inline void ReportRun(const std::string &name, const std::vector<std::string> &calls, int cases,
                      std::chrono::steady_clock::time_point started, const char *surfacedAs,
                      const std::set<std::string> &surfaced)
{
    const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::string sequence;
    for (const std::string &call : calls)
        sequence += call + ' ';
    std::string stopped;
    for (const std::string &code : surfaced)
        stopped += code + ' ';
    testing::Test::RecordProperty("calls", int(calls.size()));
    testing::Test::RecordProperty("cases", cases);
    std::printf("%s: %zu calls (%s), %d cases, %.1f s; %s that stopped the write: %s\n", name.c_str(), calls.size(),
                sequence.c_str(), cases, took, surfacedAs, stopped.c_str());
}
