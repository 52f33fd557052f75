// Writing the patched bytes back: all or nothing, and only over the file that was read.
#include "coretest.h"
#include "loader.h"
#include "patchwriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

class Write : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("CWDN.PRC");
        ASSERT_TRUE(prc::WriteFixture(path, original));
        patched = original;
        patched[patched.size() / 2] = char(patched[patched.size() / 2] ^ 0xFF);
    }

    [[nodiscard]] QByteArray onDisk() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
    }

    [[nodiscard]] QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    QString path;
    const QByteArray original = prc::MakeVersion3Hack().bytes;
    QByteArray patched;
};

TEST_F(Write, ReplacesTheFileWithTheSameLength)
{
    const WriteResult r = WriteHackFile(NativePathOf(path), original, patched);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.status, WriteStatus::Written);
    EXPECT_TRUE(r.reason.isEmpty());
    EXPECT_EQ(onDisk(), patched);
    EXPECT_EQ(entries(), QStringList{"CWDN.PRC"}) << "no temporary file is left";
}

class Permissions : public Write, public testing::WithParamInterface<int> {};

TEST_P(Permissions, AreKept)
{
    const auto mode = QFileDevice::Permissions::fromInt(GetParam());
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    ASSERT_TRUE(WriteHackFile(NativePathOf(path), original, patched).ok());
    EXPECT_EQ(QFile::permissions(path), mode);
    EXPECT_EQ(onDisk(), patched);
}

INSTANTIATE_TEST_SUITE_P(Write, Permissions,
                         testing::Values(0x6600 /* rw------- */, 0x6644 /* rw-r--r-- */, 0x6640 /* rw-r----- */,
                                         0x7755 /* rwxr-xr-x */),
                         [](const auto &info) { return "Mode" + std::to_string(info.index); });

// Mended: the file is read again first; if it changed, nothing is written.
TEST_F(Write, RefusedWhenChangedOnDisk)
{
    QByteArray other = original;
    other[100] = char(other[100] + 1);
    ASSERT_TRUE(prc::WriteFixture(path, other));
    const WriteResult r = WriteHackFile(NativePathOf(path), original, patched);
    EXPECT_EQ(r.status, WriteStatus::ChangedOnDisk);
    EXPECT_EQ(r.reason, "CWDN.PRC was changed by another program after Wardtune read it.");
    EXPECT_EQ(onDisk(), other);
}

TEST_F(Write, RefusedWhenGrownOnDisk)
{
    ASSERT_TRUE(prc::WriteFixture(path, original + "more"));
    EXPECT_EQ(WriteHackFile(NativePathOf(path), original, patched).status, WriteStatus::ChangedOnDisk);
    EXPECT_EQ(onDisk(), original + "more");
}

TEST_F(Write, RefusedWhenRemoved)
{
    ASSERT_TRUE(QFile::remove(path));
    const WriteResult r = WriteHackFile(NativePathOf(path), original, patched);
    EXPECT_EQ(r.status, WriteStatus::ChangedOnDisk);
    EXPECT_TRUE(r.reason.startsWith("CWDN.PRC was removed")) << r.reason.toStdString();
    EXPECT_TRUE(entries().isEmpty()) << "the file is not made anew";
}

TEST_F(Write, RefusedWhenReplacedByAFolder)
{
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir(dir.path()).mkdir("CWDN.PRC"));
    EXPECT_EQ(WriteHackFile(NativePathOf(path), original, patched).status, WriteStatus::ChangedOnDisk);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// Mended: a write-protected file is refused, not replaced (root's rights would let the
// rename through, so the test asks through the seam).
TEST_F(Write, RefusedWhenNotWritable)
{
    QStringList asked;
    const DiskAccess readOnly{[&asked](const QString &p) {
        asked << p;
        return false;
    }};
    const WriteResult r = WriteHackFile(NativePathOf(path), original, patched, readOnly);
    EXPECT_EQ(r.status, WriteStatus::NotWritable);
    EXPECT_EQ(r.reason, "CWDN.PRC is write-protected, so Wardtune may not change it.");
    EXPECT_EQ(asked, QStringList{path});
    EXPECT_EQ(onDisk(), original);
    EXPECT_EQ(entries(), QStringList{"CWDN.PRC"});
}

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

// Mended: a failed write (here: the disk takes no more than 100 bytes) leaves the
// original byte for byte, and says why.
TEST_F(Write, FailedWriteLeavesTheOriginal)
{
    WriteResult r;
    {
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active);
        r = WriteHackFile(NativePathOf(path), original, patched);
    }
    EXPECT_EQ(r.status, WriteStatus::Failed);
    EXPECT_EQ(r.reason, "CWDN.PRC could not be written completely; the disk may be full.");
    EXPECT_EQ(onDisk(), original);
    EXPECT_EQ(entries(), QStringList{"CWDN.PRC"}) << "the temporary file is removed";
}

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
    ASSERT_TRUE(WriteHackFile(first.path, first.fileBytes, FileBytes(image)).ok());

    const LoadResult second = LoadHackFile(HackLocation::InFolder(dir.path()), Preset0Settings());
    EXPECT_EQ(second.fileBytes.size(), first.fileBytes.size());
    EXPECT_EQ(second.scan.places, first.scan.places);
    PatchSettings back = second.scan.settings;
    ComputeAlkBars(back);
    ComputeNicBars(back);
    EXPECT_EQ(back, s);
    // A second patch from the first run's bytes is refused: the file has changed since.
    EXPECT_EQ(WriteHackFile(first.path, first.fileBytes, FileBytes(image)).status, WriteStatus::ChangedOnDisk);
}

} // namespace
