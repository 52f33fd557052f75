// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing the patched bytes back: nothing of the file is lost (owner, group, mode, links,
// attributes), "written" means on the disk, and only the file that was read is touched.
#include "coretest.h"
#include "encoder.h"
#include "filewrite.h"
#include "loader.h"
#include "messages.h"
#include "systemcase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>

namespace {

namespace fp = fileplatform;

// A scratch folder that an ordinary user may enter, with CWDN.PRC in it.
class Write : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
#ifndef _WIN32
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
#endif
        path = dir.filePath("CWDN.PRC");
        ASSERT_TRUE(prc::WriteFixture(path, original));
        patched = original;
        patched[patched.size() / 2] = char(patched[patched.size() / 2] ^ 0xFF);
        patched[40] = char(patched[40] ^ 0x0F);
    }

    [[nodiscard]] QByteArray onDisk(const QString &name = QStringLiteral("CWDN.PRC")) const
    {
        return sys::ReadBytes(dir.filePath(name));
    }
    [[nodiscard]] QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    }
    [[nodiscard]] LoadedFile loaded() const
    {
        const LoadResult load = LoadHackFile(HackLocation::InFolder(dir.path()), Preset0Settings());
        EXPECT_EQ(load.fileBytes, original);
        return LoadedFile(load.fileBytes);
    }

    QTemporaryDir dir;
    QString path;
    const QByteArray original = prc::MakeVersion3Hack().bytes;
    QByteArray patched;
};

TEST_F(Write, ReplacesTheFileWithTheSameLength)
{
    const WriteResult r = WriteHackFile(NativePathOf(path), loaded(), patched);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(onDisk(), patched);
    EXPECT_EQ(entries(), QStringList{"CWDN.PRC"}) << "no temporary file is left";
}

#ifndef _WIN32
// Owners, modes, extended attributes, links, immutable files and other users: POSIX's.
// Windows has attributes, access rules and share modes instead: tst_windowsfiles.cpp.
using sys::FileState;

// One situation a row: the file is made so, written (by root or by the ordinary user
// 65534, who belongs to group 4242), and then must have everything it had: mode, owner,
// group, links, attributes; new bytes only when written.
struct WriteCase {
    std::string name;
    std::function<void(const QString &dir, const QString &path)> arrange;
    bool asUser;
    FileCause status;
    bool replaced; // written by a new file renamed over it; else into the file itself
    std::function<void(const QString &path)> undo = [](const QString &) {};
};

class Situations : public Write, public testing::WithParamInterface<WriteCase> {};

TEST_P(Situations, KeepWhatTheFileHas)
{
    const WriteCase &c = GetParam();
    c.arrange(dir.path(), path);
    if (IsSkipped())
        return;
    const LoadedFile before = loaded();
    const FileState was = sys::StateOf(path);
    const bool wasLink = sys::IsLink(path);

    const WriteResult r = c.asUser ? sys::AsUser([&] { return WriteHackFile(NativePathOf(path), before, patched); })
                                   : WriteHackFile(NativePathOf(path), before, patched);

    EXPECT_EQ(r.cause, c.status) << WriteReason(r).toStdString();
    EXPECT_TRUE(r.fileAsItWas);
    const FileState now = sys::StateOf(path);
    EXPECT_EQ(now.bytes, r.ok() ? patched : original);
    EXPECT_EQ(now.mode, was.mode);
    EXPECT_EQ(now.uid, was.uid);
    EXPECT_EQ(now.gid, was.gid);
    EXPECT_EQ(now.links, was.links);
    EXPECT_EQ(now.attributes, was.attributes);
    EXPECT_EQ(now.inode != was.inode, c.replaced);
    EXPECT_EQ(r.route, !r.ok() ? WriteRoute::None : c.replaced ? WriteRoute::Replaced : WriteRoute::InPlace);
    EXPECT_EQ(sys::IsLink(path), wasLink);
    for (const QString &other : sys::OtherNames(dir.path(), was.inode))
        EXPECT_EQ(onDisk(other), now.bytes) << "another name of the file: " << other.toStdString();
    EXPECT_EQ(entries().filter(".wardtune-"), QStringList{}) << "no temporary file is left";
    c.undo(path);
}

void Run(const QStringList &command)
{
    ASSERT_TRUE(sys::Run(command)) << command.join(' ').toStdString();
}
void Mode(const QString &path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}
// An ordinary user may only give their own files their own groups: else the row is root's.
void Owner(const QString &path, uid_t uid, gid_t gid)
{
    const int given = ::lchown(QFile::encodeName(path).constData(), uid, gid);
    if (given != 0 && errno == EPERM && !sys::IsRoot())
        GTEST_SKIP() << "needs root to give a file another owner or group";
    ASSERT_EQ(given, 0) << path.toStdString() << ": " << std::strerror(errno);
}

INSTANTIATE_TEST_SUITE_P(
    Write, Situations,
    testing::Values(WriteCase{"PlainFile", [](const QString &, const QString &) {}, false, FileCause::None, true},
                    // Mended: the new file was root's, so its owner could no longer read it.
                    WriteCase{"RootKeepsTheUsersOwnerAndGroup",
                              [](const QString &, const QString &p) {
                                  if (!sys::IsRoot())
                                      GTEST_SKIP() << "needs root to write another user's file";
                                  Owner(p, sys::user, sys::userGroup);
                                  Mode(p, 0640);
                              },
                              false, FileCause::None, true},
                    // The owner's change clears these bits; the mode must be set after it.
                    WriteCase{"SetIdBitsKept", [](const QString &, const QString &p) { Mode(p, 06755); }, false,
                              FileCause::None, true},
                    // Mended: root patched it and made it 0644.
                    WriteCase{"RootRefusedOnReadOnlyFile", [](const QString &, const QString &p) { Mode(p, 0444); },
                              false, FileCause::WriteProtected, false},
                    // Mended: the rename split the links, and the other name kept the old bytes.
                    WriteCase{"HardLinkKeepsBothNames",
                              [](const QString &d, const QString &p) {
                                  ASSERT_EQ(::link(QFile::encodeName(p).constData(),
                                                   QFile::encodeName(d + "/COPY.PRC").constData()),
                                            0);
                              },
                              false, FileCause::None, false},
                    WriteCase{"SymbolicLinkStaysALink",
                              [](const QString &d, const QString &p) {
                                  ASSERT_TRUE(QFile::rename(p, d + "/real.prc"));
                                  ASSERT_TRUE(QFile::link("real.prc", p));
                              },
                              false, FileCause::None, false},
                    // Mended: both were gone after the patch.
                    WriteCase{"AttributesAndAclKept",
                              [](const QString &, const QString &p) {
                                  Run({"setfattr", "-n", "user.origin", "-v", "handheld", p});
                                  Run({"setfacl", "-m", "u:65534:r", p});
                              },
                              false, FileCause::None, true},
                    // The folder's default ACL would give the new file an ACL the old one has not.
                    WriteCase{"FolderDefaultAclNotTaken",
                              [](const QString &d, const QString &) {
                                  Run({"setfacl", "-d", "-m", "u:65534:rw", d});
                              },
                              false, FileCause::None, true},
                    // Mended: the group became the user's own, and the group lost the file.
                    WriteCase{"UserKeepsTheSharedGroup",
                              [](const QString &d, const QString &p) {
                                  Owner(d, 0, sys::group);
                                  Mode(d, 0770);
                                  Owner(p, sys::user, sys::group);
                                  Mode(p, 0660);
                              },
                              true, FileCause::None, true},
                    // Mended: the system clears set-ID bits and capabilities when bytes are
                    // written after them, so the new file lost what it had been given.
                    WriteCase{"UserKeepsSetIdBits",
                              [](const QString &d, const QString &p) {
                                  Owner(d, 0, sys::group);
                                  Mode(d, 0770);
                                  Owner(p, sys::user, sys::group);
                                  Mode(p, 06770);
                              },
                              true, FileCause::None, true},
                    // Mended: written into the file itself (its other name), it lost the
                    // set-group-ID bit the system clears at a user's write.
                    WriteCase{"UserKeepsSetIdBitsInPlace",
                              [](const QString &d, const QString &p) {
                                  Owner(p, sys::user, sys::group);
                                  Mode(p, 02750);
                                  ASSERT_EQ(::link(QFile::encodeName(p).constData(),
                                                   QFile::encodeName(d + "/COPY.PRC").constData()),
                                            0);
                              },
                              true, FileCause::None, false},
                    // Only the owner may set the bit again: refused before a byte is written.
                    WriteCase{"UserRefusedOnAnotherOwnersSetIdFile",
                              [](const QString &d, const QString &p) {
                                  Owner(d, 0, sys::group);
                                  Mode(d, 0770);
                                  Owner(p, 0, sys::group);
                                  Mode(p, 02770);
                              },
                              true, FileCause::ModeNotKept, false},
                    WriteCase{"CapabilityKept",
                              [](const QString &, const QString &p) {
                                  if (!sys::IsRoot())
                                      GTEST_SKIP() << "needs root to give a file capabilities";
                                  if (!sys::Run({"setcap", "cap_net_raw+ep", p}))
                                      GTEST_SKIP() << "setcap is missing, or this file system keeps no capabilities";
                              },
                              false, FileCause::None, true},
                    // Mended: written into the file itself (its other name), it lost the
                    // capability the system removes at any write, root's too.
                    WriteCase{"CapabilityKeptInPlace",
                              [](const QString &d, const QString &p) {
                                  if (!sys::IsRoot())
                                      GTEST_SKIP() << "needs root to give a file capabilities";
                                  if (!sys::Run({"setcap", "cap_net_raw+ep", p}))
                                      GTEST_SKIP() << "setcap is missing, or this file system keeps no capabilities";
                                  ASSERT_EQ(::link(QFile::encodeName(p).constData(),
                                                   QFile::encodeName(d + "/COPY.PRC").constData()),
                                            0);
                              },
                              false, FileCause::None, false},
                    // A new file could not be given root as owner: written in place.
                    WriteCase{"UserWritesAnotherOwnersGroupFile",
                              [](const QString &d, const QString &p) {
                                  Owner(d, 0, sys::group);
                                  Mode(d, 0770);
                                  Owner(p, 0, sys::group);
                                  Mode(p, 0660);
                              },
                              true, FileCause::None, false},
                    // Mended: refused with a message that blamed the file.
                    WriteCase{"UserInFolderNotWritable",
                              [](const QString &d, const QString &p) {
                                  Owner(p, sys::user, sys::userGroup);
                                  Mode(d, 0555);
                              },
                              true, FileCause::None, false},
                    WriteCase{"UserInStickyFolderOfAnother",
                              [](const QString &d, const QString &p) {
                                  Owner(d, 0, 0);
                                  Mode(d, 01777);
                                  Mode(p, 0666);
                              },
                              true, FileCause::None, false},
                    WriteCase{"UserWithoutRightToWrite", [](const QString &, const QString &p) { Owner(p, 0, 0); },
                              true, FileCause::NoRight, false},
                    WriteCase{"ImmutableFile",
                              [](const QString &, const QString &p) {
                                  if (!sys::IsRoot())
                                      GTEST_SKIP() << "needs root to mark a file immutable";
                                  if (!sys::Run({"chattr", "+i", p}))
                                      GTEST_SKIP() << "this file system or user cannot mark a file immutable";
                              },
                              false, FileCause::WriteProtected, false,
                              [](const QString &p) {
                                  EXPECT_TRUE(sys::Run({"chattr", "-i", p}));
                              }},
                    // Mended: the temporary file could be neither renamed nor removed, and
                    // one was left beside the file at every patch.
                    WriteCase{"AppendOnlyFolder",
                              [](const QString &d, const QString &) {
                                  if (!sys::IsRoot())
                                      GTEST_SKIP() << "needs root to make a folder append-only";
                                  if (!sys::Run({"chattr", "+a", d}))
                                      GTEST_SKIP() << "this file system or user cannot make a folder append-only";
                              },
                              false, FileCause::None, false,
                              [](const QString &p) {
                                  EXPECT_TRUE(sys::Run({"chattr", "-a", QFileInfo(p).path()}));
                              }},
                    // Mended: the rename over a file bind-mounted into place fails with EBUSY,
                    // and the user read that the disk reported an error.
                    WriteCase{"FileBindMountedIntoPlace",
                              [](const QString &d, const QString &p) {
                                  if (!sys::IsRoot())
                                      GTEST_SKIP() << "needs root to bind-mount a file";
                                  ASSERT_TRUE(QFile::copy(p, d + "/outside.prc"));
                                  if (::mount(QFile::encodeName(d + "/outside.prc").constData(),
                                              QFile::encodeName(p).constData(), nullptr, MS_BIND, nullptr) != 0)
                                      GTEST_SKIP() << "cannot bind-mount a file here: " << std::strerror(errno);
                              },
                              false, FileCause::None, false,
                              [](const QString &p) {
                                  EXPECT_EQ(::umount(QFile::encodeName(p).constData()), 0) << std::strerror(errno);
                              }},
                    WriteCase{"UserRefusedOnOwnReadOnlyFile",
                              [](const QString &, const QString &p) {
                                  Owner(p, sys::user, sys::userGroup);
                                  Mode(p, 0444);
                              },
                              true, FileCause::WriteProtected, false}),
    RowName{});

class Modes : public Write, public testing::WithParamInterface<mode_t> {};

TEST_P(Modes, AreKeptExactly)
{
    // Without the owner's read permission only root can read the file to patch it (the
    // package is built and tested as an ordinary user).
    if ((GetParam() & S_IRUSR) == 0 && ::geteuid() != 0)
        GTEST_SKIP() << "needs root to read a file its owner may not read";
    Mode(path, GetParam());
    ASSERT_TRUE(WriteHackFile(NativePathOf(path), loaded(), patched).ok());
    EXPECT_EQ(sys::StateOf(path).mode, GetParam());
    EXPECT_EQ(onDisk(), patched);
}

INSTANTIATE_TEST_SUITE_P(Write, Modes, testing::Values(0600, 0644, 0640, 0755, 0200),
                         [](const auto &info) { return "Mode" + std::to_string(info.param); });

// A file system that takes a mode and keeps less (set-group-ID dropped without an error):
// written in place, the give-back says it is done, but the bit is gone. Refused, and the
// file is not said to be as it was; the old bytes are back.
TEST_F(Write, ModeThatDidNotHoldIsRefused)
{
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("COPY.PRC")).constData()), 0);
    Mode(path, 02750);
    const LoadedFile before = loaded();
    fp::Calls disk;
    disk.giveBack = [real = disk.giveBack](const fp::File &file, const fp::Facts &was) {
        fp::Facts dropped = was;
        dropped.mode &= ~std::uint32_t(S_ISGID);
        return real(file, dropped);
    };
    const WriteResult r = WriteHackFile(NativePathOf(path), before, patched, disk);
    EXPECT_EQ(r.route, WriteRoute::InPlace);
    EXPECT_EQ(r.cause, FileCause::ModeNotKept) << WriteReason(r).toStdString();
    EXPECT_FALSE(r.fileAsItWas);
    EXPECT_EQ(onDisk(), original);
}

#endif

// What a test cannot make fail for real: the last steps of a write, and another program
// writing at the last moment. Each row fails one step (or races it) and checks the file.
struct StepCase {
    std::string name;
    bool hardLinked; // written in place; else by rename
    int failFlush;   // how many flushes fail from the first on
    int failClose;
    bool race; // another program writes the file just before the last look
    FileCause status;
    bool asItWas;
};

class Steps : public Write, public testing::WithParamInterface<StepCase> {};

// The system's calls, with `act` done just before the write's last look at the file:
// another program at that moment. The last look opens the file anew, after the first one.
fp::Calls BeforeTheLastLook(const std::function<void()> &act)
{
    fp::Calls calls;
    calls.openForReadWrite = [real = calls.openForReadWrite, opens = std::make_shared<int>(0),
                              act](const NativePath &path, fp::File &file) {
        if (++*opens == 2)
            act();
        return real(path, file);
    };
    return calls;
}

TEST_P(Steps, LeaveTheFileAsItWas)
{
    const StepCase &c = GetParam();
    if (c.hardLinked) {
        std::error_code error;
        std::filesystem::create_hard_link(NativePathOf(path), NativePathOf(dir.filePath("COPY.PRC")), error);
        ASSERT_FALSE(error) << error.message();
    }
    const LoadedFile before = loaded();
    QByteArray theirs = original;
    theirs[100] = char(theirs[100] ^ 0x55);

    int flushes = 0;
    int closes = 0;
    fp::Calls disk = BeforeTheLastLook([&] {
        if (c.race) {
            ASSERT_TRUE(sys::WriteInPlace(path, theirs));
        }
    });
    disk.flush = [&, real = disk.flush](const fp::File &file) {
        return ++flushes <= c.failFlush ? fp::Status{fp::Cause::Io, EIO} : real(file);
    };
    disk.close = [&, real = disk.close](fp::File &file) {
        const fp::Status closed = real(file);
        return ++closes <= c.failClose ? fp::Status{fp::Cause::Io, EIO} : closed;
    };

    const WriteResult r = WriteHackFile(NativePathOf(path), before, patched, disk);
    EXPECT_EQ(r.cause, c.status) << WriteReason(r).toStdString();
    EXPECT_EQ(r.fileAsItWas, c.asItWas);
    if (c.asItWas) {
        EXPECT_EQ(onDisk(), c.race ? theirs : original);
    }
    EXPECT_EQ(entries().filter(".wardtune-"), QStringList{}) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Write, Steps,
                         testing::Values(StepCase{"FlushFails", false, 1, 0, false, FileCause::DiskError, true},
                                         StepCase{"CloseFails", false, 0, 1, false, FileCause::DiskError, true},
                                         StepCase{"RaceBeforeTheRename", false, 0, 0, true, FileCause::Changed, true},
                                         StepCase{"InPlaceFlushFails", true, 1, 0, false, FileCause::DiskError, true},
                                         StepCase{"InPlaceCloseFails", true, 0, 1, false, FileCause::DiskError, true},
                                         StepCase{"InPlaceUndoFails", true, 5, 0, false, FileCause::DiskError, false},
                                         StepCase{"RaceBeforeTheInPlaceWrite", true, 0, 0, true, FileCause::Changed,
                                                  true}),
                         RowName{});

// A power cut keeps only what was flushed. The calls here keep the account: every change
// to an open file (its bytes; its owner, mode and attributes; what a write cleared, given
// back) is on the disk only once that file is flushed. The file that takes the old one's
// place must be on the disk whole before the replace, and one said to be written by then.
struct DurableCase {
    std::string name;
    bool hardLinked; // written in place; else by rename
};

class Durable : public Write, public testing::WithParamInterface<DurableCase> {};

TEST_P(Durable, EveryChangeIsOnTheDiskBeforeItCounts)
{
    if (GetParam().hardLinked) {
        std::error_code error;
        std::filesystem::create_hard_link(NativePathOf(path), NativePathOf(dir.filePath("COPY.PRC")), error);
        ASSERT_FALSE(error) << error.message();
    }
    const LoadedFile before = loaded();
    struct Ledger {
        std::map<std::intptr_t, NativePath> open; // what each open file is
        std::set<NativePath> unflushed;           // files changed since their last flush
        QStringList faults;
    };
    const auto ledger = std::make_shared<Ledger>();
    const auto changed = [ledger](const fp::File &file) {
        const auto known = ledger->open.find(file.handle());
        if (known == ledger->open.end())
            ledger->faults << "a file changed that was not opened through the calls";
        else
            ledger->unflushed.insert(known->second);
    };
    fp::Calls disk;
    const auto opening = [ledger](const auto &real) {
        return [ledger, real](const NativePath &name, fp::File &file) {
            const fp::Status s = real(name, file);
            if (s.ok())
                ledger->open[file.handle()] = name;
            return s;
        };
    };
    disk.openForRead = opening(disk.openForRead);
    disk.openForReadWrite = opening(disk.openForReadWrite);
    disk.makeTemporaryBeside = [ledger, real = disk.makeTemporaryBeside](const NativePath &beside, fp::File &file,
                                                                         NativePath &made) {
        const fp::Status s = real(beside, file, made);
        if (s.ok())
            ledger->open[file.handle()] = made;
        return s;
    };
    disk.writeAt = [changed, real = disk.writeAt](const fp::File &file, std::int64_t at, const QByteArray &bytes) {
        changed(file);
        return real(file, at, bytes);
    };
    disk.copyMetadata = [changed, real = disk.copyMetadata](const fp::File &from, const fp::File &to) {
        changed(to);
        return real(from, to);
    };
    disk.giveBack = [changed, real = disk.giveBack](const fp::File &file, const fp::Facts &was) {
        changed(file);
        return real(file, was);
    };
    disk.flush = [ledger, real = disk.flush](const fp::File &file) {
        const fp::Status s = real(file);
        if (s.ok() && ledger->open.contains(file.handle()))
            ledger->unflushed.erase(ledger->open.at(file.handle()));
        return s;
    };
    disk.close = [ledger, real = disk.close](fp::File &file) {
        ledger->open.erase(file.handle());
        return real(file);
    };
    disk.replace = [ledger, real = disk.replace](const NativePath &from, const NativePath &to) {
        if (ledger->unflushed.contains(from))
            ledger->faults << "the old file replaced by one whose last changes are not on the disk";
        const fp::Status s = real(from, to);
        if (s.ok())
            ledger->unflushed.erase(from);
        return s;
    };

    const WriteResult r = WriteHackFile(NativePathOf(path), before, patched, disk);
    ASSERT_TRUE(r.ok()) << WriteReason(r).toStdString();
    EXPECT_EQ(r.route, GetParam().hardLinked ? WriteRoute::InPlace : WriteRoute::Replaced);
    EXPECT_EQ(onDisk(), patched);
    EXPECT_EQ(ledger->faults, QStringList{});
    EXPECT_TRUE(ledger->unflushed.empty()) << "said to be written with changes not on the disk";
}

INSTANTIATE_TEST_SUITE_P(Write, Durable, testing::Values(DurableCase{"ByRename", false}, DurableCase{"InPlace", true}),
                         RowName{});

// Mended (in place): a read back that differs from what was written was not noticed
// when the flush succeeded. Here the disk hands back another byte where the patch went.
TEST_F(Write, ReadBackThatDiffersPutsTheOldBytesBack)
{
    std::error_code error;
    std::filesystem::create_hard_link(NativePathOf(path), NativePathOf(dir.filePath("COPY.PRC")), error);
    ASSERT_FALSE(error) << error.message();
    const LoadedFile before = loaded();
    fp::Calls disk;
    int flushes = 0;
    disk.flush = [&, real = disk.flush](const fp::File &file) {
        if (++flushes == 1) {
            QFile other(path);
            EXPECT_TRUE(other.open(QIODevice::ReadWrite) && other.seek(40) && other.putChar(char(original[40] ^ 0x33)));
        }
        return real(file);
    };
    const WriteResult r = WriteHackFile(NativePathOf(path), before, patched, disk);
    EXPECT_EQ(r.cause, FileCause::DiskError);
    EXPECT_TRUE(r.fileAsItWas);
    EXPECT_EQ(onDisk(), original);
    EXPECT_EQ(onDisk("COPY.PRC"), original);
}

// Two patches of one file at once (two windows): the second waits for the first one's
// lock and then sees its bytes as a change on disk, so only one says "Ready". A writer
// that holds only a shared lock keeps it out too: the write's own lock is exclusive.
struct HolderCase {
    std::string name;
    fp::LockKind lock;
};

class OtherWriter : public Write, public testing::WithParamInterface<HolderCase> {};

TEST_P(OtherWriter, IsWaitedForAndItsBytesSeen)
{
    const LoadedFile before = loaded();
    const fp::Calls files;
    fp::File first;
    ASSERT_TRUE(files.openForReadWrite(NativePathOf(path), first).ok());
    ASSERT_TRUE(files.lock(first, GetParam().lock).ok());
    std::future<WriteResult> second =
        std::async(std::launch::async, [&] { return WriteHackFile(NativePathOf(path), before, patched); });
    EXPECT_EQ(second.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout)
        << "written while another writer held the file";
    // Only the changed byte: Windows keeps the holder of a shared lock from writing the
    // locked first byte as well.
    QByteArray theirs = original;
    theirs[100] = char(theirs[100] ^ 0x55);
    ASSERT_TRUE(files.writeAt(first, 100, theirs.mid(100, 1)).ok());
    ASSERT_TRUE(files.close(first).ok());
    const WriteResult r = second.get();
    EXPECT_EQ(r.cause, FileCause::Changed);
    EXPECT_EQ(onDisk(), theirs);
}

INSTANTIATE_TEST_SUITE_P(Write, OtherWriter,
                         testing::Values(HolderCase{"HoldingAnExclusiveLock", fp::LockKind::Exclusive},
                                         HolderCase{"HoldingASharedLock", fp::LockKind::Shared}),
                         RowName{});

// The file swapped for another with the same bytes (as an editor saves, by rename). After
// the load it is harmless: the name leads to an ordinary file with the loaded bytes, as it
// does on a file system that numbers an untouched file anew. During the write, after the
// first look, it is another program's file: refused, by rename and in place (a second
// hard link) alike. Windows refuses the rename itself while the file is open, so there
// only the first can happen.
struct SwapCase {
    std::string name;
    bool lastMoment;
    bool hardLinked;
};

class Swapped : public Write, public testing::WithParamInterface<SwapCase> {};

TEST_P(Swapped, OnlyDuringTheWriteIsRefused)
{
    const SwapCase &c = GetParam();
    if (c.hardLinked) {
        std::error_code error;
        std::filesystem::create_hard_link(NativePathOf(path), NativePathOf(dir.filePath("COPY.PRC")), error);
        ASSERT_FALSE(error) << error.message();
    }
    const LoadedFile before = loaded();
    const auto swap = [&] {
        ASSERT_TRUE(prc::WriteFixture(dir.filePath("new.prc"), original));
        std::error_code error;
        std::filesystem::rename(NativePathOf(dir.filePath("new.prc")), NativePathOf(path), error);
        ASSERT_FALSE(error) << error.message();
    };
    if (!c.lastMoment)
        swap();
    const fp::Calls disk = BeforeTheLastLook([&] {
        if (c.lastMoment)
            swap();
    });
    const WriteResult r = WriteHackFile(NativePathOf(path), before, patched, disk);
    if (!c.lastMoment) {
        EXPECT_TRUE(r.ok()) << WriteReason(r).toStdString();
        EXPECT_EQ(onDisk(), patched);
        return;
    }
    EXPECT_EQ(r.cause, FileCause::Replaced);
    EXPECT_EQ(onDisk(), original);
    if (c.hardLinked) {
        EXPECT_EQ(onDisk("COPY.PRC"), original) << "the file that was swapped out is not written either";
    }
}

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(Write, Swapped, testing::Values(SwapCase{"AfterTheLoad", false, false}), RowName{});
#else
INSTANTIATE_TEST_SUITE_P(Write, Swapped,
                         testing::Values(SwapCase{"AfterTheLoad", false, false},
                                         SwapCase{"AtTheLastMoment", true, false},
                                         SwapCase{"InPlaceAtTheLastMoment", true, true}),
                         RowName{});
#endif

// Mended: the file is read again first; whatever another program did to it since it was
// read refuses the write, and the file stays as that program left it.
struct ChangedCase {
    std::string name;
    std::function<bool(const QString &path, const QByteArray &original)> change;
    FileCause cause;
    std::function<bool(const QString &dir, const QString &path, const QByteArray &original)> left;
};

QByteArray OneByteOther(const QByteArray &original)
{
    QByteArray other = original;
    other[100] = char(other[100] + 1);
    return other;
}

class ChangedOnDisk : public Write, public testing::WithParamInterface<ChangedCase> {};

TEST_P(ChangedOnDisk, RefusedAndLeftAsTheOtherProgramMadeIt)
{
    const ChangedCase &c = GetParam();
    const LoadedFile before = loaded();
    ASSERT_TRUE(c.change(path, original));
    const WriteResult r = WriteHackFile(NativePathOf(path), before, patched);
    EXPECT_EQ(r.cause, c.cause);
    EXPECT_TRUE(r.changedOnDisk());
    EXPECT_TRUE(c.left(dir.path(), path, original));
}

INSTANTIATE_TEST_SUITE_P(
    Write, ChangedOnDisk,
    testing::Values(ChangedCase{"Changed",
                                [](const QString &path, const QByteArray &original) {
                                    return sys::WriteInPlace(path, OneByteOther(original));
                                },
                                FileCause::Changed,
                                [](const QString &, const QString &path, const QByteArray &original) {
                                    return sys::ReadBytes(path) == OneByteOther(original);
                                }},
                    ChangedCase{"Grown",
                                [](const QString &path, const QByteArray &original) {
                                    return prc::WriteFixture(path, original + "more");
                                },
                                FileCause::Changed,
                                [](const QString &, const QString &path, const QByteArray &original) {
                                    return sys::ReadBytes(path) == original + "more";
                                }},
                    // The file is not made anew.
                    ChangedCase{"Removed", [](const QString &path, const QByteArray &) { return QFile::remove(path); },
                                FileCause::Removed,
                                [](const QString &dir, const QString &, const QByteArray &) {
                                    return QDir(dir).entryList(QDir::Files | QDir::Hidden).isEmpty();
                                }},
                    ChangedCase{"ReplacedByAFolder",
                                [](const QString &path, const QByteArray &) {
                                    return QFile::remove(path) && QDir(QFileInfo(path).path()).mkdir("CWDN.PRC");
                                },
                                FileCause::NotAFile,
                                [](const QString &, const QString &path, const QByteArray &) {
                                    return QFileInfo(path).isDir();
                                }}),
    RowName{});

// The temporary file removed by another program (a sweep of hidden files) before the
// rename: there is nothing to rename, but the file itself is whole and unpatched, so the
// patch goes into it in place.
TEST_F(Write, TemporaryRemovedBeforeTheRenameWritesInPlace)
{
    const LoadedFile before = loaded();
    const fp::Identity identity = sys::IdentityOf(path);
    int removed = 0;
    const fp::Calls disk = BeforeTheLastLook([&] {
        for (const QString &name :
             QDir(dir.path()).entryList({"*CWDN.PRC.wardtune-*"}, QDir::Files | QDir::Hidden | QDir::System))
            removed += QFile::remove(dir.filePath(name)) ? 1 : 0;
    });
    const WriteResult r = WriteHackFile(NativePathOf(path), before, patched, disk);
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(r.ok()) << WriteReason(r).toStdString();
    EXPECT_EQ(onDisk(), patched);
    EXPECT_TRUE(sys::IdentityOf(path) == identity) << "written in place, into the same file";
    EXPECT_EQ(entries(), QStringList{"CWDN.PRC"});
}

#ifndef _WIN32
// A file size limit and a small tmpfs: POSIX's ways to make a disk fill up for real.
// Lowers the largest file this process may write, for the scope; writing past it fails
// with EFBIG instead of the signal, whoever runs the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved;
        lowered.rlim_cur = bytes;
        active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool active = false;

private:
    rlimit saved{};
    void (*savedHandler)(int) = nullptr;
};

// Mended: a failed write (here: no file may grow past 100 bytes) leaves the original
// byte for byte, and gives the cause.
TEST_F(Write, FailedWriteLeavesTheOriginal)
{
    const LoadedFile before = loaded();
    WriteResult r;
    {
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active);
        r = WriteHackFile(NativePathOf(path), before, patched);
    }
    EXPECT_EQ(r.cause, FileCause::DiskFull);
    EXPECT_EQ(onDisk(), original);
    EXPECT_EQ(entries(), QStringList{"CWDN.PRC"}) << "the temporary file is removed";
}

// A real disk that takes no more: a small tmpfs with the file on it, then filled up or
// made read-only.
struct DiskCase {
    std::string name;
    bool fill; // else remounted read-only
    FileCause status;
};

class SmallDisk : public testing::TestWithParam<DiskCase> {};

TEST_P(SmallDisk, RefusedForTheDisksCause)
{
    const DiskCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    if (!sys::IsRoot())
        GTEST_SKIP() << "needs root to mount a small tmpfs";
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    // Unmounted however the test ends, so that the scratch folder can go.
    const std::unique_ptr<const char, void (*)(const char *)> mounted(
        mountPoint.constData(), [](const char *point) { EXPECT_EQ(::umount(point), 0) << std::strerror(errno); });
    const QByteArray original = prc::MakeVersion3Hack().bytes;
    const QString path = dir.filePath("CWDN.PRC");
    ASSERT_TRUE(prc::WriteFixture(path, original));
    if (c.fill) {
        EXPECT_TRUE(sys::FillDisk(dir.filePath("filler")));
    } else {
        ASSERT_EQ(::mount(nullptr, mountPoint.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    }
    QByteArray patched = original;
    patched[200] = char(patched[200] ^ 1);

    const WriteResult r = WriteHackFile(NativePathOf(path), LoadedFile(original), patched);
    EXPECT_EQ(r.cause, c.status);
    EXPECT_EQ(sys::ReadBytes(path), original);
    const QStringList left = c.fill ? QStringList{"CWDN.PRC", "filler"} : QStringList{"CWDN.PRC"};
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), left);
}

INSTANTIATE_TEST_SUITE_P(Write, SmallDisk,
                         testing::Values(DiskCase{"Full", true, FileCause::DiskFull},
                                         DiskCase{"ReadOnly", false, FileCause::ReadOnlyDisk}),
                         RowName{});

#endif

// Load, patch, write, load again: the settings come back.
TEST(RoundTrip, LoadPatchLoad)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(prc::WriteFixture(dir.filePath("CWDN.PRC"), prc::MakeVersion3Hack().bytes));
    const LoadResult first = LoadHackFile(HackLocation::InFolder(dir.path()), Preset0Settings());
    ASSERT_EQ(first.scan.kind, HackKind::Version3x);

    PatchSettings s = first.scan.settings;
    ApplyPreset(s, 3);
    s.symX = 72, s.symY = 120;
    ComputeAlkBars(s);
    ComputeNicBars(s);
    HackImage image = first.image;
    ASSERT_TRUE(EncodePatch(image, s, first.scan.kind, first.scan.places).complete(first.scan.kind));
    ASSERT_TRUE(WriteHackFile(first.path, LoadedFile(first.fileBytes), FileBytes(image)).ok());

    const LoadResult second = LoadHackFile(HackLocation::InFolder(dir.path()), Preset0Settings());
    EXPECT_EQ(second.fileBytes.size(), first.fileBytes.size());
    EXPECT_EQ(second.scan.places, first.scan.places);
    PatchSettings back = second.scan.settings;
    ComputeAlkBars(back);
    ComputeNicBars(back);
    EXPECT_EQ(back, s);
    // A second patch from the first run's bytes is refused: the file has changed since.
    EXPECT_EQ(WriteHackFile(first.path, LoadedFile(first.fileBytes), FileBytes(image)).cause, FileCause::Changed);
}

} // namespace
