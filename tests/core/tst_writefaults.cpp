// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A patch faulted at every call of the platform seam, on every system alike. The writer
// takes its steps as a value; the harness hands it the real ones, wrapped. First the calls
// of one patch are recorded; then call N fails with every cause it can give, and
// separately the program is stopped right after call N returns (a forked child on POSIX;
// on Windows this test program run again, told which call to stop after). Whatever
// happens, the file must be wholly the old bytes or wholly the new ones through all its
// names, keep what it has besides them, be "written" only with the new bytes on the disk,
// with the result naming the cause, and leave no temporary file once the next start-up
// has run. Faults inside one call (a short write) are tst_libcfaults.cpp's, on Linux.
#include "coretest.h"
#include "doubles.h"
#include "faultcheck.h"
#include "filewrite.h"
#include "hackcontroller.h"
#include "loader.h"
#include "systemcase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <aclapi.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace fp = fileplatform;

namespace {

enum class Mode { Record, Fail, Stop };

// What one patch's seam does: counts its calls, records them, fails call `target` with
// `error`, or stops the program right after it.
struct Script {
    explicit Script(Mode mode = Mode::Record, int target = 0, fp::Status error = {})
        : mode(mode), target(target), error(error)
    {}
    Mode mode;
    int target;
    fp::Status error;
    int count = 0;
    std::vector<std::string> calls;
};

[[noreturn]] void StopNow()
{
#ifdef _WIN32
    TerminateProcess(GetCurrentProcess(), 99);
#endif
    std::_Exit(99);
}

// One step of the seam, wrapped: a failed close has closed the file all the same, as the
// systems do; every other failed call did nothing.
template<typename Result, typename... Args>
std::function<Result(Args...)> Wrapped(const char *name, std::function<Result(Args...)> real, Script &script)
{
    return [name, real, &script](Args... args) -> Result {
        const int n = ++script.count;
        if (script.mode == Mode::Record)
            script.calls.emplace_back(name);
        if constexpr (std::is_same_v<Result, fp::Status>) {
            if (script.mode == Mode::Fail && n == script.target) {
                if (std::strcmp(name, "close") == 0)
                    (void)real(args...);
                return script.error;
            }
        }
        if constexpr (std::is_void_v<Result>) {
            real(args...);
            if (script.mode == Mode::Stop && n == script.target)
                StopNow();
        } else {
            Result result = real(args...);
            if (script.mode == Mode::Stop && n == script.target)
                StopNow();
            return result;
        }
    };
}

WriteSteps Faulted(Script &script)
{
    const WriteSteps real = RealWriteSteps();
    WriteSteps steps = real;
    steps.openForRead = Wrapped("openForRead", real.openForRead, script);
    steps.openForReadWrite = Wrapped("openForReadWrite", real.openForReadWrite, script);
    steps.factsOf = Wrapped("factsOf", real.factsOf, script);
    steps.factsOfName = Wrapped("factsOfName", real.factsOfName, script);
    steps.readAt = Wrapped("readAt", real.readAt, script);
    steps.writeAt = Wrapped("writeAt", real.writeAt, script);
    steps.flush = Wrapped("flush", real.flush, script);
    steps.close = Wrapped("close", real.close, script);
    steps.lock = Wrapped("lock", real.lock, script);
    steps.makeTemporaryBeside = Wrapped("makeTemporaryBeside", real.makeTemporaryBeside, script);
    steps.removeStaleTemporaries = Wrapped("removeStaleTemporaries", real.removeStaleTemporaries, script);
    steps.folderKeepsNames = Wrapped("folderKeepsNames", real.folderKeepsNames, script);
    steps.copyMetadata = Wrapped("copyMetadata", real.copyMetadata, script);
    steps.giveBack = Wrapped("giveBack", real.giveBack, script);
    steps.replace = Wrapped("replace", real.replace, script);
    steps.remove = Wrapped("remove", real.remove, script);
    return steps;
}

using fp::Cause;

// The causes each call can give for a file on a local disk. The rest (the stale sweep, the
// folder's mode) give none: they are only stopped after.
const std::map<std::string, std::vector<Cause>> &CausesOf()
{
    static const std::map<std::string, std::vector<Cause>> causes{
        {"openForRead", {Cause::NotFound, Cause::AccessDenied, Cause::InUse, Cause::Io}},
        {"openForReadWrite",
         {Cause::NotFound, Cause::AccessDenied, Cause::ReadOnlyDisk, Cause::WriteProtected, Cause::OperationRefused,
          Cause::InUse, Cause::LinkLoop, Cause::NotRegular, Cause::QuotaExceeded, Cause::Io}},
        {"factsOf", {Cause::Io}},
        {"factsOfName", {Cause::NotFound, Cause::AccessDenied, Cause::LinkLoop, Cause::Io}},
        {"readAt", {Cause::InUse, Cause::Io}},
        {"writeAt", {Cause::DiskFull, Cause::QuotaExceeded, Cause::InUse, Cause::Io}},
        {"flush", {Cause::DiskFull, Cause::QuotaExceeded, Cause::Io}},
        {"close", {Cause::DiskFull, Cause::QuotaExceeded, Cause::Io}},
        {"lock", {Cause::InUse, Cause::AccessDenied, Cause::Io}},
        {"makeTemporaryBeside",
         {Cause::AccessDenied, Cause::OperationRefused, Cause::ReadOnlyDisk, Cause::DiskFull, Cause::QuotaExceeded,
          Cause::Io}},
        {"copyMetadata",
         {Cause::OperationRefused, Cause::AccessDenied, Cause::DiskFull, Cause::QuotaExceeded, Cause::Io}},
        {"giveBack", {Cause::OperationRefused, Cause::Io}},
        {"replace",
         {Cause::AccessDenied, Cause::OperationRefused, Cause::Busy, Cause::CrossDevice, Cause::NotFound,
          Cause::ReadOnlyDisk, Cause::DiskFull, Cause::QuotaExceeded, Cause::Io}},
        {"remove", {Cause::AccessDenied, Cause::OperationRefused, Cause::Busy, Cause::ReadOnlyDisk, Cause::Io}},
        {"removeStaleTemporaries", {}},
        {"folderKeepsNames", {}},
    };
    return causes;
}

// What the result must say when the injected cause stops the write.
FileCause Told(Cause cause)
{
    static const std::map<Cause, FileCause> told{
        {Cause::NotFound, FileCause::Removed},
        {Cause::AccessDenied, FileCause::NoRight},
        {Cause::OperationRefused, FileCause::NoRight},
        {Cause::ReadOnlyDisk, FileCause::ReadOnlyDisk},
        {Cause::WriteProtected, FileCause::WriteProtected},
        {Cause::DiskFull, FileCause::DiskFull},
        {Cause::QuotaExceeded, FileCause::QuotaExceeded},
        {Cause::NotRegular, FileCause::NotAFile},
        {Cause::InUse, FileCause::InUse},
        {Cause::LinkLoop, FileCause::LinkLoop},
        {Cause::Busy, FileCause::DiskError},
        {Cause::CrossDevice, FileCause::DiskError},
        {Cause::Io, FileCause::DiskError},
    };
    return told.at(cause);
}

const char *NameOf(Cause cause)
{
    static const std::map<Cause, const char *> names{
        {Cause::NotFound, "NotFound"},
        {Cause::AccessDenied, "AccessDenied"},
        {Cause::OperationRefused, "OperationRefused"},
        {Cause::ReadOnlyDisk, "ReadOnlyDisk"},
        {Cause::WriteProtected, "WriteProtected"},
        {Cause::DiskFull, "DiskFull"},
        {Cause::QuotaExceeded, "QuotaExceeded"},
        {Cause::NotRegular, "NotRegular"},
        {Cause::InUse, "InUse"},
        {Cause::LinkLoop, "LinkLoop"},
        {Cause::Busy, "Busy"},
        {Cause::CrossDevice, "CrossDevice"},
        {Cause::Io, "Io"},
    };
    return names.at(cause);
}

const std::vector<PathCase> &PathCases()
{
    static const std::vector<PathCase> cases{{"ByRename", Path::ByRename},
                                             {"InPlace", Path::InPlace},
#ifndef _WIN32
                                             // A symbolic link needs a privilege on Windows.
                                             {"ThroughLink", Path::ThroughLink},
#endif
                                             {"AsItIsNow", Path::AsItIsNow}};
    return cases;
}

// The symbol moved to row 40, as the user does before the patch.
constexpr qint16 movedTo = 40;
prc::HackValues Moved()
{
    prc::HackValues values;
    values.screenOffset = movedTo * 20;
    return values;
}

// The bytes of one scene: the file as loaded, as patched, and as another program changed
// it (a byte of its header, which no setting lies in).
struct Bytes {
    Bytes()
    {
        theirs[100] = char(theirs[100] ^ 0x55);
        theirsPatched[100] = theirs[100];
    }
    const QByteArray original = prc::MakeVersion3Hack().bytes;
    const QByteArray patched = prc::MakeVersion3Hack(Moved()).bytes;
    QByteArray theirs = original;
    QByteArray theirsPatched = patched;
};

struct Outcome {
    bool finished = false; // else stopped
    FileCause cause = FileCause::DiskError;
    bool asItWas = true;
    WriteRoute route = WriteRoute::None;
};

// Another program's change after the load, one that keeps the file's mode: an ordinary
// user's write has cleared its set-ID bits, which it sets again.
bool TheirChange(const QString &file, const QByteArray &bytes)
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

// The patch as the window makes it, by the window's controller with the write's `steps`:
// the file loaded, the symbol moved, patched. For "Patch the file as it is now" another
// program changes the file after the load, so the first write is refused for the change
// on disk; the controller asks, reads the file again and patches it as it is.
Outcome Patch(const QString &folder, Path path, const WriteSteps &steps)
{
    const Bytes b;
    const QString file = QDir(folder).filePath("CWDN.PRC");
    ScriptedDialogs<> user;
    user.thenYes = true; // "Patch the file as it is now"
    HackController controller(user, steps, FileMemory{});
    (void)controller.read({NativePathOf(folder), NativePathOf(file)});
    if (path == Path::AsItIsNow && !TheirChange(file, b.theirs))
        return {};
    controller.settings().symY = movedTo;
    const WriteResult r = controller.patch().write;
    return {true, r.cause, r.fileAsItWas, r.route};
}

// The patch of `folder`, stopped right after call `target` of the seam, in a process of
// its own. Whether it finished all the same.
bool PatchStopped(const QString &folder, Path path, int target)
{
#ifdef _WIN32
    wchar_t self[MAX_PATH * 4];
    if (GetModuleFileNameW(nullptr, self, DWORD(std::size(self))) == 0)
        return true;
    std::wstring command = L"\"" + std::wstring(self) + L"\" --stop-after " + std::to_wstring(target) + L" " +
                           std::to_wstring(int(path)) + L" \"" + QDir::toNativeSeparators(folder).toStdWString() +
                           L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child))
        return true;
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
    return code != 99;
#else
    const pid_t child = ::fork();
    if (child == 0) {
        Script script(Mode::Stop, target);
        (void)Patch(folder, path, Faulted(script));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 99);
#endif
}

class Faults : public testing::TestWithParam<PathCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        real = dir.filePath(GetParam().path == Path::ThroughLink ? "real.prc" : "CWDN.PRC");
        path = dir.filePath("CWDN.PRC");
    }

    // The file as a patch finds it, with all it can have besides its bytes, and with its
    // second name or its link as the path needs.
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
        // Another owner and group (an ordinary user's run: their own), and set-ID bits, which
        // the system clears at a write by anyone but root.
        if (sys::IsRoot()) {
            ASSERT_EQ(::chown(file.constData(), sys::user, sys::group), 0);
        }
        ASSERT_EQ(::chmod(file.constData(), 06750), 0);
        (void)::setxattr(file.constData(), "user.origin", "handheld", 8, 0);
        if (GetParam().path == Path::InPlace) {
            ASSERT_EQ(::link(file.constData(), QFile::encodeName(dir.filePath("COPY.PRC")).constData()), 0);
        }
        if (GetParam().path == Path::ThroughLink) {
            ASSERT_TRUE(QFile::link("real.prc", path));
        }
#endif
    }

    [[nodiscard]] QStringList Temporaries() const
    {
        return TemporariesIn(dir.path());
    }

    // What must hold after any fault: one whole version in every name, all kept, and no
    // temporary file once a start-up has run; then the next patch goes through. Stopped
    // right after a write into the file itself, before its mode is given back, an ordinary
    // user's file has lost its set-ID bits: the system clears them at the write, and only
    // root's write keeps them.
    void Check(const Outcome &o, const std::string &what, [[maybe_unused]] bool stoppedAfterWrite = false)
    {
        SCOPED_TRACE(what);
        const bool asItIsNow = GetParam().path == Path::AsItIsNow;
        const QByteArray before = asItIsNow ? b.theirs : b.original;
        const QByteArray after = asItIsNow ? b.theirsPatched : b.patched;
        const QByteArray now = sys::ReadBytes(path);
        EXPECT_TRUE(now == before || now == after) << "neither the old bytes nor the new ones";
        if (o.finished && o.cause == FileCause::None) {
            EXPECT_EQ(now, after) << "written without the new bytes on the disk";
        }
        if (o.finished && o.cause != FileCause::None && o.asItWas) {
            EXPECT_EQ(now, before) << "said to be left as it was";
        }
        ExpectNamesAgree(GetParam().path, dir.path(), path, real, now);
        Kept want = kept;
#ifndef _WIN32
        const bool inPlace = GetParam().path == Path::InPlace || GetParam().path == Path::ThroughLink;
        if (stoppedAfterWrite && inPlace && !sys::IsRoot())
            want.mode &= ~mode_t(S_ISUID | S_ISGID);
#endif
        EXPECT_EQ(KeptOf(real), want) << "what the file has besides its bytes";

        RemoveStaleTemporaries(NativePathOf(path)); // what the window's start-up does
        EXPECT_EQ(Temporaries(), QStringList{}) << "left after the start-up";
        const QByteArray next = now == after ? before : after;
        const WriteResult again = WriteHackFile(NativePathOf(path), LoadedFile(now), next);
        EXPECT_TRUE(again.ok()) << "the next patch: status " << int(again.cause);
        EXPECT_EQ(sys::ReadBytes(path), next);
        EXPECT_EQ(Temporaries(), QStringList{}) << "left after the next patch";
    }

    QTemporaryDir dir;
    QString path; // the name the patch is given
    QString real; // the file behind it
    const Bytes b;
    Kept kept;
};

TEST_P(Faults, EveryCallFailedAndStoppedInTurn)
{
    const auto started = std::chrono::steady_clock::now();
    const Path route = GetParam().path;
    Arrange();
    kept = KeptOf(real);

    Script record;
    const Outcome clean = Patch(dir.path(), route, Faulted(record));
    const std::vector<std::string> calls = record.calls;
    ASSERT_EQ(clean.cause, FileCause::None);
    EXPECT_EQ(clean.route,
              route == Path::InPlace || route == Path::ThroughLink ? WriteRoute::InPlace : WriteRoute::Replaced);
    ASSERT_FALSE(calls.empty());
    Check(clean, "without a fault");

    int cases = 0;
    std::set<std::string> surfaced;
    for (int n = 1; n <= int(calls.size()); ++n) {
        const std::string &call = calls[std::size_t(n - 1)];
        for (const Cause cause : CausesOf().at(call)) {
            const std::string what = "call " + std::to_string(n) + " (" + call + ") fails with " + NameOf(cause);
            Arrange();
            Script script(Mode::Fail, n, {cause, 0});
            const Outcome o = Patch(dir.path(), route, Faulted(script));
            if (o.cause != FileCause::None) {
                // A change on disk that "Patch the file as it is now" read again as gone.
                const bool reread = route == Path::AsItIsNow && o.cause == FileCause::Changed;
                EXPECT_TRUE(o.cause == Told(cause) || reread) << what << ": the result says " << int(o.cause);
                surfaced.insert(NameOf(cause));
            }
            // A replace refused (a sticky folder, a file held without leave to rename it)
            // leaves the write in place.
            if (call == "replace" && (cause == Cause::AccessDenied || cause == Cause::OperationRefused)) {
                EXPECT_EQ(o.cause, FileCause::None) << what << ": not written in place";
                EXPECT_EQ(o.route, WriteRoute::InPlace) << what;
            }
            // A folder where no file can be made: the patch goes into the file itself.
            if (call == "makeTemporaryBeside" && cause == Cause::AccessDenied) {
                EXPECT_EQ(o.cause, FileCause::None) << what << ": not written in place";
                EXPECT_EQ(o.route, WriteRoute::InPlace) << what;
            }
            if (call != "remove") {
                EXPECT_EQ(Temporaries(), QStringList{}) << what << ": left by the write itself";
            }
            Check(o, what);
            ++cases;
        }
        Arrange();
        const std::string what = "stopped after call " + std::to_string(n) + " (" + call + ")";
        const bool finished = PatchStopped(dir.path(), route, n);
        EXPECT_FALSE(finished) << what << ": the program was not stopped";
        Check(Outcome{finished}, what, call == "writeAt");
        ++cases;
        if (HasFatalFailure())
            return;
    }
    ReportRun(GetParam().name, calls, cases, started, "causes", surfaced);
}

INSTANTIATE_TEST_SUITE_P(Write, Faults, testing::ValuesIn(PathCases()), RowName{});

} // namespace

// Run again by the harness as `--stop-after N PATH FOLDER`: the patch of FOLDER, stopped
// right after call N of the seam. Otherwise the tests.
int main(int argc, char **argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--stop-after") == 0) {
        Script script(Mode::Stop, std::atoi(argv[2]));
        (void)Patch(QString::fromLocal8Bit(argv[4]), Path(std::atoi(argv[3])), Faulted(script));
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
