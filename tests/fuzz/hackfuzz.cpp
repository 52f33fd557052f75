// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hackfuzz.h"

#include "encoder.h"
#include "hackformat.h"
#include "loader.h"

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>

namespace {

void Require(bool holds, const char *what)
{
    if (holds)
        return;
    std::fprintf(stderr, "hack file check failed: %s\n", what);
    std::abort();
}

// The patterns and labels spelled out again, so the checks do not lean on the code they check.
constexpr QByteArrayView calibrationPattern("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
constexpr QByteArrayView warningPattern("\x01\x02\x03\x04\x05\x06\x07\x01", 8);
constexpr QByteArrayView operandPattern("\x26\x3C\x00\x00", 4);
constexpr std::array<QByteArrayView, 2> labels{QByteArrayView("aline:", 6), QByteArrayView("NiCad:", 6)};

// Field offsets from the places the scan reports and from an info-screen label.
constexpr std::array<Index, 4> calibWords{0, 14, 16, 30}; // alkMax, alkMin, nicMax, nicMin
constexpr Index hideByte = 32;
constexpr std::array<Index, 6> levelWords{0, 6, 12, 18, 24, 30}; // Alkaline 1..3, NiCad 1..3
constexpr Index onceWord = 36;
constexpr std::array<Index, 5> voltsFields{29, 57, 79, 101, 123}; // max, min, levels 1..3: 4 bytes
constexpr Index onceText = 153, hideText = 179;                   // 3 bytes each

[[nodiscard]] Byte At(const HackImage &image, Index at)
{
    return at >= 0 && at < imageSize ? image.hackData[static_cast<std::size_t>(at)] : Byte{0};
}

// Bytes of the file; those past its end read 0, as in the image.
[[nodiscard]] int ByteOf(const QByteArray &file, Index at)
{
    return at >= 0 && at < file.size() ? static_cast<quint8>(file[at]) : 0;
}

[[nodiscard]] qint16 WordOf(const QByteArray &file, Index at)
{
    return static_cast<qint16>(ByteOf(file, at) << 8 | ByteOf(file, at + 1));
}

// Values drawn from a hash of the input: every input, the seeds too, meets other settings,
// and a saved input replays with the same ones.
class Draw {
public:
    explicit Draw(const QByteArray &bytes)
    {
        for (char c : bytes)
            state = (state ^ static_cast<quint8>(c)) * 0x100000001B3u; // FNV-1a
    }
    [[nodiscard]] quint32 next()
    {
        quint64 z = (state += 0x9E3779B97F4A7C15u); // splitmix64
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return static_cast<quint32>(z ^ (z >> 31));
    }
    [[nodiscard]] qint16 in(int low, int high)
    {
        return static_cast<qint16>(low + static_cast<int>(next() % static_cast<quint32>(high - low + 1)));
    }
    [[nodiscard]] qint16 any() { return static_cast<qint16>(next()); }

private:
    quint64 state = 0xCBF29CE484222325u;
};

// The bars, also for a damaged file's values: min + i * (max - min) / 7 rounded to nearest
// (never an exact half), which double precision holds for any pair of 16-bit values.
void ComputeBarsAndCheck(PatchSettings &s)
{
    ComputeAlkBars(s);
    ComputeNicBars(s);
    const auto exact = [](const std::array<qint16, 8> &bars, qint16 min, qint16 max) {
        for (int i = 0; i < 8; ++i)
            if (bars[static_cast<std::size_t>(i)] != std::lround(min + i * (double(max) - min) / 7))
                return false;
        return true;
    };
    Require(exact(s.alkBar, s.alkMin, s.alkMax) && exact(s.nicBar, s.nicMin, s.nicMax),
            "the bars run from the minimum to the maximum in seven rounded steps");
}

// Any 16-bit values but the flags, which are 0 or 1 wherever they come from: what a damaged
// file decodes to and the window passes on unshown.
[[nodiscard]] PatchSettings AnySettings(Draw &draw)
{
    PatchSettings s;
    s.symX = draw.any();
    s.symY = draw.any();
    for (qint16 *v : {&s.alkMax, &s.alkMin, &s.nicMax, &s.nicMin})
        *v = draw.any();
    for (std::size_t i = 0; i < 3; ++i) {
        s.alkLevel[i] = draw.any();
        s.nicLevel[i] = draw.any();
    }
    for (qint16 *flag : {&s.alkHide, &s.nicHide, &s.alkOnce, &s.nicOnce})
        *flag = draw.in(0, 1);
    ComputeBarsAndCheck(s);
    return s;
}

// What the window can hand over: every value inside its control's range, the maximum at
// least the minimum + 7, the levels 5 apart, symX on the 8-pixel grid, the bars computed.
[[nodiscard]] PatchSettings WindowSettings(Draw &draw)
{
    PatchSettings s;
    s.symX = static_cast<qint16>(8 * draw.in(0, symXRange.high / 8));
    s.symY = draw.in(symYRange.low, symYRange.high);
    const auto calibration = [&](qint16 &max, qint16 &min) {
        min = draw.in(calibMinRange.low, calibMinRange.high);
        max = draw.in(std::max<int>(calibMaxRange.low, min + 7), calibMaxRange.high);
    };
    calibration(s.alkMax, s.alkMin);
    calibration(s.nicMax, s.nicMin);
    const auto levels = [&](std::array<qint16, 3> &level) {
        level[0] = draw.in(levelRanges[0].low, levelRanges[0].high);
        for (std::size_t i = 1; i < 3; ++i)
            level[i] = draw.in(levelRanges[i].low, std::min<int>(levelRanges[i].high, level[i - 1] - 5));
    };
    levels(s.alkLevel);
    levels(s.nicLevel);
    for (qint16 *flag : {&s.alkHide, &s.nicHide, &s.alkOnce, &s.nicOnce})
        *flag = draw.in(0, 1);
    ComputeBarsAndCheck(s);
    return s;
}

// The places found again with plain searches of the file: the last marker of each kind, the
// first operand and the last one after it, each starting at least 8 bytes before the end.
[[nodiscard]] ScanResult ExpectedPlaces(const QByteArray &file)
{
    ScanResult expected;
    const qsizetype lastStart = file.size() - 9;
    if (lastStart < 0)
        return expected;
    const qsizetype calib = file.lastIndexOf(calibrationPattern, lastStart);
    const qsizetype warn = file.lastIndexOf(warningPattern, lastStart);
    const qsizetype first = file.indexOf(operandPattern);
    if (calib >= 0)
        expected.places.calibPos = static_cast<qint16>(calib + 8);
    if (warn >= 0)
        expected.places.levelPos = static_cast<qint16>(warn + 10);
    if (first >= 0 && first <= lastStart) {
        expected.places.posPos1 = static_cast<qint16>(first + 4);
        const qsizetype later = file.lastIndexOf(operandPattern, lastStart);
        if (later > first)
            expected.places.posPos2 = static_cast<qint16>(later + 4);
    }
    if (calib >= 0 || warn >= 0)
        expected.kind = calib > warn ? HackKind::Version1x : HackKind::Version3x;
    return expected;
}

void CheckScan(const QByteArray &file, const PatchSettings &start, const ScanResult &scan)
{
    const ScanResult expected = ExpectedPlaces(file);
    Require(scan.kind == expected.kind, "the kind is that of the last block marker");
    Require(scan.places == expected.places, "the places are the last markers, the first and the last operand");

    const PatchSettings &s = scan.settings;
    const FieldPlaces &p = scan.places;
    if (p.calibPos != 0) {
        Require(s.alkMax == WordOf(file, p.calibPos + calibWords[0]) &&
                    s.alkMin == WordOf(file, p.calibPos + calibWords[1]) &&
                    s.nicMax == WordOf(file, p.calibPos + calibWords[2]) &&
                    s.nicMin == WordOf(file, p.calibPos + calibWords[3]),
                "the calibration is decoded from its words");
        const int hide = ByteOf(file, p.calibPos + hideByte);
        Require(s.alkHide == (hide & 1) && s.nicHide == (hide >> 1 & 1), "the hide flags are bits 0 and 1");
    } else {
        Require(s.alkMax == start.alkMax && s.alkMin == start.alkMin && s.nicMax == start.nicMax &&
                    s.nicMin == start.nicMin && s.alkHide == start.alkHide && s.nicHide == start.nicHide,
                "without a calibration block the calibration keeps its start values");
    }
    if (p.levelPos != 0) {
        for (std::size_t i = 0; i < 3; ++i)
            Require(s.alkLevel[i] == WordOf(file, p.levelPos + levelWords[i]) &&
                        s.nicLevel[i] == WordOf(file, p.levelPos + levelWords[i + 3]),
                    "the levels are decoded from their words");
        const int once = ByteOf(file, p.levelPos + onceWord + 1); // the word's low byte
        Require(s.alkOnce == (once & 1) && s.nicOnce == (once >> 1 & 1), "the once flags are bits 0 and 1");
    } else {
        Require(s.alkLevel == start.alkLevel && s.nicLevel == start.nicLevel && s.alkOnce == start.alkOnce &&
                    s.nicOnce == start.nicOnce,
                "without a warning block the levels keep their start values");
    }
    if (p.posPos1 != 0) {
        Require(s.symX >= 0 && s.symX <= 152 && s.symX % 8 == 0, "a decoded x lies on the 8-pixel grid of the screen");
        Require(s.symY * 20 + s.symX / 8 == WordOf(file, p.posPos1), "the position is decoded from the first operand");
    } else {
        Require(s.symX == start.symX && s.symY == start.symY, "without an operand the position keeps its start");
    }
}

// How many of the encoder's fields cover each byte of the image. A byte that no field covers
// must keep its value; one that a single field covers holds that field when the encoder is done.
class Coverage {
public:
    void add(Index at, int size)
    {
        for (Index k = std::max(at, 0); k < std::min(at + size, imageSize); ++k)
            ++count[static_cast<std::size_t>(k)];
    }
    [[nodiscard]] int at(Index k) const { return k >= 0 && k < imageSize ? count[static_cast<std::size_t>(k)] : 0; }
    // Every byte of the field, as far as it lies inside the image, is this field's alone.
    [[nodiscard]] bool sole(Index from, int size) const
    {
        for (Index k = std::max(from, 0); k < std::min(from + size, imageSize); ++k)
            if (at(k) != 1)
                return false;
        return true;
    }

private:
    std::array<int, imageSize> count{};
};

// The places the encoder may write for the kind, computed from the places the scan reports
// and the labels of the image, independently of the encoder.
[[nodiscard]] Coverage Written(const HackImage &image, HackKind kind, const FieldPlaces &p)
{
    Coverage cover;
    if (kind == HackKind::None)
        return cover;
    for (qint16 pos : {p.posPos1, p.posPos2})
        if (pos != 0)
            cover.add(pos, 2);
    if (p.calibPos != 0)
        cover.add(p.calibPos, 32);
    if (kind != HackKind::Version3x)
        return cover;
    if (p.calibPos != 0)
        cover.add(p.calibPos + hideByte, 1);
    if (p.levelPos != 0) {
        for (Index offset : levelWords)
            cover.add(p.levelPos + offset, 2);
        cover.add(p.levelPos + onceWord, 2);
    }
    // A label counts wherever the file holds it or a binary field could have made it; the
    // text records follow at every such place (the scan starts at index 1). In the corpus,
    // label_made_by_position_word.prc has "line:" after an operand whose word the settings
    // drawn from it turn into "a".
    const Coverage binary = cover;
    for (Index i = 1; i <= image.lastIndex; ++i) {
        for (const QByteArrayView label : labels) {
            bool possible = true;
            for (Index k = 0; k < 6 && possible; ++k)
                possible = At(image, i + k) == static_cast<Byte>(label[k]) || binary.at(i + k) > 0;
            if (!possible)
                continue;
            for (Index offset : voltsFields)
                cover.add(i + offset, 4);
            cover.add(i + onceText, 3);
            cover.add(i + hideText, 3);
        }
    }
    return cover;
}

// "d.dd" for 100..999, digit by digit.
[[nodiscard]] std::array<Byte, 4> Hundredths(qint16 v)
{
    return {static_cast<Byte>('0' + v / 100), '.', static_cast<Byte>('0' + v / 10 % 10),
            static_cast<Byte>('0' + v % 10)};
}

template<std::size_t N> [[nodiscard]] bool Holds(const HackImage &image, Index at, const std::array<Byte, N> &text)
{
    for (std::size_t k = 0; k < N; ++k) {
        const Index j = at + static_cast<Index>(k);
        if (j < imageSize && At(image, j) != text[k])
            return false;
    }
    return true;
}

// Each record whose label no field touched and whose fields no other field shares holds the
// settings as text: the volts in the form "d.dd" (checked digit by digit for the window's
// values), the flags as "ON " or "OFF". True when one record was checked whole.
bool CheckRecords(const HackImage &original, const HackImage &patched, const Coverage &cover, const PatchSettings &s,
                  bool windowValues)
{
    const auto volts = [&](qint16 v) { return windowValues ? Hundredths(v) : VoltsText(v); };
    const auto onOff = [](qint16 flag) {
        return flag == 1 ? std::array<Byte, 3>{'O', 'N', ' '} : std::array<Byte, 3>{'O', 'F', 'F'};
    };
    bool checked = false;
    for (Index i = 1; i <= original.lastIndex; ++i) {
        for (std::size_t kind = 0; kind < labels.size(); ++kind) {
            bool label = true;
            for (Index k = 0; k < 6 && label; ++k)
                label = At(original, i + k) == static_cast<Byte>(labels[kind][k]) && cover.at(i + k) == 0;
            if (!label)
                continue;
            const bool alk = kind == 0;
            const std::array<qint16, 5> values{alk ? s.alkMax : s.nicMax, alk ? s.alkMin : s.nicMin,
                                               alk ? s.alkLevel[0] : s.nicLevel[0], alk ? s.alkLevel[1] : s.nicLevel[1],
                                               alk ? s.alkLevel[2] : s.nicLevel[2]};
            bool whole = true;
            for (std::size_t f = 0; f < voltsFields.size(); ++f) {
                if (!cover.sole(i + voltsFields[f], 4)) {
                    whole = false;
                    continue;
                }
                Require(Holds(patched, i + voltsFields[f], volts(values[f])), "a record's volts are written as d.dd");
            }
            const std::array<std::pair<Index, qint16>, 2> flags{
                {{onceText, alk ? s.alkOnce : s.nicOnce}, {hideText, alk ? s.alkHide : s.nicHide}}};
            for (const auto &[offset, flag] : flags) {
                if (!cover.sole(i + offset, 3)) {
                    whole = false;
                    continue;
                }
                Require(Holds(patched, i + offset, onOff(flag)), "a record's flags are written as ON or OFF");
            }
            checked = checked || whole;
        }
    }
    return checked;
}

// The window's settings read back from the bytes that would be written, through the loader's
// path, for every field whose bytes lie in the file and belong to it alone. When the patch
// itself made or broke a pattern, the second scan reads other places and nothing is compared.
void CheckRoundTrip(const QByteArray &written, const PatchSettings &start, const ScanResult &scan,
                    const Coverage &cover, const PatchSettings &s, FuzzReport &report)
{
    const std::optional<HackImage> reloaded = ImageFromBytes(written);
    Require(reloaded.has_value(), "the bytes written load again");
    const ScanResult again = ScanHackImage(*reloaded, start);
    if (again.kind != scan.kind || !(again.places == scan.places))
        return;

    const Index lastIndex = reloaded->lastIndex;
    const auto owns = [&](Index at, int size) { return at + size - 1 <= lastIndex && cover.sole(at, size); };
    const auto untouched = [&](Index at) { return at <= lastIndex && cover.at(at) == 0; };
    const PatchSettings &got = again.settings;
    const FieldPlaces &p = scan.places;

    if (p.posPos1 != 0 && owns(p.posPos1, 2)) {
        Require(got.symX == s.symX && got.symY == s.symY, "the position reads back");
        report.positionRoundTrip = true;
    }
    if (p.calibPos != 0) {
        const std::array<std::pair<qint16, qint16>, 4> values{
            {{got.alkMax, s.alkMax}, {got.alkMin, s.alkMin}, {got.nicMax, s.nicMax}, {got.nicMin, s.nicMin}}};
        bool all = true;
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (!owns(p.calibPos + calibWords[k], 2)) {
                all = false;
                continue;
            }
            Require(values[k].first == values[k].second, "the calibration reads back");
        }
        // A 3.x file takes the hide flags; a 1.x file keeps those it was read with.
        const Index hide = p.calibPos + hideByte;
        if (scan.kind == HackKind::Version3x ? owns(hide, 1) : untouched(hide)) {
            const PatchSettings &want = scan.kind == HackKind::Version3x ? s : scan.settings;
            Require(got.alkHide == want.alkHide && got.nicHide == want.nicHide, "the hide flags read back");
        } else {
            all = false;
        }
        report.calibrationRoundTrip = report.calibrationRoundTrip || all;
    }
    if (scan.kind == HackKind::Version3x && p.levelPos != 0) {
        bool all = true;
        for (std::size_t i = 0; i < 3; ++i) {
            for (const auto &[offset, gotLevel, level] :
                 {std::tuple{levelWords[i], got.alkLevel[i], s.alkLevel[i]},
                  std::tuple{levelWords[i + 3], got.nicLevel[i], s.nicLevel[i]}}) {
                if (!owns(p.levelPos + offset, 2)) {
                    all = false;
                    continue;
                }
                Require(gotLevel == level, "the warning levels read back");
            }
        }
        if (owns(p.levelPos + onceWord, 2))
            Require(got.alkOnce == s.alkOnce && got.nicOnce == s.nicOnce, "the once flags read back");
        else
            all = false;
        report.levelsRoundTrip = report.levelsRoundTrip || all;
    }
}

void CheckEncode(const QByteArray &file, const HackImage &image, const PatchSettings &start, const ScanResult &scan,
                 const PatchSettings &s, bool windowValues, FuzzReport &report)
{
    HackImage patched = image;
    (void)EncodePatch(patched, s, scan.kind, scan.places);
    Require(patched.lastIndex == image.lastIndex, "the image keeps its length");

    const Coverage cover = Written(image, scan.kind, scan.places);
    for (Index k = 0; k < imageSize; ++k)
        if (cover.at(k) == 0)
            Require(At(patched, k) == At(image, k), "a byte outside the places written is unchanged");

    const QByteArray written = FileBytes(patched);
    Require(written.size() == file.size(), "the file written keeps its length");

    if (scan.kind == HackKind::Version3x && CheckRecords(image, patched, cover, s, windowValues))
        report.recordChecked = true;
    if (windowValues)
        CheckRoundTrip(written, start, scan, cover, s, report);
}

} // namespace

FuzzReport CheckHackFile(const QByteArray &bytes)
{
    FuzzReport report;
    const std::optional<HackImage> image = ImageFromBytes(bytes);
    Require(image.has_value() == (bytes.size() <= 5000), "a file is refused exactly when it is over 5000 bytes");
    if (!image) {
        report.refused = true;
        return report;
    }
    Require(FileBytes(*image) == bytes, "the image holds the file byte for byte");
    for (Index k = static_cast<Index>(bytes.size()); k < imageSize; ++k)
        Require(At(*image, k) == 0, "the image holds 0 after the file");

    PatchSettings start;
    ApplyPreset(start, 0);
    const ScanResult scan = ScanHackImage(*image, start);
    CheckScan(bytes, start, scan);

    Draw draw(bytes);
    CheckEncode(bytes, *image, start, scan, AnySettings(draw), false, report);
    CheckEncode(bytes, *image, start, scan, WindowSettings(draw), true, report);
    return report;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    (void)CheckHackFile(QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}
