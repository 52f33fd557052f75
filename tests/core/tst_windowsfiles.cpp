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
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>

#include <functional>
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

// A file's DACL, and how many of its entries are its own and how many inherited.
struct AccessRules {
    std::string acl;
    int own = 0;
    int inherited = 0;
    bool isProtected = false;
};

AccessRules RulesOf(const QString &path)
{
    AccessRules rules;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(Wide(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                              nullptr, &descriptor) != ERROR_SUCCESS)
        return rules;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    rules.isProtected = (control & SE_DACL_PROTECTED) != 0;
    if (dacl != nullptr) {
        rules.acl.assign(reinterpret_cast<const char *>(dacl), dacl->AclSize);
        for (DWORD i = 0; i < dacl->AceCount; ++i) {
            void *ace = nullptr;
            if (GetAce(dacl, i, &ace))
                ++((static_cast<ACE_HEADER *>(ace)->AceFlags & INHERITED_ACE) != 0 ? rules.inherited : rules.own);
        }
    }
    LocalFree(descriptor);
    return rules;
}

ULONGLONG CreationTimeOf(const QString &path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (ULONGLONG(data.ftCreationTime.dwHighDateTime) << 32) | data.ftCreationTime.dwLowDateTime;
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

// A file the writer may not replace: read-only, refused; a second name for it (NTFS has
// hard links too), or another owner (an administrator patching a user's file, where a new
// file would be the writer's own), written into the file itself. Either way the file keeps
// its attributes, its owner and its identity, and every name holds the same bytes.
struct KeptCase {
    std::string name;
    // Makes the situation once the file is loaded; a reason to skip when this system cannot.
    std::function<std::string(const QString &path)> arrange;
    FileCause cause;
    WriteRoute route;
    QStringList entries;
};

class Kept : public WindowsFiles, public testing::WithParamInterface<KeptCase> {};

TEST_P(Kept, WhatTheFileHas)
{
    const KeptCase &c = GetParam();
    const LoadResult before = load();
    if (const std::string skip = c.arrange(path); !skip.empty())
        GTEST_SKIP() << skip;
    const DWORD attributes = AttributesOf(path);
    const std::string owner = OwnerOf(path);
    const fileplatform::Identity identity = sys::IdentityOf(path);
    const WriteResult r = WriteHackFile(before.path, LoadedFile(before.fileBytes), patched);
    EXPECT_EQ(r.cause, c.cause);
    EXPECT_TRUE(r.fileAsItWas);
    EXPECT_EQ(r.route, c.route);
    EXPECT_EQ(entries(), c.entries) << "no temporary file is left";
    for (const QString &name : c.entries)
        EXPECT_EQ(sys::ReadBytes(dir.filePath(name)), r.ok() ? patched : original) << name.toStdString();
    EXPECT_EQ(AttributesOf(path), attributes);
    EXPECT_EQ(OwnerOf(path), owner);
    EXPECT_EQ(sys::IdentityOf(path), identity);
}

std::string ReadOnly(const QString &path)
{
    return SetAttributes(path, FILE_ATTRIBUTE_READONLY) && (AttributesOf(path) & FILE_ATTRIBUTE_READONLY) != 0
               ? std::string()
               : "cannot set the read-only attribute";
}

std::string SecondName(const QString &path)
{
    const QString other = QFileInfo(path).dir().filePath("COPY.PRC");
    return CreateHardLinkW(Wide(other).c_str(), Wide(path).c_str(), nullptr) ? std::string()
                                                                             : "cannot make a hard link";
}

std::string AdministratorsOwn(const QString &path)
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                  &administrators))
        return "cannot make the administrators' SID";
    const std::unique_ptr<void, PVOID (*)(PSID)> freed(administrators, &FreeSid);
    std::wstring name = Wide(path);
    if (SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, administrators, nullptr, nullptr,
                              nullptr) != ERROR_SUCCESS)
        return "cannot give the file another owner";
    if (OwnerOf(path) != SidBytes(administrators))
        return "this system takes the owner but keeps its own (Wine does)";
    return {};
}

INSTANTIATE_TEST_SUITE_P(Windows, Kept,
                         testing::Values(KeptCase{"ReadOnlyIsWriteProtected", ReadOnly, FileCause::WriteProtected,
                                                  WriteRoute::None, QStringList{"CWDN.PRC"}},
                                         KeptCase{"HardLinkKeepsBothNames", SecondName, FileCause::None,
                                                  WriteRoute::InPlace, QStringList{"COPY.PRC", "CWDN.PRC"}},
                                         KeptCase{"AnotherOwnerIsKept", AdministratorsOwn, FileCause::None,
                                                  WriteRoute::InPlace, QStringList{"CWDN.PRC"}}),
                         RowName{});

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
    EXPECT_TRUE(r.fileAsItWas);
    EXPECT_EQ(r.route, WriteRoute::None);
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
    EXPECT_EQ(r.readCause, FileCause::InUse);
    EXPECT_FALSE(r.folderUnreadable);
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
    const fileplatform::Identity identity = sys::IdentityOf(path);
    const WriteResult r = WriteHackFile(before.path, LoadedFile(before.fileBytes), patched);
    ASSERT_TRUE(r.ok()) << WriteReason(r).toStdString();
    EXPECT_EQ(sys::ReadBytes(path), patched);
    EXPECT_EQ(r.route, WriteRoute::Replaced);
    EXPECT_NE(sys::IdentityOf(path), identity) << "a new file took the old one's place";
    EXPECT_EQ(AttributesOf(path), was);
    EXPECT_EQ(entries(), QStringList{"CWDN.PRC"}) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(Windows, Attributes,
                         testing::Values(AttributeCase{"Archive", FILE_ATTRIBUTE_ARCHIVE},
                                         AttributeCase{"NotIndexed", FILE_ATTRIBUTE_NOT_CONTENT_INDEXED},
                                         AttributeCase{"Hidden", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE},
                                         AttributeCase{"System", FILE_ATTRIBUTE_SYSTEM},
                                         AttributeCase{"All", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                                  FILE_ATTRIBUTE_ARCHIVE |
                                                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED}),
                         RowName{});

// Which way the patch goes: a new file put in place by ReplaceFileW wherever Linux would
// rename one, into the file itself where the new file could not take its place.
struct RouteCase {
    std::string name;
    // Makes the situation; skips where this system cannot make it.
    std::function<void(const QString &dir, const QString &path)> arrange;
    WriteRoute route;
    bool held = false; // by another program, sharing reading and writing, not deleting
};

class Routes : public WindowsFiles, public testing::WithParamInterface<RouteCase> {};

TEST_P(Routes, AreTaken)
{
    GetParam().arrange(dir.path(), path);
    if (IsSkipped() || HasFatalFailure())
        return;
    const fileplatform::Identity identity = sys::IdentityOf(path);
    const LoadResult before = load();
    ASSERT_EQ(before.outcome, LoadOutcome::Loaded);
    WriteResult r;
    {
        std::unique_ptr<Holder> other;
        if (GetParam().held) {
            other = std::make_unique<Holder>(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
            ASSERT_TRUE(other->held());
        }
        r = WriteHackFile(before.path, LoadedFile(before.fileBytes), patched);
    }
    ASSERT_TRUE(r.ok()) << WriteReason(r).toStdString();
    EXPECT_EQ(r.route, GetParam().route);
    EXPECT_EQ(sys::IdentityOf(path) != identity, GetParam().route == WriteRoute::Replaced);
    EXPECT_EQ(sys::ReadBytes(path), patched);
    EXPECT_EQ(entries().filter(".wardtune-"), QStringList{}) << "no temporary file is left";
    EXPECT_EQ(entries().filter(".tmp"), QStringList{}) << "no file of the system's own is left";
    SetFileAttributesW(Wide(dir.path()).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Adds one rule for everyone to those the file or folder already has, set with how.
void AddRuleForEveryone(const QString &target, DWORD permissions, ACCESS_MODE mode, SECURITY_INFORMATION how)
{
    std::wstring name = Wide(target);
    EXPLICIT_ACCESSW rule{};
    rule.grfAccessPermissions = permissions;
    rule.grfAccessMode = mode;
    rule.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    rule.Trustee.ptstrName = const_cast<wchar_t *>(L"EVERYONE");
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                                    nullptr, &descriptor),
              DWORD(ERROR_SUCCESS));
    PACL more = nullptr;
    ASSERT_EQ(SetEntriesInAclW(1, &rule, dacl, &more), DWORD(ERROR_SUCCESS));
    LocalFree(descriptor);
    const DWORD set = SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, how, nullptr, nullptr, more, nullptr);
    LocalFree(more);
    ASSERT_EQ(set, DWORD(ERROR_SUCCESS));
}

// Rules on the folder that forbid making a file in it; where they are not kept to (Wine
// checks only the Unix mode, and root passes that), the case is skipped.
void FolderWithoutNewFiles(const QString &dir, const QString &)
{
    ASSERT_NO_FATAL_FAILURE(AddRuleForEveryone(dir, FILE_ADD_FILE, DENY_ACCESS, DACL_SECURITY_INFORMATION));
    const std::wstring probe = Wide(dir + "/probe");
    const HANDLE made = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    if (made != INVALID_HANDLE_VALUE) {
        CloseHandle(made);
        DeleteFileW(probe.c_str());
        GTEST_SKIP() << "this system lets a file be made where the folder's rules forbid it (Wine does)";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Routes,
    testing::Values(RouteCase{"PlainFile", [](const QString &, const QString &) {}, WriteRoute::Replaced},
                    RouteCase{"HardLink",
                              [](const QString &d, const QString &p) {
                                  ASSERT_TRUE(CreateHardLinkW(Wide(d + "/COPY.PRC").c_str(), Wide(p).c_str(), nullptr));
                              },
                              WriteRoute::InPlace},
                    RouteCase{"FolderWithoutNewFiles", FolderWithoutNewFiles, WriteRoute::InPlace},
                    // Not replaced: Wine's ReplaceFileW would leave an empty rf*.tmp of its own behind.
                    RouteCase{"HeldWithoutSharingDelete", [](const QString &, const QString &) {}, WriteRoute::InPlace,
                              true}),
    RowName{});

// The file's access rules: what it was given itself is kept as its own, what it inherits
// from its folder stays inherited, not frozen into rules of its own.
TEST_F(WindowsFiles, AccessRulesKeepTheirInheritance)
{
    ASSERT_NO_FATAL_FAILURE(AddRuleForEveryone(path, FILE_GENERIC_READ, GRANT_ACCESS,
                                               DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION));
    const AccessRules was = RulesOf(path);
    if (was.own == 0 || was.inherited == 0)
        GTEST_SKIP() << "this system keeps no rules of a file's own beside inherited ones (Wine makes them from the "
                        "Unix mode): "
                     << was.own << " own, " << was.inherited << " inherited";

    const LoadResult before = load();
    const WriteResult r = WriteHackFile(before.path, LoadedFile(before.fileBytes), patched);
    ASSERT_TRUE(r.ok()) << WriteReason(r).toStdString();
    EXPECT_EQ(r.route, WriteRoute::Replaced);
    const AccessRules now = RulesOf(path);
    EXPECT_EQ(now.acl, was.acl);
    EXPECT_EQ(now.own, was.own);
    EXPECT_EQ(now.inherited, was.inherited) << "inherited entries made the file's own";
    EXPECT_FALSE(now.isProtected) << "cut off from the folder's rules";
}

// The creation time Explorer shows is the old file's, not the patch's.
TEST_F(WindowsFiles, CreationTimeIsKept)
{
    const FILETIME long_ago{0x12345678, 0x01c0a000}; // in 2000
    {
        const HANDLE handle =
            CreateFileW(Wide(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        SetFileTime(handle, &long_ago, nullptr, nullptr);
        CloseHandle(handle);
    }
    const ULONGLONG was = CreationTimeOf(path);
    if (was != ((ULONGLONG(long_ago.dwHighDateTime) << 32) | long_ago.dwLowDateTime))
        GTEST_SKIP() << "this system does not take a file's creation time (Wine on Linux)";

    const LoadResult before = load();
    const WriteResult r = WriteHackFile(before.path, LoadedFile(before.fileBytes), patched);
    ASSERT_TRUE(r.ok()) << WriteReason(r).toStdString();
    EXPECT_EQ(r.route, WriteRoute::Replaced);
    EXPECT_EQ(CreationTimeOf(path), was);
}

// The mark that the file came from the internet (a named stream) goes with it.
TEST_F(WindowsFiles, ZoneIdentifierIsKept)
{
    wchar_t volume[MAX_PATH] = {};
    DWORD flags = 0;
    ASSERT_TRUE(GetVolumePathNameW(Wide(path).c_str(), volume, MAX_PATH));
    ASSERT_TRUE(GetVolumeInformationW(volume, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0));
    if ((flags & FILE_NAMED_STREAMS) == 0)
        GTEST_SKIP() << "this file system keeps no named streams (Wine's makes each a file of its own)";
    const QString zone = path + ":Zone.Identifier";
    const QByteArray mark = "[ZoneTransfer]\r\nZoneId=3\r\n";
    ASSERT_TRUE(prc::WriteFixture(zone, mark));

    const LoadResult before = load();
    const WriteResult r = WriteHackFile(before.path, LoadedFile(before.fileBytes), patched);
    ASSERT_TRUE(r.ok()) << WriteReason(r).toStdString();
    EXPECT_EQ(r.route, WriteRoute::Replaced);
    EXPECT_EQ(sys::ReadBytes(path), patched);
    EXPECT_EQ(sys::ReadBytes(zone), mark);
}

} // namespace
