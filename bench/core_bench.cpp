// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the core costs against the file system it stands on. Every step of a run is
// measured beside a baseline in this same binary (a plain open, read and close of the
// same file; a plain write), and the ratios are printed at the end, so each figure is
// taken on one machine in one run.
//
//   core_bench [--benchmark_repetitions=N] [any other Google Benchmark flag]
#include "encoder.h"
#include "filewrite.h"
#include "hackformat.h"
#include "loader.h"
#include "patchsettings.h"
#include "prcbuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int fileSize = 5000; // the largest hack file the program takes
// The other files of a folder the hack file shares with many: the lookup's time and
// memory are measured in both, and the time against a bare listing of the crowded one.
constexpr int fewFiles = 1000;
constexpr int crowdedFiles = 100000;

// Folders holding a 5000-byte hack file each, and what the core makes of them. The file
// is looked for under four names in turn; CWDN_REG.PRC, the first, is found by one look,
// while CWDN.PRC, the second, needs the folder listed to rule out CWDN_REG.PRC in any case.
struct Bench {
    QTemporaryDir firstNameDir; // CWDN_REG.PRC, version 3.x
    QTemporaryDir v3Dir;        // CWDN.PRC, version 3.x
    QTemporaryDir v1Dir;        // CWDN.PRC, version 1.x
    QTemporaryDir writeDir;
    QTemporaryDir fewDir;     // CWDN.PRC, version 3.x, among fewFiles other files
    QTemporaryDir crowdedDir; // CWDN.PRC, version 3.x, among crowdedFiles other files
    QString v3Path;
    QString writePath;
    PatchSettings start;
    LoadResult v3;
    LoadResult v1;
    PatchSettings edited; // the 3.x file's settings with every value changed
    QByteArray patched;   // the 3.x file with `edited` in it
};

[[nodiscard]] prc::HackFile LargeHack(bool version3)
{
    prc::HackShape shape;
    shape.warningBlock = version3;
    shape.infoTexts = version3;
    shape.fileSize = fileSize;
    prc::HackValues values;
    values.screenOffset = 2 * 20 + 136 / 8;
    return prc::MakeHack(values, shape);
}

// Empty files of the names a download or photo folder holds, some of them as long as a
// candidate name and one in a hundred with letters outside ASCII, so that every way a
// name can be compared is taken.
[[nodiscard]] bool FillFolder(const QString &dir, int count)
{
    const std::string root = QFile::encodeName(dir).toStdString() + '/';
    char name[64];
    for (int i = 0; i < count; ++i) {
        if (i % 100 == 0)
            std::snprintf(name, sizeof name, "caf\xC3\xA9 %d.txt", i);
        else if (i % 3 == 0)
            std::snprintf(name, sizeof name, "%07d.PRC", i);
        else if (i % 3 == 1)
            std::snprintf(name, sizeof name, "DSC%05d.JPG", i);
        else
            std::snprintf(name, sizeof name, "notes of day %d.txt", i);
        const int fd = ::open((root + name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 || ::close(fd) != 0)
            return false;
    }
    return true;
}

[[nodiscard]] bool Prepare(Bench &b)
{
    for (const QTemporaryDir *dir : {&b.firstNameDir, &b.v3Dir, &b.v1Dir, &b.writeDir, &b.fewDir, &b.crowdedDir}) {
        if (!dir->isValid())
            return false;
    }
    const auto in = [](const QTemporaryDir &dir, const char *name) { return QDir(dir.path()).filePath(name); };
    b.v3Path = in(b.v3Dir, "CWDN.PRC");
    b.writePath = in(b.writeDir, "CWDN.PRC");
    const QByteArray v3Bytes = LargeHack(true).bytes;
    const QByteArray v1Bytes = LargeHack(false).bytes;
    if (v3Bytes.size() != fileSize || v1Bytes.size() != fileSize ||
        !prc::WriteFixture(in(b.firstNameDir, "CWDN_REG.PRC"), v3Bytes) || !prc::WriteFixture(b.v3Path, v3Bytes) ||
        !prc::WriteFixture(in(b.v1Dir, "CWDN.PRC"), v1Bytes) || !prc::WriteFixture(b.writePath, v3Bytes) ||
        !FillFolder(b.fewDir.path(), fewFiles) || !prc::WriteFixture(in(b.fewDir, "CWDN.PRC"), v3Bytes) ||
        !FillFolder(b.crowdedDir.path(), crowdedFiles) || !prc::WriteFixture(in(b.crowdedDir, "CWDN.PRC"), v3Bytes))
        return false;

    ApplyPreset(b.start, 0);
    b.v3 = LoadHackFile(HackLocation::InFolder(b.v3Dir.path()), b.start);
    b.v1 = LoadHackFile(HackLocation::InFolder(b.v1Dir.path()), b.start);
    if (b.v3.scan.kind != HackKind::Version3x || b.v1.scan.kind != HackKind::Version1x)
        return false;

    b.edited = b.v3.scan.settings;
    ApplyPreset(b.edited, 5);
    b.edited.symX = 64;
    b.edited.symY = 40;
    ComputeAlkBars(b.edited);
    ComputeNicBars(b.edited);
    HackImage image = b.v3.image;
    if (!EncodePatch(image, b.edited, HackKind::Version3x, b.v3.scan.places).complete(HackKind::Version3x))
        return false;
    b.patched = FileBytes(image);
    return b.patched.size() == fileSize && b.patched != b.v3.fileBytes;
}

// The floor: what any program pays to read the file whole.
void PlainRead(benchmark::State &state, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    char buffer[fileSize + 1];
    for (auto _ : state) {
        const int fd = ::open(name.constData(), O_RDONLY);
        const ssize_t got = fd < 0 ? -1 : ::read(fd, buffer, sizeof buffer);
        if (fd >= 0)
            ::close(fd);
        if (got != fileSize) {
            state.SkipWithError("the plain read failed");
            break;
        }
        benchmark::DoNotOptimize(buffer);
    }
}

// The same through Qt's file class, which the loader uses.
void QtRead(benchmark::State &state, const QString &path)
{
    for (auto _ : state) {
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.read(fileSize + 1) : QByteArray();
        if (bytes.size() != fileSize) {
            state.SkipWithError("the read through QFile failed");
            break;
        }
        benchmark::DoNotOptimize(bytes.constData());
    }
}

// The floor of a lookup that must list the folder: `opendir` and `readdir` alone.
void PlainListing(benchmark::State &state, const QString &dir, int expected)
{
    const QByteArray name = QFile::encodeName(dir);
    for (auto _ : state) {
        DIR *folder = ::opendir(name.constData());
        int count = 0;
        while (folder != nullptr && ::readdir(folder) != nullptr)
            ++count;
        if (folder == nullptr || ::closedir(folder) != 0 || count != expected) {
            state.SkipWithError("the plain listing failed");
            break;
        }
        benchmark::DoNotOptimize(count);
    }
}

void Scan(benchmark::State &state, const LoadResult &loaded, const PatchSettings &start)
{
    for (auto _ : state) {
        const ScanResult scan = ScanHackImage(loaded.image, start);
        benchmark::DoNotOptimize(&scan);
    }
}

void Load(benchmark::State &state, const QString &dir, const PatchSettings &start, HackKind expected)
{
    for (auto _ : state) {
        const LoadResult result = LoadHackFile(HackLocation::InFolder(dir), start);
        if (result.scan.kind != expected) {
            state.SkipWithError("the load did not find the hack's blocks");
            break;
        }
        benchmark::DoNotOptimize(&result);
    }
}

// What "Do the patch" does before the write: a copy of the image, the encode, the file's bytes.
void Encode(benchmark::State &state, const LoadResult &loaded, const PatchSettings &settings)
{
    for (auto _ : state) {
        HackImage image = loaded.image;
        const EncodeReport report = EncodePatch(image, settings, loaded.scan.kind, loaded.scan.places);
        const QByteArray bytes = FileBytes(image);
        if (!report.complete(loaded.scan.kind) || bytes.size() != fileSize) {
            state.SkipWithError("the encode missed a field");
            break;
        }
        benchmark::DoNotOptimize(bytes.constData());
    }
}

void InfoText(benchmark::State &state, const LoadResult &loaded, const PatchSettings &settings)
{
    for (auto _ : state) {
        HackImage image = loaded.image;
        PatchInfoText(image, settings);
        benchmark::DoNotOptimize(&image);
    }
}

// The floor of the write: the same bytes over the existing file, in place.
void PlainWrite(benchmark::State &state, const QString &path, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    for (auto _ : state) {
        const int fd = ::open(name.constData(), O_WRONLY | O_TRUNC);
        const ssize_t put = fd < 0 ? -1 : ::write(fd, bytes.constData(), size_t(bytes.size()));
        if (fd < 0 || ::close(fd) != 0 || put != bytes.size()) {
            state.SkipWithError("the plain write failed");
            break;
        }
    }
}

// The floor of a write that cannot leave half a file: a temporary file, flushed to the
// disk, renamed over the old one. The hack file's write is this plus its checks.
void PlainReplace(benchmark::State &state, const QString &path, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    const QByteArray temporary = name + ".new";
    for (auto _ : state) {
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const ssize_t put = fd < 0 ? -1 : ::write(fd, bytes.constData(), size_t(bytes.size()));
        const bool synced = fd >= 0 && ::fsync(fd) == 0;
        if (fd < 0 || ::close(fd) != 0 || put != bytes.size() || !synced ||
            ::rename(temporary.constData(), name.constData()) != 0) {
            state.SkipWithError("the plain replace failed");
            break;
        }
    }
}

// Each round writes the other of two versions, so the file always holds what was "loaded".
void HackWrite(benchmark::State &state, const QString &path, const QByteArray &original, const QByteArray &patched)
{
    if (!prc::WriteFixture(path, original)) {
        state.SkipWithError("cannot reset the file");
        return;
    }
    const QByteArray *onDisk = &original;
    const QByteArray *next = &patched;
    for (auto _ : state) {
        const WriteResult result = WriteHackFile(NativePathOf(path), LoadedFile(*onDisk), *next);
        if (!result.ok()) {
            state.SkipWithError("the write failed");
            break;
        }
        std::swap(onDisk, next);
    }
}

// A figure of the running process from /proc/self/status, in kB; -1 when it is not there.
[[nodiscard]] long StatusKb(const std::string &key)
{
    std::ifstream status("/proc/self/status");
    for (std::string field; status >> field;) {
        long kb = -1;
        if (field == key && status >> kb)
            return kb;
    }
    return -1;
}

// How far the resident memory rises above where it stood while the hack file is loaded once
// from `dir`, in kB; -1 when the system does not tell (Linux 4.0 and later resets the peak).
[[nodiscard]] long LoadPeakKb(const QString &dir, const PatchSettings &start)
{
    ::malloc_trim(0); // memory freed earlier and still resident would be reused unseen
    {
        std::ofstream reset("/proc/self/clear_refs");
        if (!(reset << "5" << std::flush))
            return -1;
    }
    const long before = StatusKb("VmRSS:");
    const LoadResult load = LoadHackFile(HackLocation::InFolder(dir), start);
    const long peak = StatusKb("VmHWM:");
    if (load.scan.kind != HackKind::Version3x || before < 0 || peak < 0)
        return -1;
    return peak - before;
}

// Keeps the time of every run, to print the ratios after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                failed = true;
            else if (run.iterations <= 0)
                continue;
            else if (run.run_type == Run::RT_Iteration)
                times[run.run_name.str()].push_back(PerIteration(run));
            else if (run.aggregate_name == "median")
                medians[run.run_name.str()] = PerIteration(run);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration, the median over the repetitions; negative when it did not run.
    [[nodiscard]] double median(const std::string &name) const
    {
        if (const auto found = medians.find(name); found != medians.end())
            return found->second;
        const auto found = times.find(name);
        if (found == times.end() || found->second.empty())
            return -1;
        std::vector<double> sorted = found->second;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

    bool failed = false;

private:
    // An aggregate holds the statistic of the runs' totals, which all ran as many iterations.
    [[nodiscard]] static double PerIteration(const Run &run)
    {
        return run.real_accumulated_time / double(run.iterations);
    }

    std::map<std::string, std::vector<double>> times; // when every repetition is reported
    std::map<std::string, double> medians;            // when only the aggregates are
};

struct Ratio {
    const char *step;
    const char *baseline;
    double goal; // 0: no goal, shown for scale
};

const std::string crowdedLoad = "load/3.x among " + std::to_string(crowdedFiles) + " files";
const std::string crowdedListing = "list/" + std::to_string(crowdedFiles) + " files";

void PrintRatios(const RatioReporter &reporter)
{
    const Ratio ratios[] = {
        {crowdedLoad.c_str(), crowdedListing.c_str(), 1.3},
        {"load/3.x CWDN_REG.PRC", "read/plain", 1.5},
        {"load/3.x CWDN_REG.PRC", "read/qfile", 1.5},
        {"load/3.x CWDN.PRC", "read/plain", 1.5},
        {"load/3.x CWDN.PRC", "read/qfile", 1.5},
        {"load/1.x CWDN.PRC", "read/qfile", 1.5},
        {"read/qfile", "read/plain", 0},
        {"scan/3.x", "read/plain", 0},
        {"encode/3.x", "read/plain", 0},
        {"encode/1.x", "read/plain", 0},
        {"info-text/3.x", "read/plain", 0},
        {"write/hack-file", "write/plain", 0},
        {"write/hack-file", "write/plain-replace", 0},
        {"write/plain-replace", "write/plain", 0},
    };
    std::printf("\nRatios of the medians, this run:\n");
    for (const Ratio &r : ratios) {
        const double step = reporter.median(r.step);
        const double base = reporter.median(r.baseline);
        if (step < 0 || base <= 0)
            continue;
        const double ratio = step / base;
        std::printf("  %-28s / %-20s %7.2f", r.step, r.baseline, ratio);
        if (r.goal > 0)
            std::printf("   goal %.1f %s", r.goal, ratio <= r.goal ? "met" : "MISSED");
        std::printf("\n");
    }
}

// The memory goal: flat in the folder's size, that is no more in the crowded folder than in
// the other beyond the listing's noise (a page or two of the system's buffers).
void PrintMemory(long fewPeak, long crowdedPeak)
{
    constexpr long noiseKb = 64;
    std::printf("\nPeak memory of the load above the start, this run:\n");
    if (fewPeak < 0 || crowdedPeak < 0) {
        std::printf("  not measured: the system does not report it\n");
        return;
    }
    std::printf("  among %6d files %8ld kB\n", fewFiles, fewPeak);
    std::printf("  among %6d files %8ld kB   goal flat (within %ld kB) %s\n", crowdedFiles, crowdedPeak, noiseKb,
                crowdedPeak - fewPeak <= noiseKb ? "met" : "MISSED");
}

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    Bench b;
    if (!Prepare(b)) {
        std::fprintf(stderr, "core_bench: cannot make or load the 5000-byte hack files\n");
        return 1;
    }
    // Measured first, before the timed runs leave their memory behind.
    const long fewPeak = LoadPeakKb(b.fewDir.path(), b.start);
    const long crowdedPeak = LoadPeakKb(b.crowdedDir.path(), b.start);

    benchmark::RegisterBenchmark("read/plain", PlainRead, b.v3Path);
    benchmark::RegisterBenchmark("read/qfile", QtRead, b.v3Path);
    benchmark::RegisterBenchmark("scan/3.x", Scan, b.v3, b.start);
    benchmark::RegisterBenchmark("load/3.x CWDN_REG.PRC", Load, b.firstNameDir.path(), b.start, HackKind::Version3x);
    benchmark::RegisterBenchmark("load/3.x CWDN.PRC", Load, b.v3Dir.path(), b.start, HackKind::Version3x);
    benchmark::RegisterBenchmark("load/1.x CWDN.PRC", Load, b.v1Dir.path(), b.start, HackKind::Version1x);
    benchmark::RegisterBenchmark("encode/3.x", Encode, b.v3, b.edited);
    benchmark::RegisterBenchmark("encode/1.x", Encode, b.v1, b.edited);
    benchmark::RegisterBenchmark("info-text/3.x", InfoText, b.v3, b.edited);
    benchmark::RegisterBenchmark(crowdedListing.c_str(), PlainListing, b.crowdedDir.path(), crowdedFiles + 3);
    benchmark::RegisterBenchmark(crowdedLoad.c_str(), Load, b.crowdedDir.path(), b.start, HackKind::Version3x);
    benchmark::RegisterBenchmark("write/plain", PlainWrite, b.writePath, b.patched);
    benchmark::RegisterBenchmark("write/plain-replace", PlainReplace, b.writePath, b.patched);
    benchmark::RegisterBenchmark("write/hack-file", HackWrite, b.writePath, b.v3.fileBytes, b.patched);

    RatioReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                 : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatios(reporter);
    PrintMemory(fewPeak, crowdedPeak);
    return reporter.failed ? 1 : 0;
}
