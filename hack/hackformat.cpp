// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hackformat.h"

#include <algorithm>
#include <cstring>

namespace {

// The start indices 0..lastStart whose byte can begin a pattern, in increasing order: both
// block markers begin with 01, the position operand with 26. Found with memchr, since most
// bytes begin none and a test at every byte cost more than reading the file. memchr reads
// the bytes from..lastStart straight from the array, not through ReadByte; they all lie
// inside it, as 0 <= from and lastStart < imageSize.
class PatternStarts {
public:
    PatternStarts(const HackImage &image, Index lastStart)
        : data(image.hackData.data()), end(std::max<Index>(lastStart + 1, 0)), nextMarker(find(markerStart, 0)),
          nextOperand(find(operandStart, 0))
    {}

    // The next start index, or lastStart + 1 (0 for a file too short to scan) when none is left.
    [[nodiscard]] Index next()
    {
        const Index at = std::min(nextMarker, nextOperand);
        if (at == nextMarker)
            nextMarker = find(markerStart, at + 1);
        else
            nextOperand = find(operandStart, at + 1);
        return at;
    }

private:
    static constexpr Byte markerStart = calibrationMarker[0];
    static constexpr Byte operandStart = positionOperand[0];
    static_assert(warningMarker[0] == markerStart && operandStart != markerStart);

    [[nodiscard]] Index find(Byte value, Index from) const
    {
        if (from >= end)
            return end;
        const void *hit = std::memchr(data + from, value, static_cast<std::size_t>(end - from));
        return hit ? static_cast<Index>(static_cast<const Byte *>(hit) - data) : end;
    }

    const Byte *data;
    Index end; // one past the last start index
    Index nextMarker;
    Index nextOperand;
};

void ReadCalibration(const HackImage &image, Index calibPos, PatchSettings &s)
{
    const Byte hide = ReadByte(image, calibPos + calibHideFlags);
    for (std::size_t b = 0; b < batteryFields.size(); ++b) {
        const BatteryFields &fields = batteryFields[b];
        const BatteryLayout &layout = batteryLayouts[b];
        s.*fields.max = ReadWord(image, calibPos + layout.calibMax);
        s.*fields.min = ReadWord(image, calibPos + layout.calibMin);
        s.*fields.hide = hide & layout.flag ? 1 : 0;
    }
}

void ReadLevels(const HackImage &image, Index levelPos, PatchSettings &s)
{
    // Only the once word's low byte holds flags.
    const Byte once = ReadByte(image, levelPos + levelOnceFlags + 1);
    for (std::size_t b = 0; b < batteryFields.size(); ++b) {
        const BatteryFields &fields = batteryFields[b];
        const BatteryLayout &layout = batteryLayouts[b];
        for (std::size_t i = 0; i < 3; ++i)
            (s.*fields.level)[i] = ReadWord(image, levelPos + layout.levels[i]);
        s.*fields.once = once & layout.flag ? 1 : 0;
    }
}

void ReadPosition(const HackImage &image, Index at, PatchSettings &s)
{
    // 20 bytes a screen row, 8 pixels a byte.
    const int offset = ReadWord(image, at);
    const int row = FloorDiv(offset, 20);
    s.symY = static_cast<qint16>(row);
    s.symX = static_cast<qint16>((offset - row * 20) * 8);
}

} // namespace

ScanResult ScanHackImage(const HackImage &image, const PatchSettings &start)
{
    ScanResult result;
    result.settings = start;
    bool operandSeen = false;

    // A marker must leave at least one byte after it inside the file; shorter files are not
    // scanned. The image bounds the scan too, whatever lastIndex claims.
    const Index lastStart = std::min<Index>(image.lastIndex, imageSize - 1) - 8;
    PatternStarts starts(image, lastStart);
    for (Index i = starts.next(); i <= lastStart; i = starts.next()) {
        if (MatchesAt(image, i, calibrationMarker)) {
            result.places.calibPos = static_cast<qint16>(i + 8);
            ReadCalibration(image, i + 8, result.settings);
            result.kind = HackKind::Version1x;
        }
        if (MatchesAt(image, i, warningMarker)) {
            result.places.levelPos = static_cast<qint16>(i + 10);
            ReadLevels(image, i + 10, result.settings);
            result.kind = HackKind::Version3x;
        }
        if (MatchesAt(image, i, positionOperand)) {
            if (!operandSeen) {
                result.places.posPos1 = static_cast<qint16>(i + 4);
                ReadPosition(image, i + 4, result.settings);
                operandSeen = true;
            } else {
                result.places.posPos2 = static_cast<qint16>(i + 4);
            }
        }
    }
    return result;
}
