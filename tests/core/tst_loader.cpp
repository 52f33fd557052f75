// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding, opening and reading the hack file in a folder.
#include "coretest.h"
#include "encoder.h"
#include "filewrite.h"
#include "loader.h"
#include "systemcase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <future>

namespace {

class Folder : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString put(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(prc::WriteFixture(path, bytes)) << name.toStdString();
        return path;
    }

    [[nodiscard]] LoadResult load() const
    {
        return LoadHackFile(HackLocation::InFolder(dir.path()), Preset0Settings());
    }

    QTemporaryDir dir;
};

// Nothing to open: every field stays at its start, the first candidate is named, and
// nothing is made. A folder that is not there (removed after the command line looked at
// it) holds no hack file, rather than being a folder that cannot be read.
struct NothingCase {
    std::string name;
    std::function<bool(const QDir &dir)> arrange;
    QString folder; // where the window looks, in the scratch folder
};

class NothingToOpen : public Folder, public testing::WithParamInterface<NothingCase> {};

TEST_P(NothingToOpen, LeavesEverythingAtStart)
{
    const NothingCase &c = GetParam();
    ASSERT_TRUE(c.arrange(QDir(dir.path())));
    const QString folder = c.folder.isEmpty() ? dir.path() : dir.filePath(c.folder);
    const LoadResult r = LoadHackFile(HackLocation::InFolder(folder), Preset0Settings());
    EXPECT_EQ(r.outcome, LoadOutcome::CannotOpen);
    EXPECT_FALSE(r.opened());
    EXPECT_EQ(r.readCause, FileCause::None);
    EXPECT_FALSE(r.folderUnreadable);
    EXPECT_EQ(r.hackFile, "CWDN_REG.PRC");
    EXPECT_EQ(QDir::fromNativeSeparators(DisplayText(r.path)), folder + "/CWDN_REG.PRC");
    EXPECT_EQ(r.image, HackImage{});
    EXPECT_EQ(r.scan.kind, HackKind::None);
    EXPECT_EQ(r.scan.settings, Preset0Settings());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("gone")));
}

INSTANTIATE_TEST_SUITE_P(
    Loader, NothingToOpen,
    testing::Values(
        NothingCase{"NoCandidate",
                    [](const QDir &dir) { return prc::WriteFixture(dir.filePath("README.TXT"), "not a hack"); }, ""},
        NothingCase{"OnlyAFolderOfThatName", [](const QDir &dir) { return dir.mkdir("CWDN_REG.PRC"); }, ""},
        NothingCase{"FolderThatDoesNotExist", [](const QDir &) { return true; }, "gone"},
        NothingCase{"FolderInOneThatDoesNotExist", [](const QDir &) { return true; }, "gone/deeper"}),
    RowName{});

// Which of the files present is chosen. Entries ending in "/" are folders, "->" a link
// to nothing, "|" a named pipe, "~|" a link to a named pipe, "~" a link to a file.
struct CandidateCase {
    std::string name;
    std::vector<QString> present;
    QString chosen;
};

class Candidates : public Folder, public testing::WithParamInterface<CandidateCase> {
protected:
    // Makes the row's entries in `folder`, in the row's order or the reverse one.
    static void make(const QString &folder, bool reversed)
    {
        std::vector<QString> present = GetParam().present;
        if (reversed)
            std::reverse(present.begin(), present.end());
        const QDir in(folder);
        for (const QString &entry : present) {
            if (entry.endsWith('/')) {
                ASSERT_TRUE(in.mkdir(entry.chopped(1)));
                continue;
            }
#ifndef _WIN32
            const auto fifo = [&](const QString &name) {
                return ::mkfifo(QFile::encodeName(in.filePath(name)).constData(), 0644) == 0;
            };
            if (entry.endsWith("->")) {
                ASSERT_TRUE(QFile::link(in.filePath("gone"), in.filePath(entry.chopped(2))));
                continue;
            }
            if (entry.endsWith("~|")) {
                ASSERT_TRUE(QFileInfo::exists(in.filePath("pipe")) || fifo("pipe"));
                ASSERT_TRUE(QFile::link("pipe", in.filePath(entry.chopped(2))));
                continue;
            }
            if (entry.endsWith('~')) {
                ASSERT_TRUE(prc::WriteFixture(in.filePath("target.bin"), prc::MakeVersion3Hack().bytes));
                ASSERT_TRUE(QFile::link("target.bin", in.filePath(entry.chopped(1))));
                continue;
            }
            if (entry.endsWith('|')) {
                ASSERT_TRUE(fifo(entry.chopped(1)));
                continue;
            }
#endif
            ASSERT_TRUE(prc::WriteFixture(in.filePath(entry), prc::MakeVersion3Hack().bytes)) << entry.toStdString();
        }
    }

    static void expectChosen(const QString &folder)
    {
        const LoadResult r = LoadHackFile(HackLocation::InFolder(folder), Preset0Settings());
        EXPECT_EQ(r.hackFile, GetParam().chosen);
        EXPECT_EQ(QDir::fromNativeSeparators(DisplayText(r.path)), QDir(folder).filePath(GetParam().chosen));
    }
};

TEST_P(Candidates, FirstPresentWins)
{
    make(dir.path(), false);
    expectChosen(dir.path());
}

// ext4 lists a folder in the order of a hash of the names, tmpfs in the order they were
// made (newest first): made there both ways round, the entries are listed both ways
// round, and the same one is chosen.
TEST_P(Candidates, ListingOrderDoesNotCount)
{
    const QString memory = QStringLiteral("/dev/shm");
    for (const bool reversed : {false, true}) {
        QTemporaryDir folder((QFileInfo(memory).isDir() ? memory : QDir::tempPath()) + "/wardtune-XXXXXX");
        ASSERT_TRUE(folder.isValid());
        make(folder.path(), reversed);
        expectChosen(folder.path());
    }
}

// Everywhere, whatever the file system does with letter case: a name in another case is
// reported as the folder spells it.
INSTANTIATE_TEST_SUITE_P(
    Loader, Candidates,
    testing::Values(CandidateCase{"RegisteredBeforePlain", {"CWDN.PRC", "CWDN_REG.PRC"}, "CWDN_REG.PRC"},
                    CandidateCase{"OnlyTheLast", {"ZELKMORN.PRC"}, "ZELKMORN.PRC"},
                    CandidateCase{"PlainBeforeOldNames", {"ZELKMORN.PRC", "ZELK_V2.PRC", "CWDN.PRC"}, "CWDN.PRC"},
                    CandidateCase{"OldNamesInOrder", {"ZELKMORN.PRC", "ZELK_V2.PRC"}, "ZELK_V2.PRC"},
                    CandidateCase{"LowerCaseZ", {"zelk_v2.prc"}, "zelk_v2.prc"},
                    CandidateCase{"LetterCaseIgnored", {"cwdn.prc"}, "cwdn.prc"},
                    CandidateCase{"CandidateOrderBeforeSpelling", {"CWDN.PRC", "cwdn_reg.prc"}, "cwdn_reg.prc"},
                    CandidateCase{"LaterNamesInOtherCase", {"zelkmorn.prc", "Zelk_V2.prc"}, "Zelk_V2.prc"},
                    CandidateCase{"FolderDoesNotCount", {"CWDN_REG.PRC/", "CWDN.PRC"}, "CWDN.PRC"},
                    CandidateCase{"FolderInOtherCaseDoesNotCount", {"cwdn_reg.prc/", "CWDN.PRC"}, "CWDN.PRC"},
                    CandidateCase{"OtherFilesIgnored", {"CWDN.PRC.BAK", "XCWDN.PRC"}, "CWDN_REG.PRC"},
                    // Letters beyond ASCII are compared as text: the Kelvin sign folds to "k".
                    CandidateCase{"LetterBeyondAsciiFoldsToOne",
                                  {"ZEL\u212A_V2.PRC", "ZELKMORN.PRC", "caf\u00E9.prc"},
                                  "ZEL\u212A_V2.PRC"}),
    RowName{});

#ifndef _WIN32
// Two spellings of one name side by side, pipes and symbolic links: none of them can be
// made in a Windows folder (links need a privilege there, pipes live elsewhere).
INSTANTIATE_TEST_SUITE_P(
    PosixLoader, Candidates,
    testing::Values(CandidateCase{"ExactSpellingWins", {"cwdn.prc", "CWDN.PRC", "Cwdn.Prc"}, "CWDN.PRC"},
                    CandidateCase{"OtherSpellingsFirstByName", {"cwdn.prc", "cWDN.PRC", "Cwdn.Prc"}, "Cwdn.Prc"},
                    CandidateCase{"DanglingLinkDoesNotCount", {"CWDN_REG.PRC->", "ZELK_V2.PRC"}, "ZELK_V2.PRC"},
                    CandidateCase{"PipeDoesNotCount", {"CWDN_REG.PRC|", "cwdn.prc|", "ZELK_V2.PRC"}, "ZELK_V2.PRC"},
                    // Mended: a link to a pipe was listed as a file and opened, which waited for ever.
                    CandidateCase{
                        "LinkToPipeDoesNotCount", {"CWDN_REG.PRC~|", "CWDN.PRC~|", "ZELK_V2.PRC"}, "ZELK_V2.PRC"},
                    CandidateCase{"LinkToFileCounts", {"CWDN.PRC~", "ZELK_V2.PRC"}, "CWDN.PRC"}),
    RowName{});
#endif

#ifndef _WIN32
// Pipes, modes and other users, names that are bytes: POSIX only; tst_windowsfiles.cpp
// has what Windows has instead (attributes, share modes).

// Opening a pipe for reading waits for a writer. Should the load do so, a writer comes
// and goes after a while, so that the test fails instead of hanging. The pipe is found by
// the lookup, reached through a link, or named as the file (which is opened unchecked).
struct PipeCase {
    std::string name;
    bool link;
    bool named;
};

class Pipes : public Folder, public testing::WithParamInterface<PipeCase> {};

TEST_P(Pipes, AreNeverOpenedWaiting)
{
    const QByteArray pipe = QFile::encodeName(dir.filePath("pipe"));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0644), 0);
    const QString name = dir.filePath("CWDN_REG.PRC");
    if (GetParam().link)
        ASSERT_TRUE(QFile::link("pipe", name));
    else
        ASSERT_TRUE(QFile::rename(dir.filePath("pipe"), name));
    const HackLocation where{NativePathOf(dir.path()), GetParam().named ? NativePathOf(name) : NativePath()};
    std::future<LoadResult> loading =
        std::async(std::launch::async, [&] { return LoadHackFile(where, Preset0Settings()); });
    const QByteArray fifo = QFile::encodeName(name);
    while (loading.wait_for(std::chrono::seconds(2)) == std::future_status::timeout) {
        ADD_FAILURE() << "the load waits at the pipe";
        if (const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK); writer >= 0)
            ::close(writer);
    }
    const LoadResult r = loading.get();
    EXPECT_EQ(r.outcome, LoadOutcome::CannotOpen);
    EXPECT_EQ(r.hackFile, "CWDN_REG.PRC");
    EXPECT_EQ(r.scan.kind, HackKind::None);
}

INSTANTIATE_TEST_SUITE_P(Loader, Pipes,
                         testing::Values(PipeCase{"Pipe", false, false}, PipeCase{"LinkToPipe", true, false},
                                         PipeCase{"NamedPipe", false, true}, PipeCase{"NamedLinkToPipe", true, true}),
                         RowName{});

// Mended: a file or folder that is there but cannot be read was reported as missing.
// Root reads anything, so the ordinary user runs the load. The folder is root's, and the
// user has its rights for others; run by an ordinary user, the folder is their own, so
// those rights become the owner's.
struct UnreadableCase {
    std::string name;
    mode_t fileMode;
    mode_t folderMode;
    bool folder;          // the folder could not be read, else the file
    QString path;         // what was tried; %1: the folder
    bool current = false; // the folder given as ".", the user's current folder
};

class Unreadable : public Folder, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(Unreadable, SaysWhatAndWhy)
{
    const UnreadableCase &c = GetParam();
    const QString file = put("CWDN.PRC", prc::MakeVersion3Hack().bytes);
    const QByteArray folder = QFile::encodeName(dir.path());
    const mode_t folderMode =
        sys::IsRoot() ? c.folderMode : (c.folderMode & ~S_IRWXU) | ((c.folderMode & S_IRWXO) << 6);
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), sys::user, sys::userGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), c.fileMode), 0);
    ASSERT_EQ(::chmod(folder.constData(), folderMode), 0);
    const sys::UserLoad r = sys::LoadAsUser([&] {
        if (c.current && ::chdir(folder.constData()) != 0)
            return LoadResult{};
        return c.current ? LoadHackFile(HackLocation{}, Preset0Settings()) : load();
    });
    ::chmod(folder.constData(), 0700);
    EXPECT_EQ(r.outcome, LoadOutcome::CannotRead);
    EXPECT_EQ(r.cause, FileCause::NoRight);
    EXPECT_EQ(r.folderUnreadable, c.folder);
    EXPECT_EQ(r.path, QString(c.path).replace("%1", dir.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Loader, Unreadable,
    testing::Values(UnreadableCase{"FileWithoutReadRight", 0200, 0755, false, "%1/CWDN.PRC"},
                    UnreadableCase{"FolderThatCannotBeListed", 0644, 0711, true, "%1/CWDN_REG.PRC"},
                    UnreadableCase{"FolderThatCannotBeEntered", 0644, 0700, true, "%1/CWDN_REG.PRC"},
                    UnreadableCase{"CurrentFolderThatCannotBeListed", 0644, 0711, true, "./CWDN_REG.PRC", true}),
    RowName{});

// The current folder removed while the program stands in it: "." still opens, but names
// nothing and lists nothing, which is no file found, as for a folder given that is gone.
TEST(CurrentFolder, RemovedHoldsNoFile)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QByteArray folder = QFile::encodeName(base.filePath("removed"));
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    const QByteArray answer = sys::InChild(
        [&]() -> QByteArray {
            if (::chdir(folder.constData()) != 0 || ::rmdir(folder.constData()) != 0)
                return "cannot remove the current folder";
            const LoadResult r = LoadHackFile(HackLocation{}, Preset0Settings());
            return QByteArray::number(int(r.outcome)) + ' ' + r.hackFile.toUtf8() + ' ' +
                   QByteArray::number(int(r.readCause)) + (r.folderUnreadable ? " folder unreadable" : "");
        },
        false);
    EXPECT_EQ(answer, QByteArray::number(int(LoadOutcome::CannotOpen)) + " CWDN_REG.PRC " +
                          QByteArray::number(int(FileCause::None)));
}

// Mended: the current folder was taken as decoded text, so a name with a byte that is not
// UTF-8 found nothing, or its look-alike sibling's file. Run in a child process, which
// changes into the folder and patches the file there through ".".
TEST(CurrentFolder, NameThatIsNotUtf8FindsItsOwnFile)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const std::string root = QFile::encodeName(base.path()).toStdString();
    const std::string latin1 = root + "/caf\xE9";
    const std::string lookalike = root + "/caf\xEF\xBF\xBD"; // U+FFFD, what the decoding makes of \xE9
    const QByteArray original = prc::MakeVersion3Hack().bytes;
    // Names that text cannot hold are made, read and removed through their bytes.
    const auto file = [](const std::string &folder) { return folder + "/CWDN.PRC"; };
    const auto bytesOf = [&](const std::string &folder) {
        QFile in;
        const int fd = ::open(file(folder).c_str(), O_RDONLY | O_CLOEXEC);
        return fd >= 0 && in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) ? in.readAll() : QByteArray();
    };
    for (const std::string &folder : {latin1, lookalike}) {
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        const int fd = ::open(file(folder).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, original.constData(), original.size()), original.size());
        ASSERT_EQ(::close(fd), 0);
    }
    const QByteArray answer = sys::InChild(
        [&]() -> QByteArray {
            if (::chdir(latin1.c_str()) != 0)
                return "no chdir";
            const LoadResult load = LoadHackFile(HackLocation{}, Preset0Settings());
            if (load.scan.kind != HackKind::Version3x)
                return "not loaded: " + QByteArray::number(int(load.outcome));
            PatchSettings s = load.scan.settings;
            s.symX = 64;
            HackImage image = load.image;
            (void)EncodePatch(image, s, load.scan.kind, load.scan.places);
            const WriteResult r = WriteHackFile(load.path, LoadedFile(load.fileBytes), FileBytes(image));
            return r.ok() ? QByteArray("written") : WriteReason(r).toUtf8();
        },
        false);
    EXPECT_EQ(answer, "written");
    const QByteArray written = bytesOf(latin1);
    EXPECT_EQ(written.size(), original.size());
    EXPECT_NE(written, original);
    EXPECT_EQ(bytesOf(lookalike), original);
    for (const std::string &folder : {latin1, lookalike}) {
        EXPECT_EQ(::unlink(file(folder).c_str()), 0);
        EXPECT_EQ(::rmdir(folder.c_str()), 0);
    }
}

#endif

TEST_F(Folder, Version3FileIsReadWhole)
{
    const auto file = prc::MakeVersion3Hack();
    put("CWDN.PRC", file.bytes);
    const LoadResult r = load();
    EXPECT_EQ(r.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(r.fileBytes, file.bytes);
    EXPECT_EQ(r.image, ImageOf(file.bytes));
    EXPECT_EQ(r.scan.kind, HackKind::Version3x);
    EXPECT_EQ(r.scan.places, PlacesOf(file.layout));
}

TEST_F(Folder, EmptyFileIsOpenedButHoldsNothing)
{
    put("CWDN.PRC", {});
    const LoadResult r = load();
    EXPECT_EQ(r.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(r.image.lastIndex, -1);
    EXPECT_EQ(r.scan.kind, HackKind::None);
    EXPECT_EQ(r.scan.settings, Preset0Settings());
}

TEST_F(Folder, LargestFileTheImageTakes)
{
    prc::HackShape shape;
    shape.fileSize = maxFileSize;
    const auto file = prc::MakeHack({}, shape);
    ASSERT_EQ(file.bytes.size(), maxFileSize);
    put("CWDN.PRC", file.bytes);
    const LoadResult r = load();
    EXPECT_EQ(r.outcome, LoadOutcome::Loaded);
    EXPECT_EQ(r.image.lastIndex, 4999);
    EXPECT_EQ(r.image.hackData[5000], 0);
    EXPECT_EQ(r.scan.kind, HackKind::Version3x);
}

// Mended: a file longer than the image is refused like a file without markers, and
// the result says why.
TEST_F(Folder, LongerFileIsRefusedAsTooLarge)
{
    for (int size : {maxFileSize + 1, 70000}) {
        SCOPED_TRACE(size);
        prc::HackShape shape;
        shape.fileSize = size;
        put("CWDN.PRC", prc::MakeHack({}, shape).bytes);
        const LoadResult r = load();
        EXPECT_EQ(r.outcome, LoadOutcome::TooLarge);
        EXPECT_TRUE(r.opened());
        EXPECT_EQ(r.hackFile, "CWDN.PRC");
        EXPECT_EQ(r.image, HackImage{});
        EXPECT_TRUE(r.fileBytes.isEmpty());
        EXPECT_EQ(r.scan.kind, HackKind::None);
        EXPECT_EQ(r.scan.places, FieldPlaces{});
        EXPECT_EQ(r.scan.settings, Preset0Settings());
    }
}

TEST_F(Folder, TruncatedFilesLoadCleanly)
{
    const auto file = prc::MakeVersion3Hack();
    for (int length = 0; length <= file.bytes.size(); ++length) {
        put("CWDN.PRC", file.bytes.left(length));
        const LoadResult r = load();
        ASSERT_EQ(r.outcome, LoadOutcome::Loaded) << length;
        ASSERT_EQ(r.image.lastIndex, length - 1);
        ASSERT_EQ(r.fileBytes, file.bytes.left(length));
        ASSERT_EQ(r.scan.kind, length > file.layout.warningMarkers.front() + 8       ? HackKind::Version3x
                               : length > file.layout.calibrationMarkers.front() + 8 ? HackKind::Version1x
                                                                                     : HackKind::None)
            << length;
    }
}

} // namespace
