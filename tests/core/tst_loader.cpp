// Finding, opening and reading the hack file in a folder.
#include "coretest.h"
#include "loader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

TEST_F(Folder, NoCandidateLeavesEverythingAtStart)
{
    put("README.TXT", "not a hack");
    const LoadResult r = load();
    EXPECT_EQ(r.outcome, LoadOutcome::CannotOpen);
    EXPECT_FALSE(r.opened());
    EXPECT_EQ(r.hackFile, "CWDN_REG.PRC");
    EXPECT_EQ(r.image, HackImage{});
    EXPECT_EQ(r.scan.kind, HackKind::None);
    EXPECT_EQ(r.scan.settings, Preset0Settings());
}

// Which of the files present is chosen. Entries ending in "/" are folders, "->" a link
// to nothing, "|" a named pipe.
struct CandidateCase {
    std::string name;
    std::vector<QString> present;
    QString chosen;
};

class Candidates : public Folder, public testing::WithParamInterface<CandidateCase> {};

TEST_P(Candidates, FirstPresentWins)
{
    for (const QString &entry : GetParam().present) {
        if (entry.endsWith('/'))
            ASSERT_TRUE(QDir(dir.path()).mkdir(entry.chopped(1)));
        else if (entry.endsWith("->"))
            ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath(entry.chopped(2))));
        else if (entry.endsWith('|'))
            ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(entry.chopped(1))).constData(), 0644), 0);
        else
            put(entry, prc::MakeVersion3Hack().bytes);
    }
    EXPECT_EQ(FindHackFile(NativePathOf(dir.path())), GetParam().chosen);
    const LoadResult r = load();
    EXPECT_EQ(r.hackFile, GetParam().chosen);
    EXPECT_EQ(DisplayText(r.path), QDir(dir.path()).filePath(GetParam().chosen));
}

INSTANTIATE_TEST_SUITE_P(
    Loader, Candidates,
    testing::Values(CandidateCase{"RegisteredBeforePlain", {"CWDN.PRC", "CWDN_REG.PRC"}, "CWDN_REG.PRC"},
                    CandidateCase{"OnlyTheLast", {"ZELKMORN.PRC"}, "ZELKMORN.PRC"},
                    CandidateCase{"PlainBeforeOldNames", {"ZELKMORN.PRC", "ZELK_V2.PRC", "CWDN.PRC"}, "CWDN.PRC"},
                    CandidateCase{"OldNamesInOrder", {"ZELKMORN.PRC", "ZELK_V2.PRC"}, "ZELK_V2.PRC"},
                    CandidateCase{"LetterCaseIgnored", {"cwdn.prc"}, "cwdn.prc"},
                    CandidateCase{"ExactSpellingWins", {"cwdn.prc", "CWDN.PRC", "Cwdn.Prc"}, "CWDN.PRC"},
                    CandidateCase{"CandidateOrderBeforeSpelling", {"CWDN.PRC", "cwdn_reg.prc"}, "cwdn_reg.prc"},
                    CandidateCase{"OtherSpellingsFirstByName", {"cwdn.prc", "cWDN.PRC", "Cwdn.Prc"}, "Cwdn.Prc"},
                    CandidateCase{"LaterNamesInOtherCase", {"zelkmorn.prc", "Zelk_V2.prc"}, "Zelk_V2.prc"},
                    CandidateCase{"FolderDoesNotCount", {"CWDN_REG.PRC/", "CWDN.PRC"}, "CWDN.PRC"},
                    CandidateCase{"FolderInOtherCaseDoesNotCount", {"cwdn_reg.prc/", "CWDN.PRC"}, "CWDN.PRC"},
                    CandidateCase{"DanglingLinkDoesNotCount", {"CWDN_REG.PRC->", "ZELK_V2.PRC"}, "ZELK_V2.PRC"},
                    CandidateCase{"PipeDoesNotCount", {"CWDN_REG.PRC|", "cwdn.prc|", "ZELK_V2.PRC"}, "ZELK_V2.PRC"},
                    CandidateCase{"OtherFilesIgnored", {"CWDN.PRC.BAK", "XCWDN.PRC"}, "CWDN_REG.PRC"}),
    RowName{});

TEST_F(Folder, OnlyAFolderOfThatNameCannotBeOpened)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("CWDN_REG.PRC"));
    const LoadResult r = load();
    EXPECT_EQ(r.outcome, LoadOutcome::CannotOpen);
    EXPECT_EQ(r.scan.kind, HackKind::None);
}

// Opening a pipe for reading waits for a writer. Should the load do so, a writer comes
// and goes after a while, so that the test fails instead of hanging.
TEST_F(Folder, OnlyAPipeOfThatNameIsNotOpened)
{
    const QByteArray pipe = QFile::encodeName(dir.filePath("CWDN_REG.PRC"));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0644), 0);
    std::future<LoadResult> loading = std::async(std::launch::async, [this] { return load(); });
    while (loading.wait_for(std::chrono::seconds(2)) == std::future_status::timeout) {
        if (const int writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK); writer >= 0)
            ::close(writer);
    }
    const LoadResult r = loading.get();
    EXPECT_EQ(r.outcome, LoadOutcome::CannotOpen);
    EXPECT_EQ(r.hackFile, "CWDN_REG.PRC");
    EXPECT_EQ(r.scan.kind, HackKind::None);
}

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
