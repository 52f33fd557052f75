#include "hackformat.h"

#include <algorithm>

namespace {

template<std::size_t N> [[nodiscard]] bool Matches(const HackImage &image, Index at, const std::array<Byte, N> &pattern)
{
    return MatchesAt(image, at, pattern.data(), pattern.size());
}

// Rounds down also for negative values, so a damaged offset still decodes to an x of 0..152.
[[nodiscard]] int FloorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

void ReadCalibration(const HackImage &image, Index calibPos, PatchSettings &s)
{
    s.alkMax = ReadWord(image, calibPos + calibAlkMax);
    s.alkMin = ReadWord(image, calibPos + calibAlkMin);
    s.nicMax = ReadWord(image, calibPos + calibNicMax);
    s.nicMin = ReadWord(image, calibPos + calibNicMin);
    const Byte hide = ReadByte(image, calibPos + calibHideFlags);
    s.alkHide = hide & 0x01 ? 1 : 0;
    s.nicHide = hide & 0x02 ? 1 : 0;
}

void ReadLevels(const HackImage &image, Index levelPos, PatchSettings &s)
{
    for (std::size_t i = 0; i < 3; ++i) {
        s.alkLevel[i] = ReadWord(image, levelPos + levelAlk[i]);
        s.nicLevel[i] = ReadWord(image, levelPos + levelNic[i]);
    }
    // Only the word's low byte holds flags.
    const Byte once = ReadByte(image, levelPos + levelOnceFlags + 1);
    s.alkOnce = once & 0x01 ? 1 : 0;
    s.nicOnce = once & 0x02 ? 1 : 0;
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
    for (Index i = 0; i <= lastStart; ++i) {
        if (Matches(image, i, calibrationMarker)) {
            result.places.calibPos = static_cast<qint16>(i + 8);
            ReadCalibration(image, i + 8, result.settings);
            result.kind = HackKind::Version1x;
        }
        if (Matches(image, i, warningMarker)) {
            result.places.levelPos = static_cast<qint16>(i + 10);
            ReadLevels(image, i + 10, result.settings);
            result.kind = HackKind::Version3x;
        }
        if (Matches(image, i, positionOperand)) {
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
