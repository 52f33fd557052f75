// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hackformat.h"

#include <QByteArray>

#include <array>
#include <vector>

// The info-screen labels, matched exactly, case included.
inline constexpr std::array<Byte, 6> alkalineLabel{'a', 'l', 'i', 'n', 'e', ':'};
inline constexpr std::array<Byte, 6> nicadLabel{'N', 'i', 'C', 'a', 'd', ':'};

// Four characters "d.dd" for a voltage in hundredths of a volt: 285 -> "2.85".
// Meant for 100..999; outside that the same character picking applies to the decimal
// text, with blanks where the text is too short, so the result is always four bytes.
[[nodiscard]] std::array<Byte, 4> VoltsText(qint16 v);

// Writes the Alkaline and NiCad info-screen records at every label in the image.
void PatchInfoText(HackImage &image, const PatchSettings &settings);

// A part of the settings that a file had no place for, so it was not written.
enum class SkippedPart {
    Position,           // the symbol position
    PositionPartly,     // the symbol position, of which one of the two operands was written
    Calibration,        // the symbol calibration (1.x)
    CalibrationAndHide, // the symbol calibration and the hide options (3.x)
    LevelsAndOnce,      // the warning levels and the warn-once options (3.x)
};

// What the encoder wrote into the file's bytes; each of the four places is judged on its
// own, so a file that lacks one place still gets every field that has one. A field with a
// byte past the file's last counts as not written.
struct EncodeReport {
    bool positionWritten = false;    // both operands found and written
    bool positionPartly = false;     // only one of the two operands written
    bool calibrationWritten = false; // thresholds (and for 3.x the hide flags)
    bool levelsWritten = false;      // 3.x only: levels and once flags

    // True when every field the kind calls for had a place.
    [[nodiscard]] bool complete(HackKind kind) const;
    // What the kind calls for but had no place, in the order the Ready message names
    // them; empty when complete.
    [[nodiscard]] std::vector<SkippedPart> skipped(HackKind kind) const;
};

// Puts the settings into the image at the places the scan found: position and
// thresholds for both kinds; for 3.x also hide flags, levels, once flags and the
// info-screen texts. A field without a place is skipped, never written at 0.
// Kind None changes nothing. The bars must be current (ComputeAlkBars, ComputeNicBars).
[[nodiscard]] EncodeReport EncodePatch(HackImage &image, const PatchSettings &settings, HackKind kind,
                                       const FieldPlaces &places);

// Bytes 0..lastIndex of the image: exactly the file's length.
[[nodiscard]] QByteArray FileBytes(const HackImage &image);
