#pragma once

#include "hackformat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The file names tried, in this order: the first one present wins.
inline const QStringList candidateNames{"CWDN_REG.PRC", "CWDN.PRC", "ZELK_V2.PRC", "ZELKMORN.PRC"};

enum class LoadOutcome {
    Loaded,     // read and scanned; the kind tells what was found
    CannotOpen, // no candidate present, or it could not be opened or read
    TooLarge,   // opened, but longer than the image takes: refused, nothing decoded
};

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::CannotOpen;
    QString hackFile;     // the chosen name, without folder, as it is spelled on disk
    QString path;         // folder and name joined, for the write
    HackImage image;      // all 0 with lastIndex 0 unless Loaded
    QByteArray fileBytes; // the file as read, to tell later whether it changed on disk
    ScanResult scan;      // kind None and the start settings unless Loaded

    [[nodiscard]] bool opened() const { return outcome != LoadOutcome::CannotOpen; }
};

// The candidate to use in `appDir`: the first whose name is an ordinary, visible file.
// An exact name wins over one that differs only in letter case, since the hack's home
// platform ignores case. Without any, the first candidate, "CWDN_REG.PRC".
[[nodiscard]] QString FindHackFile(const QString &appDir);

// The image of a file's bytes, or nothing when there are more than the image takes.
// LoadHackFile reads every file through it, and the fuzz test feeds it any bytes.
[[nodiscard]] std::optional<HackImage> ImageFromBytes(const QByteArray &bytes);

// Finds, opens, reads and scans the hack file in `appDir`, starting from `start`.
[[nodiscard]] LoadResult LoadHackFile(const QString &appDir, const PatchSettings &start);
