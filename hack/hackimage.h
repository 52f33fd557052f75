// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <array>
#include <cstddef>

using Byte = quint8;
using Index = int; // an index into the image; may lie outside it, reads then give 0

inline constexpr Index maxFileSize = 5000;          // a file fills slots 0..4999 at most
inline constexpr Index imageSize = maxFileSize + 1; // slots 0..5000

// The hack file in memory. Slots after the file's end hold 0.
struct HackImage {
    std::array<Byte, imageSize> hackData{};
    qint16 lastIndex = 0; // file length - 1; -1 for an empty file

    friend bool operator==(const HackImage &, const HackImage &) = default;
};

// The one access path to the image: outside slots 0..5000 a read gives 0 and a write
// does nothing, so a damaged file can never take the program outside the image.
// ReadByte and MatchesAt are inline: the info-text search calls them at every byte of the
// file, the scan at every byte that can begin a pattern, and out of line they made the
// scan cost over ten reads of the file.
[[nodiscard]] inline Byte ReadByte(const HackImage &image, Index at)
{
    return at >= 0 && at < imageSize ? image.hackData[static_cast<std::size_t>(at)] : Byte{0};
}
void WriteByte(HackImage &image, Index at, Byte value);

// Big-endian 16-bit fields, as the handheld's 68000 stores them. Reading gives the
// two's-complement value, so a high byte of 80 hex or more reads as a negative number.
[[nodiscard]] qint16 ReadWord(const HackImage &image, Index at);
void WriteWord(HackImage &image, Index at, qint16 value);

// True when the `size` bytes at `at` equal `pattern` (bytes outside the image read 0).
[[nodiscard]] inline bool MatchesAt(const HackImage &image, Index at, const Byte *pattern, std::size_t size)
{
    for (std::size_t k = 0; k < size; ++k) {
        if (ReadByte(image, at + static_cast<Index>(k)) != pattern[k])
            return false;
    }
    return true;
}
template<std::size_t N>
[[nodiscard]] bool MatchesAt(const HackImage &image, Index at, const std::array<Byte, N> &pattern)
{
    return MatchesAt(image, at, pattern.data(), N);
}
