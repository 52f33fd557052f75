// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A patch faulted at every system call it makes inside the POSIX platform layer, which
// the faults of the layer's own calls (tst_writefaults.cpp) do not reach: one step of
// CopyMetadata refused after another was done, a write that takes only part of its bytes.
// The calls are wrapped at link time (CMake passes --wrap for each), so the program's own
// code runs unchanged. The patch is the window's, by its controller: the load, the write
// and the second read of "Patch the file as it is now". First the calls of one patch are
// recorded; then, each time in a forked child, call N fails with every error it can
// return, call N and the one after it fail both, or the child is killed right after call
// N returns. What must hold then is
// faultcheck.h's one check, with the result giving the cause the injected error means.
#include "coretest.h"
#include "faultcheck.h"
#include "fileplatform.h"
#include "systemcase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The wrapped calls: each counts itself while a fault run is armed and fails or kills
// at its turn. State of the test process alone, set before each fork.
namespace shim {

// FailTwice: the call after the target fails too, with EIO.
enum class Mode { Off, Record, Fail, FailTwice, Kill, Short };
Mode mode = Mode::Off;
int count = 0;
int target = 0;
int error = 0;
std::vector<std::string> calls;

// Whether this call must fail now; errno is then set.
bool Fails(const char *name)
{
    if (mode == Mode::Off || mode == Mode::Short)
        return false;
    ++count;
    if (mode == Mode::Record)
        calls.emplace_back(name);
    if ((mode == Mode::Fail || mode == Mode::FailTwice) && count == target) {
        errno = error;
        return true;
    }
    if (mode == Mode::FailTwice && count == target + 1) {
        errno = EIO;
        return true;
    }
    return false;
}

void Returned()
{
    if (mode == Mode::Kill && count == target)
        ::kill(::getpid(), SIGKILL);
}

template<typename Result, typename Call> Result Wrapped(const char *name, Call call)
{
    if (Fails(name))
        return Result(-1);
    const Result result = call();
    const int saved = errno;
    Returned();
    errno = saved;
    return result;
}

} // namespace shim

extern "C" {
int __real_open(const char *, int, ...);
ssize_t __real_pread(int, void *, size_t, off_t);
ssize_t __real_pwrite(int, const void *, size_t, off_t);
int __real_fsync(int);
int __real_close(int);
int __real_mkostemp(char *, int);
int __real_fchown(int, uid_t, gid_t);
int __real_fchmod(int, mode_t);
int __real_fsetxattr(int, const char *, const void *, size_t, int);
int __real_fremovexattr(int, const char *);
ssize_t __real_flistxattr(int, char *, size_t);
ssize_t __real_fgetxattr(int, const char *, void *, size_t);
int __real_fstat(int, struct stat *);
int __real_lstat(const char *, struct stat *);
int __real_stat(const char *, struct stat *);
int __real_rename(const char *, const char *);
int __real_unlink(const char *);
int __real_fcntl(int, int, ...);
int __real_ioctl(int, unsigned long, ...);

int __wrap_open(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & O_CREAT) != 0 ? mode_t(va_arg(args, int)) : 0;
    va_end(args);
    return shim::Wrapped<int>("open", [&] { return __real_open(path, flags, mode); });
}
ssize_t __wrap_pread(int fd, void *buffer, size_t count, off_t offset)
{
    return shim::Wrapped<ssize_t>("pread", [&] { return __real_pread(fd, buffer, count, offset); });
}
ssize_t __wrap_pwrite(int fd, const void *buffer, size_t count, off_t offset)
{
    // A write that takes only half its bytes; the next one, then, fails with the error given.
    if (shim::mode == shim::Mode::Short && ++shim::count >= shim::target) {
        if (shim::count == shim::target)
            return __real_pwrite(fd, buffer, count > 1 ? count / 2 : count, offset);
        if (shim::count == shim::target + 1 && shim::error != 0) {
            errno = shim::error;
            return -1;
        }
        return __real_pwrite(fd, buffer, count, offset);
    }
    return shim::Wrapped<ssize_t>("pwrite", [&] { return __real_pwrite(fd, buffer, count, offset); });
}
int __wrap_fsync(int fd)
{
    return shim::Wrapped<int>("fsync", [&] { return __real_fsync(fd); });
}
int __wrap_close(int fd)
{
    // A failed close has closed the descriptor all the same (Linux).
    if (shim::Fails("close")) {
        const int saved = errno;
        __real_close(fd);
        errno = saved;
        return -1;
    }
    const int result = __real_close(fd);
    shim::Returned();
    return result;
}
int __wrap_mkostemp(char *name, int flags)
{
    return shim::Wrapped<int>("mkostemp", [&] { return __real_mkostemp(name, flags); });
}
int __wrap_fchown(int fd, uid_t uid, gid_t gid)
{
    return shim::Wrapped<int>("fchown", [&] { return __real_fchown(fd, uid, gid); });
}
int __wrap_fchmod(int fd, mode_t mode)
{
    return shim::Wrapped<int>("fchmod", [&] { return __real_fchmod(fd, mode); });
}
int __wrap_fsetxattr(int fd, const char *name, const void *value, size_t size, int flags)
{
    return shim::Wrapped<int>("fsetxattr", [&] { return __real_fsetxattr(fd, name, value, size, flags); });
}
int __wrap_fremovexattr(int fd, const char *name)
{
    return shim::Wrapped<int>("fremovexattr", [&] { return __real_fremovexattr(fd, name); });
}
ssize_t __wrap_flistxattr(int fd, char *names, size_t size)
{
    return shim::Wrapped<ssize_t>("flistxattr", [&] { return __real_flistxattr(fd, names, size); });
}
ssize_t __wrap_fgetxattr(int fd, const char *name, void *value, size_t size)
{
    return shim::Wrapped<ssize_t>("fgetxattr", [&] { return __real_fgetxattr(fd, name, value, size); });
}
int __wrap_fstat(int fd, struct stat *st)
{
    return shim::Wrapped<int>("fstat", [&] { return __real_fstat(fd, st); });
}
int __wrap_lstat(const char *path, struct stat *st)
{
    return shim::Wrapped<int>("lstat", [&] { return __real_lstat(path, st); });
}
int __wrap_stat(const char *path, struct stat *st)
{
    return shim::Wrapped<int>("stat", [&] { return __real_stat(path, st); });
}
int __wrap_rename(const char *from, const char *to)
{
    return shim::Wrapped<int>("rename", [&] { return __real_rename(from, to); });
}
int __wrap_unlink(const char *path)
{
    return shim::Wrapped<int>("unlink", [&] { return __real_unlink(path); });
}
int __wrap_fcntl(int fd, int command, ...)
{
    va_list args;
    va_start(args, command);
    void *argument = va_arg(args, void *); // every command the program uses takes a pointer or nothing
    va_end(args);
    return shim::Wrapped<int>("fcntl", [&] { return __real_fcntl(fd, command, argument); });
}
int __wrap_ioctl(int fd, unsigned long request, ...)
{
    va_list args;
    va_start(args, request);
    void *argument = va_arg(args, void *);
    va_end(args);
    return shim::Wrapped<int>("ioctl", [&] { return __real_ioctl(fd, request, argument); });
}
}

namespace {

// The one table: each error a call can return, and the cause it gives when it stops the
// write, or the second read of "Patch the file as it is now" (any of these). No causes:
// the error never stops it (retried, or another way is taken).
struct ErrorCauses {
    int error;
    const char *code;
    std::vector<FileCause> causes;
};

const std::vector<ErrorCauses> &CauseTable()
{
    static const std::vector<ErrorCauses> table{
        {EIO, "EIO", {FileCause::DiskError}},
        {ENOSPC, "ENOSPC", {FileCause::DiskFull}},
        {EFBIG, "EFBIG", {FileCause::DiskFull}},
        {EDQUOT, "EDQUOT", {FileCause::QuotaExceeded}},
        {EACCES, "EACCES", {FileCause::NoRight}},
        // Opening a file for writing fails so only when it is marked unchangeable.
        {EPERM, "EPERM", {FileCause::NoRight, FileCause::WriteProtected}},
        {EROFS, "EROFS", {FileCause::ReadOnlyDisk}},
        {EAGAIN, "EAGAIN", {FileCause::InUse}},
        {ELOOP, "ELOOP", {FileCause::LinkLoop}},
        // The rename over a file bind-mounted into place, or onto another mount: in place.
        {EBUSY, "EBUSY", {}},
        {EXDEV, "EXDEV", {}},
        {ENOLCK, "ENOLCK", {}},
        {ENOTTY, "ENOTTY", {}},
        {EINTR, "EINTR", {}},
    };
    return table;
}

// The errors each call can return, as far as they apply to a file on a local disk.
const std::map<std::string, std::vector<int>> &ErrorsOf()
{
    static const std::map<std::string, std::vector<int>> errors{
        {"open", {EIO, EACCES, EPERM, EROFS, EAGAIN, ELOOP, EINTR, EDQUOT}},
        {"pread", {EIO, EINTR}},
        {"pwrite", {EIO, ENOSPC, EDQUOT, EFBIG, EINTR}},
        {"fsync", {EIO, ENOSPC, EDQUOT, EINTR}},
        {"close", {EIO, ENOSPC, EDQUOT, EINTR}},
        {"mkostemp", {EACCES, EPERM, EROFS, ENOSPC, EDQUOT, EIO}},
        {"fchown", {EPERM, EROFS, EIO}},
        {"fchmod", {EPERM, EROFS, EIO}},
        {"fsetxattr", {EPERM, ENOSPC, EDQUOT, EIO}},
        {"fremovexattr", {EPERM, EIO}},
        {"flistxattr", {EIO}},
        {"fgetxattr", {EIO}},
        {"fstat", {EIO}},
        {"lstat", {EIO, ELOOP, EACCES}},
        {"stat", {EIO, ELOOP, EACCES}},
        {"rename", {EBUSY, EXDEV, EPERM, EACCES, EROFS, ENOSPC, EDQUOT, EIO, EINTR}},
        {"unlink", {EBUSY, EPERM, EACCES, EROFS, EIO, EINTR}},
        {"fcntl", {EAGAIN, EACCES, EINTR, ENOLCK}},
        {"ioctl", {ENOTTY, EIO}},
    };
    return errors;
}

const ErrorCauses &CausesFor(int error)
{
    for (const ErrorCauses &row : CauseTable()) {
        if (row.error == error)
            return row;
    }
    static const ErrorCauses none{0, "nothing", {}};
    return none;
}

class Faults : public FaultScene {
protected:
    // The patch as the window makes it, the calls as armed; another program's change after
    // the load is made unarmed.
    [[nodiscard]] Outcome Patch() const
    {
        const QString file = QDir(dir.path()).filePath("CWDN.PRC");
        return PatchAsTheWindowDoes(dir.path(), GetParam().path, fileplatform::Calls{}, [&] {
            const shim::Mode armed = std::exchange(shim::mode, shim::Mode::Off);
            const bool made = TheirChange(file, b.theirs);
            shim::mode = armed;
            return made;
        });
    }

    // In a forked child with the calls armed as given: how the patch ended.
    [[nodiscard]] Outcome RunChild(shim::Mode mode, int target, int error) const
    {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return {};
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe[0]);
            shim::mode = mode;
            shim::count = 0;
            shim::target = target;
            shim::error = error;
            const Outcome o = Patch();
            shim::mode = shim::Mode::Off;
            const char answer[] = {char(o.finished), char(o.end), char(o.cause), char(o.asItWas), char(o.route)};
            ::_exit(::write(pipe[1], answer, sizeof answer) == ssize_t(sizeof answer) ? 0 : 3);
        }
        ::close(pipe[1]);
        QByteArray answer;
        char buffer[1024];
        for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
            answer.append(buffer, got);
        ::close(pipe[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        Outcome outcome;
        outcome.finished = answer.size() == 5 && answer[0] != 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (outcome.finished) {
            outcome.end = PatchEnd(answer[1]);
            outcome.cause = FileCause(answer[2]);
            outcome.asItWas = answer[3] != 0;
            outcome.route = WriteRoute(answer[4]);
        }
        return outcome;
    }
};

TEST_P(Faults, EveryCallFailedAndKilledInTurn)
{
    const auto started = std::chrono::steady_clock::now();
    Begin();

    shim::calls.clear();
    shim::count = 0;
    shim::mode = shim::Mode::Record;
    const Outcome clean = Patch();
    shim::mode = shim::Mode::Off;
    const std::vector<std::string> calls = shim::calls;
    ASSERT_TRUE(clean.written()) << "cause " << int(clean.cause);
    Check(clean, "without a fault");
    ASSERT_FALSE(calls.empty());

    int cases = 0;
    std::set<std::string> surfaced;
    for (int n = 1; n <= int(calls.size()); ++n) {
        const std::string &call = calls[std::size_t(n - 1)];
        for (const int error : ErrorsOf().at(call)) {
            const ErrorCauses &row = CausesFor(error);
            const std::string what = "call " + std::to_string(n) + " (" + call + ") fails with " + row.code;
            Arrange();
            const Outcome o = RunChild(shim::Mode::Fail, n, error);
            ASSERT_TRUE(o.finished) << what << ": the child did not finish";
            if (o.cause != FileCause::None) {
                const bool named = std::find(row.causes.begin(), row.causes.end(), o.cause) != row.causes.end();
                EXPECT_TRUE(named) << what << ": the cause is " << int(o.cause);
                surfaced.insert(row.code);
            }
            // A rename refused (a sticky folder, a file mounted into place) leaves the write in place.
            if (call == "rename" && (error == EPERM || error == EACCES)) {
                EXPECT_TRUE(o.written()) << what << ": not written in place";
            }
            if (call != "unlink") {
                EXPECT_EQ(Temporaries(), QStringList{}) << what << ": left by the write itself";
            }
            Check(o, what);
            ++cases;
        }
        // Two steps: what the failure leads to (an undo, another way, a reopen after a failed
        // close) fails as well.
        {
            const std::string what = "call " + std::to_string(n) + " (" + call + ") and the next fail with EIO";
            Arrange();
            const Outcome o = RunChild(shim::Mode::FailTwice, n, EIO);
            ASSERT_TRUE(o.finished) << what << ": the child did not finish";
            EXPECT_TRUE(o.cause == FileCause::None || o.cause == FileCause::DiskError)
                << what << ": the cause is " << int(o.cause);
            Check(o, what);
            ++cases;
        }
        Arrange();
        const std::string what = "killed after call " + std::to_string(n) + " (" + call + ")";
        bool written = false; // into the file, its mode not yet given back
        for (int i = 0; i < n; ++i)
            written = calls[std::size_t(i)] == "pwrite" || (written && calls[std::size_t(i)] != "fchmod");
        Check(RunChild(shim::Mode::Kill, n, 0), what, n % 2 == 0, written);
        ++cases;
        if (call == "pwrite") {
            // Counted by pwrite alone: the how-manieth write this one is.
            const int write = int(std::count(calls.begin(), calls.begin() + n, std::string("pwrite")));
            for (const int error : {0, ENOSPC, EIO}) {
                const std::string shortWhat =
                    "write " + std::to_string(write) + " takes half its bytes, then " + CausesFor(error).code;
                Arrange();
                const Outcome o = RunChild(shim::Mode::Short, write, error);
                ASSERT_TRUE(o.finished) << shortWhat << ": the child did not finish";
                if (error == 0) {
                    EXPECT_TRUE(o.written()) << shortWhat;
                }
                Check(o, shortWhat);
                ++cases;
            }
        }
        if (HasFatalFailure())
            return;
    }
    ReportRun(GetParam().name, calls, cases, started, "errors", surfaced);
}

INSTANTIATE_TEST_SUITE_P(Write, Faults,
                         testing::Values(PathCase{"ByRename", Path::ByRename}, PathCase{"InPlace", Path::InPlace},
                                         PathCase{"ThroughLink", Path::ThroughLink},
                                         PathCase{"AsItIsNow", Path::AsItIsNow}),
                         RowName{});

} // namespace
