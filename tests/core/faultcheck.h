// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the two fault harnesses share: the file's ways to a patch, the file as a patch
// finds it, the patch as the window makes it (by the controller, the load included), the
// one check of what must hold after a fault, and the run's summary. The libc-level
// harness is tst_libcfaults.cpp, the platform seam's is tst_writefaults.cpp.
#pragma once

#include "coretest.h"
#include "dialogs.h"
#include "doubles.h"
#include "fileplatform.h"
#include "filewrite.h"
#include "hackcontroller.h"
#include "loader.h"
#include "messages.h"
#include "systemcase.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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
#include <functional>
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

// The symbol moved to row 40, as the user does before the patch.
constexpr qint16 movedTo = 40;
inline prc::HackValues Moved()
{
    prc::HackValues values;
    values.screenOffset = movedTo * 20;
    return values;
}

// The bytes of one scene: the file as loaded, as patched, and as another program changed
// it (a byte of its header, which no setting lies in).
struct SceneBytes {
    SceneBytes()
    {
        theirs[100] = char(theirs[100] ^ 0x55);
        theirsPatched[100] = theirs[100];
    }
    const QByteArray original = prc::MakeVersion3Hack().bytes;
    const QByteArray patched = prc::MakeVersion3Hack(Moved()).bytes;
    QByteArray theirs = original;
    QByteArray theirsPatched = patched;
};

// How one patch ended, as the user learns it.
struct Outcome {
    bool finished = false; // else stopped or killed
    PatchEnd end = PatchEnd::NothingToPatch;
    // The cause the user is told: the write's, or that of a read that failed (the load, or
    // the second read of "Patch the file as it is now"). None when written, or when no file
    // was found to patch: the not-found box names no cause.
    FileCause cause = FileCause::None;
    bool asItWas = true; // what the result says
    WriteRoute route = WriteRoute::None;
    [[nodiscard]] bool written() const { return finished && end == PatchEnd::Written; }
};

[[nodiscard]] inline FileCause ToldCause(const LoadResult &read)
{
    return read.outcome == LoadOutcome::CannotRead ? read.readCause : FileCause::None;
}

[[nodiscard]] inline Outcome OutcomeOf(const LoadResult &load, const PatchOutcome &patch)
{
    Outcome o{true, patch.end, FileCause::None, patch.write.fileAsItWas, patch.write.route};
    switch (patch.end) {
    case PatchEnd::NothingToPatch:
        o.cause = ToldCause(load);
        break;
    case PatchEnd::NotRepatchable:
        o.cause = ToldCause(patch.again);
        break;
    case PatchEnd::NotWritten:
    case PatchEnd::Left:
        o.cause = patch.write.cause;
        break;
    case PatchEnd::Written:
        break;
    }
    return o;
}

// Another program's change after the load, one that keeps the file's mode: an ordinary
// user's write has cleared its set-ID bits, which it sets again.
inline bool TheirChange(const QString &file, const QByteArray &bytes)
{
#ifndef _WIN32
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0 || !sys::WriteInPlace(file, bytes))
        return false;
    return ::chmod(QFile::encodeName(file).constData(), st.st_mode & 07777) == 0;
#else
    return sys::WriteInPlace(file, bytes);
#endif
}

// The patch as the window makes it, by the window's controller with the file calls
// `calls`: the folder's CWDN.PRC loaded, the symbol moved, patched. For "Patch the
// file as it is now" another program changes the file after the load (`theirChange`), so
// the first write is refused for the change on disk; the controller asks, reads the file
// again and patches it as it is.
inline Outcome PatchAsTheWindowDoes(const QString &folder, Path path, const fileplatform::Calls &calls,
                                    const std::function<bool()> &theirChange)
{
    ScriptedDialogs<> user;
    user.thenYes = true; // "Patch the file as it is now"
    HackController controller(user, calls, FileMemory{});
    // The file named, as a file chosen or dropped is: a hidden one (Windows) is found no other way.
    const LoadResult load = controller.read({NativePathOf(folder), NativePathOf(QDir(folder).filePath("CWDN.PRC"))});
    if (path == Path::AsItIsNow && load.outcome == LoadOutcome::Loaded && !theirChange())
        return {};
    controller.settings().symY = movedTo;
    return OutcomeOf(load, controller.patch());
}

// The scene of both harnesses: a folder with CWDN.PRC (behind a link, or with a second
// name, as the way needs), patched with a fault, then checked.
class FaultScene : public testing::TestWithParam<PathCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        real = dir.filePath(GetParam().path == Path::ThroughLink ? "real.prc" : "CWDN.PRC");
        path = dir.filePath("CWDN.PRC");
    }

    // The file as a patch finds it, with all it can have besides its bytes: another owner
    // and group (run by an ordinary user: their own), set-ID bits and an attribute
    // (POSIX); attributes (Windows); and its second name or its link as the way needs.
    void Arrange()
    {
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
#ifdef _WIN32
            SetFileAttributesW(Wide(dir.filePath(name)).c_str(), FILE_ATTRIBUTE_NORMAL);
#endif
            ASSERT_TRUE(QFile::remove(dir.filePath(name))) << name.toStdString();
        }
        ASSERT_TRUE(prc::WriteFixture(real, b.original));
#ifdef _WIN32
        ASSERT_TRUE(SetFileAttributesW(Wide(real).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE |
                                                               FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
        if (GetParam().path == Path::InPlace) {
            ASSERT_TRUE(CreateHardLinkW(Wide(dir.filePath("COPY.PRC")).c_str(), Wide(real).c_str(), nullptr));
        }
#else
        const QByteArray file = QFile::encodeName(real);
        ASSERT_EQ(::chown(file.constData(), sys::user, sys::group), 0);
        // The system clears set-ID bits at a write by anyone but root.
        ASSERT_EQ(::chmod(file.constData(), 06750), 0);
        attributes = ::setxattr(file.constData(), "user.origin", "handheld", 8, 0) == 0;
        if (GetParam().path == Path::InPlace) {
            ASSERT_EQ(::link(file.constData(), QFile::encodeName(dir.filePath("COPY.PRC")).constData()), 0);
        }
        if (GetParam().path == Path::ThroughLink) {
            ASSERT_TRUE(QFile::link("real.prc", path));
        }
#endif
    }

    // The scene of the first run: arranged, and what the file has besides its bytes noted.
    void Begin()
    {
        Arrange();
        kept = KeptOf(real);
#ifndef _WIN32
        if (attributes) {
            ASSERT_EQ(kept.attributes.count("user.origin"), 1u);
        }
#endif
    }

    [[nodiscard]] QStringList Temporaries() const
    {
        return TemporariesIn(dir.path());
    }
    [[nodiscard]] bool InPlace() const
    {
        return GetParam().path == Path::InPlace || GetParam().path == Path::ThroughLink;
    }

    // What must hold after any fault: one whole version in every name, "Ready" only with
    // the new bytes, "left as it was" only with the old ones, all the file has besides its
    // bytes kept, and no temporary file once the next patch has run, or a start-up
    // (`startUp`) and then the next patch; which must go through. An ordinary user's write
    // into the file itself clears its set-ID bits, which only root's keeps: stopped after it
    // and before they were given back (`beforeGiveBack`), or told that the file is not as
    // it was, the file may have lost them.
    void Check(const Outcome &o, const std::string &what, bool startUp = true,
               [[maybe_unused]] bool beforeGiveBack = false)
    {
        SCOPED_TRACE(what);
        // For "Patch the file as it is now" the old bytes are another program's once the load
        // is done, and still the original ones when it was not.
        const bool asItIsNow = GetParam().path == Path::AsItIsNow;
        const bool theirs = asItIsNow && !(o.finished && o.end == PatchEnd::NothingToPatch);
        const QByteArray before = theirs ? b.theirs : b.original;
        const QByteArray after = asItIsNow ? b.theirsPatched : b.patched;
        const QByteArray now = sys::ReadBytes(path);
        const bool old = now == before || (asItIsNow && !o.finished && now == b.original);
        EXPECT_TRUE(old || now == after) << "neither the old bytes nor the new ones";
        if (o.written()) {
            EXPECT_EQ(now, after) << "\"Ready\" without the new bytes on the disk";
        }
        if (o.finished && !o.written() && o.asItWas) {
            EXPECT_EQ(now, before) << "said to be left as it was";
        }
        ExpectNamesAgree(GetParam().path, dir.path(), path, real, now);
        const Kept have = KeptOf(real);
        bool clearedBySystem = false;
#ifndef _WIN32
        Kept cleared = kept;
        cleared.mode &= ~mode_t(S_ISUID | S_ISGID);
        clearedBySystem =
            InPlace() && !sys::IsRoot() && (beforeGiveBack || (o.finished && !o.asItWas)) && have == cleared;
#endif
        if (!clearedBySystem) {
            EXPECT_EQ(have, kept) << "what the file has besides its bytes";
        }

        if (startUp) {
            fileplatform::Calls{}.removeStaleTemporaries(NativePathOf(path)); // what the window's start-up does
            EXPECT_EQ(Temporaries(), QStringList{}) << "left after the start-up";
        }
        const QByteArray next = now == after ? b.original : after;
        const WriteResult again = WriteHackFile(NativePathOf(path), LoadedFile(now), next);
        EXPECT_TRUE(again.ok()) << "the next patch: " << WriteReason(again).toStdString();
        EXPECT_EQ(sys::ReadBytes(path), next);
        EXPECT_EQ(Temporaries(), QStringList{}) << "left after the next patch";
    }

    QTemporaryDir dir;
    QString path; // the name the patch is given
    QString real; // the file behind it
    const SceneBytes b;
    bool attributes = false; // the file system keeps the user's extended attributes
    Kept kept;
};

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
