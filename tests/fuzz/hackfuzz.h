// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The fuzz test of the hack-file core: any bytes taken as a hack file go through the
// loader's path, the scan, the encoder for the kind found, and a second scan of the
// bytes that would be written. A broken invariant prints what broke and aborts, which
// libFuzzer reports as a crash and the corpus replay as a failed test.
#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Which checks had a case to judge on one input, so a replay can tell when a corpus no
// longer reaches them (a check that never applies would pass whatever the code does).
struct FuzzReport {
    bool refused = false;              // longer than the image takes
    bool positionRoundTrip = false;    // symX and symY read back
    bool calibrationRoundTrip = false; // all four calibration values and both hide flags
    bool levelsRoundTrip = false;      // all six levels and both once flags
    bool recordChecked = false;        // at least one info-screen record read back whole
};

[[nodiscard]] FuzzReport CheckHackFile(const QByteArray &bytes);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
