#pragma once

#include "hackformat.h"
#include "nativepath.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The info-screen labels, matched exactly, case included.
inline constexpr std::array<Byte, 6> alkalineLabel{'a', 'l', 'i', 'n', 'e', ':'};
inline constexpr std::array<Byte, 6> nicadLabel{'N', 'i', 'C', 'a', 'd', ':'};

// Four characters "d.dd" for a voltage in hundredths of a volt: 285 -> "2.85".
// Meant for 100..999; outside that the same character picking applies to the decimal
// text, with blanks where the text is too short, so the result is always four bytes.
[[nodiscard]] std::array<Byte, 4> VoltsText(qint16 v);

// Writes the Alkaline and NiCad info-screen records at every label in the image.
void PatchInfoText(HackImage &image, const PatchSettings &settings);

// What the encoder wrote; each of the four places is judged on its own, so a file that
// lacks one place still gets every field that has one.
struct EncodeReport {
    bool positionWritten = false;    // both operands found and written
    bool positionPartly = false;     // only one of the two operands found, and that one written
    bool calibrationWritten = false; // thresholds (and for 3.x the hide flags)
    bool levelsWritten = false;      // 3.x only: levels and once flags

    // True when every field the kind calls for had a place.
    [[nodiscard]] bool complete(HackKind kind) const;
    // What the kind calls for but had no place, in the user's words, for example
    // "the symbol position (only partly written)"; empty when complete.
    [[nodiscard]] QStringList skipped(HackKind kind) const;
};

// Puts the settings into the image at the places the scan found: position and
// thresholds for both kinds; for 3.x also hide flags, levels, once flags and the
// info-screen texts. A field without a place is skipped, never written at 0.
// Kind None changes nothing. The bars must be current (ComputeAlkBars, ComputeNicBars).
[[nodiscard]] EncodeReport EncodePatch(HackImage &image, const PatchSettings &settings, HackKind kind,
                                       const FieldPlaces &places);

// Bytes 0..lastIndex of the image: exactly the file's length.
[[nodiscard]] QByteArray FileBytes(const HackImage &image);

enum class WriteStatus {
    Written,
    ChangedOnDisk, // the file no longer holds the bytes that were loaded (or is gone)
    NotWritable,   // the existing file may not be written
    Failed,        // writing or replacing failed (disk full, folder not writable...)
};

struct WriteResult {
    WriteStatus status = WriteStatus::Failed;
    QString reason; // for the user; empty when written
    [[nodiscard]] bool ok() const { return status == WriteStatus::Written; }
};

// The write-permission test, which root's rights defeat; tests replace it with a refusal.
struct DiskAccess {
    std::function<bool(const QString &path)> isWritable; // default: QFileInfo::isWritable
};
[[nodiscard]] DiskAccess DefaultDiskAccess();

// Replaces the file at `path` with `bytes`, all or nothing (a temporary file renamed
// over it), keeping its permissions. Nothing is written when the file on disk no longer
// holds `loaded`, or when it is not writable; the result says why.
[[nodiscard]] WriteResult WriteHackFile(const NativePath &path, const QByteArray &loaded, const QByteArray &bytes,
                                        const DiskAccess &disk = DefaultDiskAccess());
