// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "encoder.h"

namespace {

template<std::size_t N> void WriteBytes(HackImage &image, Index at, const std::array<Byte, N> &bytes)
{
    for (std::size_t k = 0; k < N; ++k)
        WriteByte(image, at + static_cast<Index>(k), bytes[k]);
}

[[nodiscard]] std::array<Byte, 3> OnOffText(qint16 flag)
{
    return flag == 1 ? std::array<Byte, 3>{'O', 'N', ' '} : std::array<Byte, 3>{'O', 'F', 'F'};
}

// Offsets of the fields in an info-screen record, from the label's first byte.
struct InfoFields {
    static constexpr Index max = 29;
    static constexpr Index min = 57;
    static constexpr std::array<Index, 3> level{79, 101, 123};
    static constexpr Index once = 153;
    static constexpr Index hide = 179;
};

// Each battery type's info-screen label, in the order of batteryFields.
constexpr std::array<std::array<Byte, 6>, 2> infoLabels{alkalineLabel, nicadLabel};

void WriteInfoRecord(HackImage &image, Index at, const PatchSettings &s, const BatteryFields &fields)
{
    WriteBytes(image, at + InfoFields::max, VoltsText(s.*fields.max));
    WriteBytes(image, at + InfoFields::min, VoltsText(s.*fields.min));
    for (std::size_t i = 0; i < 3; ++i)
        WriteBytes(image, at + InfoFields::level[i], VoltsText((s.*fields.level)[i]));
    WriteBytes(image, at + InfoFields::once, OnOffText(s.*fields.once));
    WriteBytes(image, at + InfoFields::hide, OnOffText(s.*fields.hide));
}

// The flags of hide or once (`flag` is &BatteryFields::hide or &BatteryFields::once): each
// battery type's bit set when its flag is on.
[[nodiscard]] int FlagBits(const PatchSettings &s, qint16 PatchSettings::*BatteryFields::*flag)
{
    int bits = 0;
    for (std::size_t b = 0; b < batteryFields.size(); ++b)
        if (s.*(batteryFields[b].*flag) != 0)
            bits |= batteryLayouts[b].flag;
    return bits;
}

} // namespace

std::array<Byte, 4> VoltsText(qint16 v)
{
    // The decimal text with a blank in the sign's place, read as digit, point, digit, digit.
    const QByteArray text = (v >= 0 ? QByteArray(" ") : QByteArray()) + QByteArray::number(v);
    const auto at = [&](qsizetype k) { return k < text.size() ? static_cast<Byte>(text[k]) : Byte{' '}; };
    return {at(1), '.', at(2), at(3)};
}

void PatchInfoText(HackImage &image, const PatchSettings &s)
{
    // Index 0 is never a label's place: a record's text follows other text.
    const Index last = image.lastIndex;
    for (Index i = 1; i <= last && i < imageSize; ++i) {
        for (std::size_t b = 0; b < batteryFields.size(); ++b)
            if (MatchesAt(image, i, infoLabels[b]))
                WriteInfoRecord(image, i, s, batteryFields[b]);
    }
}

bool EncodeReport::complete(HackKind kind) const
{
    switch (kind) {
    case HackKind::None:
        return true;
    case HackKind::Version1x:
        return positionWritten && calibrationWritten;
    case HackKind::Version3x:
        return positionWritten && calibrationWritten && levelsWritten;
    }
    return false;
}

std::vector<SkippedPart> EncodeReport::skipped(HackKind kind) const
{
    std::vector<SkippedPart> what;
    if (kind == HackKind::None)
        return what;
    if (positionPartly)
        what.push_back(SkippedPart::PositionPartly);
    else if (!positionWritten)
        what.push_back(SkippedPart::Position);
    if (!calibrationWritten)
        what.push_back(kind == HackKind::Version3x ? SkippedPart::CalibrationAndHide : SkippedPart::Calibration);
    if (kind == HackKind::Version3x && !levelsWritten)
        what.push_back(SkippedPart::LevelsAndOnce);
    return what;
}

EncodeReport EncodePatch(HackImage &image, const PatchSettings &s, HackKind kind, const FieldPlaces &places)
{
    EncodeReport report;
    if (kind != HackKind::Version1x && kind != HackKind::Version3x)
        return report;

    // The symbol's byte on a 1-bit screen (20 bytes a row); the second operand is for a
    // 2-bit screen. A damaged value wraps to 16 bits like any other word.
    const int screenOffset = FloorDiv(s.symX, 8) + s.symY * 20;
    if (places.posPos1 != 0)
        WriteWord(image, places.posPos1, static_cast<qint16>(screenOffset));
    if (places.posPos2 != 0)
        WriteWord(image, places.posPos2, static_cast<qint16>(screenOffset * 2));
    // A field counts as written only when all its bytes lie inside the file: past the last
    // byte it changes the memory copy alone, since the file keeps its length.
    const auto inFile = [&](Index place, Index lastOffset) {
        return place != 0 && place + lastOffset <= image.lastIndex;
    };
    const bool first = inFile(places.posPos1, 1);
    const bool second = inFile(places.posPos2, 1);
    report.positionWritten = first && second;
    report.positionPartly = first != second;

    // Thresholds from the top bar down, Alkaline then NiCad.
    if (places.calibPos != 0) {
        for (std::size_t b = 0; b < batteryFields.size(); ++b) {
            const std::array<qint16, 8> &bars = s.*batteryFields[b].bars;
            for (std::size_t k = 0; k < 8; ++k)
                WriteWord(image, places.calibPos + batteryLayouts[b].calibMax + static_cast<Index>(2 * k), bars[7 - k]);
        }
        report.calibrationWritten = inFile(places.calibPos, kind == HackKind::Version1x ? 31 : calibHideFlags);
    }
    if (kind == HackKind::Version1x)
        return report; // a 1.x file keeps its hide flags and has no levels

    PatchInfoText(image, s);
    if (places.calibPos != 0)
        WriteByte(image, places.calibPos + calibHideFlags, static_cast<Byte>(FlagBits(s, &BatteryFields::hide)));
    if (places.levelPos != 0) {
        for (std::size_t b = 0; b < batteryFields.size(); ++b)
            for (std::size_t i = 0; i < 3; ++i)
                WriteWord(image, places.levelPos + batteryLayouts[b].levels[i], (s.*batteryFields[b].level)[i]);
        WriteWord(image, places.levelPos + levelOnceFlags, static_cast<qint16>(FlagBits(s, &BatteryFields::once)));
        report.levelsWritten = inFile(places.levelPos, levelOnceFlags + 1);
    }
    return report;
}

QByteArray FileBytes(const HackImage &image)
{
    const qsizetype length = std::min<qsizetype>(qsizetype{image.lastIndex} + 1, imageSize);
    if (length <= 0)
        return {};
    return QByteArray(reinterpret_cast<const char *>(image.hackData.data()), length);
}
