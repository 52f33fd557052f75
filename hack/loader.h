// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "filecause.h"
#include "fileplatform.h"
#include "hackformat.h"
#include "nativepath.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <system_error>

// The file names tried, in this order: the first one present wins.
inline const QStringList candidateNames{"CWDN_REG.PRC", "CWDN.PRC", "ZELK_V2.PRC", "ZELKMORN.PRC"};

enum class LoadOutcome {
    Loaded,     // read and scanned; the kind tells what was found
    CannotOpen, // no candidate present, or what is there is not an ordinary file
    CannotRead, // there, but it (or its folder) could not be read: the cause says why
    TooLarge,   // opened, but longer than the image takes: refused, nothing decoded
};

// Where the hack file is. The folder stays as given: a relative one, "." above all, is
// taken relative to the current folder at every access, never through an absolute path
// made of decoded text.
struct HackLocation {
    NativePath folder{"."}; // where the candidate names are looked up
    NativePath file;        // the file the user named, whatever its name; empty: look up the candidates

    // A folder given as text, as tests and benchmarks make them.
    [[nodiscard]] static HackLocation InFolder(const QString &folder) { return {NativePathOf(folder), {}}; }
};

// Where a path the user named is opened: a folder is looked in, anything else that
// exists is the file, opened by its path whatever its name. The command line, the file
// dialog and a drop all decide by this.
struct PathLocation {
    std::optional<HackLocation> location; // nothing when the path cannot be used
    bool missing = false;                 // not there at all
    std::error_code error;                // there, but it cannot be looked at: why
};
[[nodiscard]] PathLocation LocatePath(const NativePath &path);

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::CannotOpen;
    QString hackFile;     // the chosen name, without folder, as it is spelled on disk
    NativePath path;      // folder and name joined, for the write
    HackImage image;      // all 0 with lastIndex 0 unless Loaded
    QByteArray fileBytes; // the file as read, to tell later whether it changed on disk
    ScanResult scan;      // kind None and the start settings unless Loaded
    // CannotRead: why, and whether it was the folder (the lookup's listing) or the file.
    FileCause readCause = FileCause::None;
    bool folderUnreadable = false;

    [[nodiscard]] bool opened() const { return outcome == LoadOutcome::Loaded || outcome == LoadOutcome::TooLarge; }
};

// The kind the patch writes for: none unless the file was loaded.
[[nodiscard]] inline HackKind PatchableKind(const LoadResult &load)
{
    return load.outcome == LoadOutcome::Loaded ? load.scan.kind : HackKind::None;
}

// The image of a file's bytes, or nothing when there are more than the image takes.
// LoadHackFile reads every file through it, and the fuzz test feeds it any bytes.
[[nodiscard]] std::optional<HackImage> ImageFromBytes(const QByteArray &bytes);

// Finds (unless the location names the file), opens, reads and scans the hack file,
// starting from `start`. The candidate used in a folder is the first whose name resolves
// to an ordinary file (a link to one counts, a link to a pipe does not) and is not
// hidden; an exact name wins over one that differs only in letter case, since the hack's
// home platform ignores case. Without any, the first candidate, "CWDN_REG.PRC". On a disk
// that ignores case (a memory card's FAT or exFAT, Windows), the file found or named keeps
// the spelling its folder lists, whatever spelling found it. Every file call goes through
// `calls`.
[[nodiscard]] LoadResult LoadHackFile(const HackLocation &where, const PatchSettings &start,
                                      const fileplatform::Calls &calls = {});
