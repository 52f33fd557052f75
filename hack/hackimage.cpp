// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hackimage.h"

namespace {
[[nodiscard]] bool Inside(Index at)
{
    return at >= 0 && at < imageSize;
}
} // namespace

void WriteByte(HackImage &image, Index at, Byte value)
{
    if (Inside(at))
        image.hackData[static_cast<std::size_t>(at)] = value;
}

qint16 ReadWord(const HackImage &image, Index at)
{
    const auto word = static_cast<quint16>(ReadByte(image, at) << 8 | ReadByte(image, at + 1));
    // Two's complement (defined since C++20): 8000 hex and above read as negative numbers.
    return static_cast<qint16>(word);
}

void WriteWord(HackImage &image, Index at, qint16 value)
{
    const auto word = static_cast<quint16>(value);
    WriteByte(image, at, static_cast<Byte>(word >> 8));
    WriteByte(image, at + 1, static_cast<Byte>(word & 0xFF));
}
