// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A patch faulted at every call of the platform seam, on every system alike: the load's,
// the write's, and the second read of "Patch the file as it is now". The controller takes
// the seam's table as a value; the harness hands it the real calls, wrapped. First the
// calls of one patch are recorded; then call N fails with every cause it can give, call N
// and the next one that can fail fail both (a failed close whose reopen fails too), and
// separately the program is stopped right after call N returns (a forked child on POSIX;
// on Windows this test program run again, told which call to stop after). What must hold
// then is faultcheck.h's one check, with the result naming the cause. Faults inside one
// call (a short write) are tst_libcfaults.cpp's, on Linux.
#include "coretest.h"
#include "doubles.h"
#include "faultcheck.h"
#include "fileplatform.h"
#include "filewrite.h"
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
// `error` (and, `andTheNext`, the next call after it that can fail), or stops the program
// right after it.
struct Script {
    explicit Script(Mode mode = Mode::Record, int target = 0, fp::Status error = {}, bool andTheNext = false)
        : mode(mode), target(target), error(error), andTheNext(andTheNext)
    {}
    Mode mode;
    int target;
    fp::Status error;
    bool andTheNext;
    int count = 0;
    bool nextFailed = false;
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
            const bool next = script.andTheNext && n > script.target && !script.nextFailed;
            if (script.mode == Mode::Fail && (n == script.target || next)) {
                script.nextFailed = script.nextFailed || next;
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

fp::Calls Faulted(Script &script)
{
    const fp::Calls real;
    fp::Calls steps = real;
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
    steps.listFolder = Wrapped("listFolder", real.listFolder, script);
    steps.isHidden = Wrapped("isHidden", real.isHidden, script);
    steps.nameOnDisk = Wrapped("nameOnDisk", real.nameOnDisk, script);
    return steps;
}

using fp::Cause;

// The causes each call can give for a file on a local disk. The rest (the stale sweep, the
// folder's mode, the looks at a name) give none: they are only stopped after.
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
        {"listFolder", {Cause::NotFound, Cause::AccessDenied, Cause::Io}},
        {"removeStaleTemporaries", {}},
        {"folderKeepsNames", {}},
        {"isHidden", {}},
        {"nameOnDisk", {}},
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

// The patch with the seam's calls `calls`, as faultcheck.h makes it; another program's
// change made through the system itself.
Outcome Patch(const QString &folder, Path path, const fp::Calls &calls)
{
    const SceneBytes b;
    const QString file = QDir(folder).filePath("CWDN.PRC");
    return PatchAsTheWindowDoes(folder, path, calls, [&] { return TheirChange(file, b.theirs); });
}

// The patch of `folder`, stopped right after call `target` of the seam, in a process of
// its own: whether it finished all the same, and how the process ended (said when a test
// fails, since a process that never got to the patch ends otherwise than one that
// finished it).
struct StoppedRun {
    bool finished;
    std::string ended;
};

StoppedRun PatchStopped(const QString &folder, Path path, int target)
{
#ifdef _WIN32
    wchar_t self[MAX_PATH * 4];
    if (GetModuleFileNameW(nullptr, self, DWORD(std::size(self))) == 0)
        return {true, "no path of the test program: error " + std::to_string(GetLastError())};
    std::wstring command = L"\"" + std::wstring(self) + L"\" --stop-after " + std::to_wstring(target) + L" " +
                           std::to_wstring(int(path)) + L" \"" + QDir::toNativeSeparators(folder).toStdWString() +
                           L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child))
        return {true, "not started: error " + std::to_string(GetLastError())};
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, &code);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
    return {code != 99, "exit code " + std::to_string(code)};
#else
    const pid_t child = ::fork();
    if (child == 0) {
        Script script(Mode::Stop, target);
        (void)Patch(folder, path, Faulted(script));
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string ended = WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                                : "signal " + std::to_string(WTERMSIG(status));
    return {!(WIFEXITED(status) && WEXITSTATUS(status) == 99), ended};
#endif
}

class Faults : public FaultScene {};

TEST_P(Faults, EveryCallFailedAndStoppedInTurn)
{
    const auto started = std::chrono::steady_clock::now();
    const Path route = GetParam().path;
    Begin();

    Script record;
    const Outcome clean = Patch(dir.path(), route, Faulted(record));
    const std::vector<std::string> calls = record.calls;
    ASSERT_TRUE(clean.written()) << "cause " << int(clean.cause);
    EXPECT_EQ(clean.route, InPlace() ? WriteRoute::InPlace : WriteRoute::Replaced);
    ASSERT_FALSE(calls.empty());
    Check(clean, "without a fault");

    int cases = 0;
    std::set<std::string> surfaced;
    const auto failed = [&](const std::string &what, const Outcome &o, Cause cause) {
        ASSERT_TRUE(o.finished) << what << ": the scene could not be made";
        if (o.cause != FileCause::None) {
            EXPECT_EQ(o.cause, Told(cause)) << what << ": the result says " << int(o.cause);
            surfaced.insert(NameOf(cause));
        }
        Check(o, what);
        ++cases;
    };
    for (int n = 1; n <= int(calls.size()); ++n) {
        const std::string &call = calls[std::size_t(n - 1)];
        for (const Cause cause : CausesOf().at(call)) {
            const std::string what = "call " + std::to_string(n) + " (" + call + ") fails with " + NameOf(cause);
            Arrange();
            Script script(Mode::Fail, n, {cause, 0});
            const Outcome o = Patch(dir.path(), route, Faulted(script));
            // A replace refused (a sticky folder, a file held without leave to rename it)
            // leaves the write in place.
            if (call == "replace" && (cause == Cause::AccessDenied || cause == Cause::OperationRefused)) {
                EXPECT_TRUE(o.written()) << what << ": not written in place";
                EXPECT_EQ(o.route, WriteRoute::InPlace) << what;
            }
            // A folder where no file can be made: the patch goes into the file itself.
            if (call == "makeTemporaryBeside" && cause == Cause::AccessDenied) {
                EXPECT_TRUE(o.written()) << what << ": not written in place";
                EXPECT_EQ(o.route, WriteRoute::InPlace) << what;
            }
            if (call != "remove") {
                EXPECT_EQ(Temporaries(), QStringList{}) << what << ": left by the write itself";
            }
            failed(what, o, cause);
        }
        // Two steps: what a failure leads to (an undo, another way, a reopen after a failed
        // close) fails as well.
        if (!CausesOf().at(call).empty()) {
            const std::string what = "call " + std::to_string(n) + " (" + call + ") and the next fail with Io";
            Arrange();
            Script script(Mode::Fail, n, {Cause::Io, 0}, true);
            failed(what, Patch(dir.path(), route, Faulted(script)), Cause::Io);
        }
        Arrange();
        const std::string what = "stopped after call " + std::to_string(n) + " (" + call + ")";
        const StoppedRun run = PatchStopped(dir.path(), route, n);
        EXPECT_FALSE(run.finished) << what << ": the program was not stopped (it ended with " << run.ended << ")";
        Check(Outcome{run.finished}, what, true, call == "writeAt");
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
