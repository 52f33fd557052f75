// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs files through the fuzz target without libFuzzer, so the ordinary g++ build replays
// the corpus on every test run and a saved crash input can be run under a debugger.
//
//   fuzz_replay [--expect-every-check] FILE_OR_FOLDER...
//
// With --expect-every-check it fails unless some file was refused as too large and some
// file had each round trip and an info-screen record checked: a corpus that stops reaching
// a check would otherwise pass whatever the code does.
#include "hackfuzz.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

[[nodiscard]] QStringList FilesOf(const QString &path)
{
    if (!QFileInfo(path).isDir())
        return {path};
    QStringList files;
    const QDir dir(path);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        files << dir.filePath(name);
    return files;
}

} // namespace

int main(int argc, char *argv[])
{
    bool expectEveryCheck = false;
    QStringList files;
    for (int k = 1; k < argc; ++k) {
        const QString arg = QString::fromLocal8Bit(argv[k]);
        if (arg == QLatin1String("--expect-every-check"))
            expectEveryCheck = true;
        else
            files << FilesOf(arg);
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: fuzz_replay [--expect-every-check] FILE_OR_FOLDER...\n");
        return 2;
    }

    FuzzReport seen;
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "fuzz_replay: cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        std::printf("%s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
        std::fflush(stdout); // the name is out before a failed check aborts
        // The libFuzzer entry first, exactly as the fuzzer calls it; then the checks once more
        // for what they reached.
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size()));
        const FuzzReport r = CheckHackFile(bytes);
        seen.refused |= r.refused;
        seen.positionRoundTrip |= r.positionRoundTrip;
        seen.calibrationRoundTrip |= r.calibrationRoundTrip;
        seen.levelsRoundTrip |= r.levelsRoundTrip;
        seen.recordChecked |= r.recordChecked;
    }

    const std::pair<const char *, bool> reached[] = {{"a refused file", seen.refused},
                                                     {"the position round trip", seen.positionRoundTrip},
                                                     {"the calibration round trip", seen.calibrationRoundTrip},
                                                     {"the levels round trip", seen.levelsRoundTrip},
                                                     {"an info-screen record", seen.recordChecked}};
    bool missing = false;
    for (const auto &[what, yes] : reached) {
        if (!yes) {
            std::printf("never reached: %s\n", what);
            missing = true;
        }
    }
    std::printf("%lld files replayed\n", static_cast<long long>(files.size()));
    return expectEveryCheck && missing ? 1 : 0;
}
