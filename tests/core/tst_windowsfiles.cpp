// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What Windows has in place of POSIX's modes, links and pipes: hidden and system
// attributes that the lookup passes over, the read-only attribute, attributes that a
// patch must keep, and another program that holds the file open without sharing it.
#include "coretest.h"
#include "filewrite.h"
#include "loader.h"
#include "systemcase.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>

#include <memory>
#include <string>

namespace {

std::wstring Wide(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

DWORD AttributesOf(const QString &path)
{
    return GetFileAttributesW(Wide(path).c_str());
}

bool SetAttributes(const QString &path, DWORD attributes)
{
    return SetFileAttributesW(Wide(path).c_str(), attributes) != 0;
}

// A SID as its bytes, which compare as the SIDs do.
std::string SidBytes(PSID sid)
{
    return {static_cast<const char *>(sid), GetLengthSid(sid)};
}

std::string OwnerOf(const QString &path)
{
    std::wstring name = Wide(path);
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                              nullptr, &descriptor) != ERROR_SUCCESS)
        return {};
    const std::string bytes = SidBytes(owner);
    LocalFree(descriptor);
    return bytes;
}

// Another program's handle on the file, sharing nothing (or only reading) with others.
class Holder {
public:
    Holder(const QString &path, DWORD share)
        : handle(CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr))
    {}
    ~Holder()
    {
        if (held())
            CloseHandle(handle);
    }
    Holder(const Holder &) = delete;
    Holder &operator=(const Holder &) = delete;
    [[nodiscard]] bool held() const { return handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle;
};

class WindowsFiles : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("CWDN.PRC");
        ASSERT_TRUE(prc::WriteFixture(path, original));
        patched = original;
        patched[patched.size() / 2] = char(patched[patched.size() / 2] ^ 0xFF);
    }
    void TearDown() override
    {
        // The read-only attribute would keep the scratch folder from going.
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            SetAttributes(dir.filePath(name), FILE_ATTRIBUTE_NORMAL);
    }
    [[nodiscard]] LoadResult load() const
    {
        return LoadHackFile(HackLocation::InFolder(dir.path()), Preset0Settings());
    }
    [[nodiscard]] QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir dir;
    QString path;
    const QByteArray original = prc::MakeVersion3Hack().bytes;
    QByteArray patched;
};

// The lookup passes over what Explorer hides: files with the hidden or the system
// attribute, in the exact spelling (the quick look) and in another (the listing).
struct HiddenCase {
    std::string name;
    QString file;
    DWORD attributes;
};

class Hidden : public WindowsFiles, public testing::WithParamInterface<HiddenCase> {};

TEST_P(Hidden, FilesDoNotCount)
{
    const QString hidden = dir.filePath(GetParam().file);
    ASSERT_TRUE(prc::WriteFixture(hidden, original));
    ASSERT_TRUE(SetAttributes(hidden, GetParam().attributes));
    EXPECT_EQ(LoadHackFile(HackLocation::InFolder(dir.path()), Preset0Settings()).hackFile, "CWDN.PRC");
    const LoadResult r = load();
    EXPECT_EQ(r.hackFile, "CWDN.PRC");
    EXPECT_EQ(r.outcome, LoadOutcome::Loaded);
}

INSTANTIATE_TEST_SUITE_P(Windows, Hidden,
                         testing::Values(HiddenCase{"HiddenExact", "CWDN_REG.PRC", FILE_ATTRIBUTE_HIDDEN},
                                         HiddenCase{"SystemExact", "CWDN_REG.PRC", FILE_ATTRIBUTE_SYSTEM},
                                         HiddenCase{"HiddenInOtherCase", "cwdn_reg.prc", FILE_ATTRIBUTE_HIDDEN},
                                         HiddenCase{"SystemInOtherCase", "Cwdn_Reg.Prc", FILE_ATTRIBUTE_SYSTEM}),
                         RowName{});

TEST_F(WindowsFiles, ReadOnlyAttributeIsWriteProtected)
{
    const LoadResult before = load();
    ASSERT_TRUE(SetAttributes(path, FILE_ATTRIBUTE_READONLY));
    const DWORD was = AttributesOf(path);
    ASSERT_NE(was & FILE_ATTRIBUTE_READONLY, 0u);
    const WriteResult r = WriteHackFile(before.path, LoadedFile(before.fileBytes), patched);
    EXPECT_EQ(r.cause, FileCause::WriteProtected);
    EXPECT_EQ(WriteReason(r), "CWDN.PRC is write-protected, so Wardtune may not change it.");
    EXPECT_TRUE(r.fileAsItWas);
    EXPECT_EQ(sys::ReadBytes(path), original);
    EXPECT_EQ(AttributesOf(path), was);
    EXPECT_EQ(entries(), QStringList{"CWDN.PRC"});
}

// A second name for the file (NTFS has hard links too): the patch goes into the file
// itself, so that both names hold the new bytes.
TEST_F(WindowsFiles, HardLinkKeepsBothNames)
{
    const QString other = dir.filePath("COPY.PRC");
    ASSERT_TRUE(CreateHardLinkW(Wide(other).c_str(), Wide(path).c_str(), nullptr));
    const LoadResult before = load();
    const WriteResult r = WriteHackFile(before.path, LoadedFile(before.fileBytes), patched);
    ASSERT_TRUE(r.ok()) << WriteReason(r).toStdString();
    EXPECT_EQ(sys::ReadBytes(path), patched);
    EXPECT_EQ(sys::ReadBytes(other), patched);
    EXPECT_EQ(entries(), (QStringList{"COPY.PRC", "CWDN.PRC"})) << "no temporary file is left";
}

// A file of another owner (an administrator patching a user's file): a new file would be
// the writer's own, so the patch goes into the file itself, which keeps its owner.
TEST_F(WindowsFiles, AnotherOwnerIsKept)
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                         &administrators));
    const std::unique_ptr<void, PVOID (*)(PSID)> freed(administrators, &FreeSid);
    std::wstring name = Wide(path);
    ASSERT_EQ(SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, administrators, nullptr,
                                    nullptr, nullptr),
              DWORD(ERROR_SUCCESS));
    const std::string owner = SidBytes(administrators);
    if (OwnerOf(path) != owner)
        GTEST_SKIP() << "this system takes the owner but keeps its own (Wine does)";
    const fileplatform::Identity identity = sys::IdentityOf(path);

    const LoadResult before = load();
    const WriteResult r = WriteHackFile(before.path, LoadedFile(before.fileBytes), patched);
    ASSERT_TRUE(r.ok()) << WriteReason(r).toStdString();
    EXPECT_EQ(sys::ReadBytes(path), patched);
    EXPECT_EQ(sys::IdentityOf(path), identity) << "written in place";
    EXPECT_EQ(OwnerOf(path), owner);
    EXPECT_EQ(entries(), QStringList{"CWDN.PRC"}) << "no temporary file is left";
}

// Another program (a HotSync conduit, an editor) holds the file open. Sharing nothing, it
// keeps the write out, and the file stays as it was; sharing reading, the same.
struct HeldCase {
    std::string name;
    DWORD share;
};

class Held : public WindowsFiles, public testing::WithParamInterface<HeldCase> {};

TEST_P(Held, FileIsNotWritten)
{
    const LoadResult before = load();
    WriteResult r;
    {
        const Holder other(path, GetParam().share);
        ASSERT_TRUE(other.held());
        r = WriteHackFile(before.path, LoadedFile(before.fileBytes), patched);
    }
    EXPECT_EQ(r.cause, FileCause::InUse);
    EXPECT_EQ(WriteReason(r), "CWDN.PRC is open in another program that lets no one else change it. Close it there, then "
                        "patch again.");
    EXPECT_TRUE(r.fileAsItWas);
    EXPECT_EQ(sys::ReadBytes(path), original);
    EXPECT_EQ(entries(), QStringList{"CWDN.PRC"}) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Windows, Held,
                         testing::Values(HeldCase{"SharingNothing", 0}, HeldCase{"SharingReading", FILE_SHARE_READ}),
                         RowName{});

TEST_F(WindowsFiles, HeldWithoutSharingCannotBeRead)
{
    const Holder other(path, 0);
    ASSERT_TRUE(other.held());
    const LoadResult r = load();
    EXPECT_EQ(r.outcome, LoadOutcome::CannotRead);
    EXPECT_EQ(UnreadableReason(r),
              "CWDN.PRC is there, but cannot be read: another program holds it open and lets no one else read it.");
}

// The patch keeps the attributes the file had; a hidden file is one the user named.
struct AttributeCase {
    std::string name;
    DWORD attributes;
};

class Attributes : public WindowsFiles, public testing::WithParamInterface<AttributeCase> {};

TEST_P(Attributes, AreKept)
{
    ASSERT_TRUE(SetAttributes(path, GetParam().attributes));
    const DWORD was = AttributesOf(path);
    const LoadResult before = LoadHackFile({NativePathOf(dir.path()), NativePathOf(path)}, Preset0Settings());
    ASSERT_EQ(before.outcome, LoadOutcome::Loaded);
    const WriteResult r = WriteHackFile(before.path, LoadedFile(before.fileBytes), patched);
    ASSERT_TRUE(r.ok()) << WriteReason(r).toStdString();
    EXPECT_EQ(sys::ReadBytes(path), patched);
    EXPECT_EQ(AttributesOf(path), was);
    EXPECT_EQ(entries(), QStringList{"CWDN.PRC"}) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Windows, Attributes,
                         testing::Values(AttributeCase{"Archive", FILE_ATTRIBUTE_ARCHIVE},
                                         AttributeCase{"NotIndexed", FILE_ATTRIBUTE_NOT_CONTENT_INDEXED},
                                         AttributeCase{"Hidden", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE}),
                         RowName{});

} // namespace
