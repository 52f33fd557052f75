// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The image's one access path and the scan over it: kinds, marker order, decoding.
#include "coretest.h"

#include <gtest/gtest.h>

namespace {

using prc::HackFile;
using prc::HackValues;
using prc::ResourceBuilder;

// Puts a single code resource into a database. The layout returned with the bytes records where
// the markers ended up, so tests can compare the scan's places with it instead of counting offsets
// by hand.
HackFile Build(const ResourceBuilder &code)
{
    return prc::BuildDatabase({}, {code});
}

// Scans from preset 0, so a setting the scan does not read from the bytes keeps its preset value.
// That is why some tests expect 280 or 210 where the file holds no such block.
ScanResult Scan(const QByteArray &bytes)
{
    return ScanHackImage(ImageOf(bytes), Preset0Settings());
}

TEST(ImageAccess, OutsideTheImageReadsZeroAndWritesNothing)
{
    HackImage image;
    // Every slot is made non-zero, so a 0 read outside cannot have come from a neighbouring slot,
    // and a stray write shows up in the comparison with the copy.
    image.hackData.fill(0xAA);
    image.lastIndex = 4999;
    const HackImage before = image;
    for (Index at : {-1, -32768, imageSize, imageSize + 1, 40000}) {
        EXPECT_EQ(ReadByte(image, at), 0) << at;
        WriteByte(image, at, 0x55);
    }
    // -1 and imageSize - 1 are left out here because a word there has one byte inside the image.
    // The word at -2 covers -2 and -1, so it is wholly outside.
    for (Index at : {-2, -32768, imageSize, 40000})
        WriteWord(image, at, 0x1234);
    EXPECT_EQ(image, before);
    // A word across either end: the half inside is read and written.
    WriteWord(image, -1, 0x1234);
    // The high byte 0x12 belongs to slot -1 and is dropped, while the low byte 0x34 lands in slot
    // 0. At the other end the high byte is the one inside, so the untouched fill reads as 0xAA00.
    EXPECT_EQ(image.hackData[0], 0x34);
    EXPECT_EQ(ReadWord(image, -1), 0x0034);
    EXPECT_EQ(ReadWord(image, imageSize - 1), qint16(0xAA00));
    WriteWord(image, imageSize - 1, 0x0102);
    EXPECT_EQ(image.hackData[imageSize - 1], 0x01);
    // Writing to the last slot does not move lastIndex: it tells where the loaded file ended, not
    // how far the image has been written.
    EXPECT_EQ(image.lastIndex, 4999);
}

TEST(ImageAccess, WordsAreBigEndianTwosComplement)
{
    HackImage image;
    WriteWord(image, 10, 0x0118);
    EXPECT_EQ(image.hackData[10], 0x01);
    EXPECT_EQ(image.hackData[11], 0x18);
    const std::array<std::pair<quint16, qint16>, 4> words{
        {{0x7FFF, 32767}, {0x8000, -32768}, {0xFFFF, -1}, {0x8001, -32767}}};
    // The bytes are stored directly, without WriteWord, so a byte order wrong in both the reader
    // and the writer cannot cancel out. For example 0x8001 is 32769, and less 65536 that is
    // -32767.
    for (const auto &[raw, value] : words) {
        image.hackData[20] = Byte(raw >> 8);
        image.hackData[21] = Byte(raw & 0xFF);
        EXPECT_EQ(ReadWord(image, 20), value) << std::hex << raw;
    }
}

TEST(Scan, Version3FileGivesEveryField)
{
    HackValues v;
    // Bars are stored from the top down: the first is the maximum and the last the minimum, here
    // 290 and 240. The two batteries get different values, so fields taken from the wrong one are
    // noticed.
    v.alkBars = {290, 283, 276, 269, 261, 254, 247, 240};
    v.nicBars = {280, 273, 266, 259, 251, 244, 237, 230};
    v.hideFlags = 0x01;
    v.alkLevels = {250, 240, 230};
    v.nicLevels = {240, 230, 220};
    v.onceFlags = 0x0002;
    // The word counts bytes from the top left, with 20 bytes to a row and 8 pixels to a byte. 57
    // is row 2 and byte 17, and 17 * 8 gives x 136.
    v.screenOffset = 2 * 20 + 17; // x 136, y 2
    const auto file = prc::MakeVersion3Hack(v);
    const ScanResult scan = Scan(file.bytes);

    EXPECT_EQ(scan.kind, HackKind::Version3x);
    EXPECT_EQ(scan.places, PlacesOf(file.layout));
    // Starting from the preset and changing only the fields the file supplies also checks that the
    // scan leaves the other settings alone.
    PatchSettings expected = Preset0Settings();
    expected.symX = 136, expected.symY = 2;
    expected.alkMax = 290, expected.alkMin = 240, expected.nicMax = 280, expected.nicMin = 230;
    expected.alkHide = 1, expected.nicHide = 0;
    expected.alkLevel = {250, 240, 230};
    expected.nicLevel = {240, 230, 220};
    expected.alkOnce = 0, expected.nicOnce = 1;
    EXPECT_EQ(scan.settings, expected) << "bars are not read: they keep the start values";
}

// There is no warning block here, so levelPos stays 0, which stands for not found, and the fields
// kept in that block must come through from the settings passed in.
TEST(Scan, Version1FileKeepsTheStartLevelsAndOnceFlags)
{
    HackValues v;
    v.alkBars[0] = 300;
    v.hideFlags = 0x03;
    const auto file = prc::MakeVersion1Hack(v);
    PatchSettings start = Preset0Settings();
    // These differ from the preset's levels, so the test can tell keeping the caller's values from
    // falling back to preset 0.
    start.alkLevel = {230, 220, 210};
    start.nicOnce = 1;
    const ScanResult scan = ScanHackImage(ImageOf(file.bytes), start);

    EXPECT_EQ(scan.kind, HackKind::Version1x);
    EXPECT_EQ(scan.places.levelPos, 0);
    EXPECT_EQ(scan.settings.alkMax, 300);
    EXPECT_EQ(scan.settings.alkHide, 1) << "the hide flags are read whatever the kind";
    EXPECT_EQ(scan.settings.nicHide, 1);
    EXPECT_EQ(scan.settings.alkLevel, start.alkLevel);
    EXPECT_EQ(scan.settings.nicOnce, 1);
}

// Marker order decides the kind; the last marker of each sort gives its values.
struct OrderCase {
    std::string name;
    std::string blocks; // C calibration, W warning, P operand, in file order
    HackKind kind;
};

class MarkerOrder : public testing::TestWithParam<OrderCase> {};

// The row's letters are turned into a code resource, and the scan of it is compared with the
// layout the builder recorded. Kind and values are checked apart, since a block can supply values
// without deciding the kind.
TEST_P(MarkerOrder, LastBlockMarkerGivesTheKind)
{
    const OrderCase &c = GetParam();
    ResourceBuilder code("code", 1000);
    code.code(20);
    int calibrations = 0, warnings = 0;
    for (char piece : c.blocks) {
        HackValues v;
        // Each block carries its own number, so the result shows which one was read: the first
        // calibration holds 300 and the second 301, and likewise 240 and 241 for the warnings.
        v.alkBars[0] = quint16(300 + calibrations);
        v.alkLevels[0] = quint16(240 + warnings);
        if (piece == 'C')
            code.calibrationBlock(v), ++calibrations;
        if (piece == 'W')
            code.warningBlock(v), ++warnings;
        if (piece == 'P')
            code.positionOperand(1);
        // A stretch of other code follows each piece, so the scan has to find the markers apart
        // from one another rather than back to back.
        code.code(18);
    }
    const auto file = Build(code);
    const ScanResult scan = Scan(file.bytes);

    EXPECT_EQ(scan.kind, c.kind);
    EXPECT_EQ(scan.places, PlacesOf(file.layout));
    // The counter is one past the last block written: after two calibrations 300 + 2 - 1 gives
    // 301. With none, the preset's 280 must remain.
    EXPECT_EQ(scan.settings.alkMax, calibrations ? 300 + calibrations - 1 : 280);
    // This holds whatever the kind. In the WCPP row the later calibration makes the file
    // Version1x, yet the level is still 240 from the warning block.
    EXPECT_EQ(scan.settings.alkLevel[0], warnings ? 240 + warnings - 1 : 210);
}

// Only calibration and warning markers decide the kind, and the one later in the file wins, so CW
// and WC differ. Operands have no say: PP alone stays None.
INSTANTIATE_TEST_SUITE_P(Scan, MarkerOrder,
                         testing::Values(OrderCase{"NothingAtAll", "", HackKind::None},
                                         OrderCase{"OperandsAloneDoNotCount", "PP", HackKind::None},
                                         OrderCase{"CalibrationOnly", "CPP", HackKind::Version1x},
                                         OrderCase{"CalibrationThenWarning", "CWPP", HackKind::Version3x},
                                         OrderCase{"WarningThenCalibration", "WCPP", HackKind::Version1x},
                                         OrderCase{"WarningWithoutCalibration", "WPP", HackKind::Version3x},
                                         OrderCase{"TwoCalibrationsSecondWins", "CCW", HackKind::Version3x},
                                         OrderCase{"TwoWarningsSecondWins", "CWPW", HackKind::Version3x},
                                         OrderCase{"OneOperand", "CWP", HackKind::Version3x},
                                         OrderCase{"ThreeOperandsLastIsSecond", "PCPWP", HackKind::Version3x}),
                         RowName{});

// An offset word and the pixel position it stands for: y is the offset divided by 20, and x is the
// remainder times 8.
struct PositionCase {
    std::string name;
    quint16 offset;
    qint16 symX, symY;
};

class PositionDecode : public testing::TestWithParam<PositionCase> {};

TEST_P(PositionDecode, FirstOperandGivesThePosition)
{
    const PositionCase &c = GetParam();
    HackValues v;
    v.screenOffset = c.offset;
    // Decoded by mistake, this would be 4660, that is x 0 and y 233, which no row expects.
    v.screenOffset2 = 0x1234; // later operands are not decoded
    const ScanResult scan = Scan(prc::MakeVersion3Hack(v).bytes);
    EXPECT_EQ(scan.settings.symX, c.symX);
    EXPECT_EQ(scan.settings.symY, c.symY);
}

// 2959 is 147 * 20 + 19, hence 152 and 147. Negative words divide downwards, so the remainder
// stays between 0 and 19: -1 is -1 * 20 + 19, and -32768 is -1639 * 20 + 12, giving x 96. Division
// towards zero would turn -1 into x -8.
INSTANTIATE_TEST_SUITE_P(Scan, PositionDecode,
                         testing::Values(PositionCase{"TopLeft", 0, 0, 0}, PositionCase{"EndOfFirstRow", 19, 152, 0},
                                         PositionCase{"SecondRowEnd", 39, 152, 1},
                                         PositionCase{"BottomRight", 2959, 152, 147},
                                         PositionCase{"BelowTheScreen", 3200, 0, 160},
                                         // Damaged: the word reads negative; x stays on the grid.
                                         PositionCase{"AllOnes", 0xFFFF, 152, -1},
                                         PositionCase{"MostNegative", 0x8000, 96, -1639}),
                         RowName{});

// In both the byte and the word, bit 0 belongs to the alkaline setting and bit 1 to the NiCad one.
// The settings hold plain 0 or 1, so a mask result of 2 must not get through.
struct FlagsCase {
    std::string name;
    quint8 hideByte;
    quint16 onceWord;
    qint16 alkHide, nicHide, alkOnce, nicOnce;
};

class FlagsDecode : public testing::TestWithParam<FlagsCase> {};

TEST_P(FlagsDecode, OnlyTheirBitsCount)
{
    const FlagsCase &c = GetParam();
    HackValues v;
    v.hideFlags = c.hideByte;
    v.onceFlags = c.onceWord;
    const PatchSettings s = Scan(prc::MakeVersion3Hack(v).bytes).settings;
    EXPECT_EQ(s.alkHide, c.alkHide);
    EXPECT_EQ(s.nicHide, c.nicHide);
    EXPECT_EQ(s.alkOnce, c.alkOnce);
    EXPECT_EQ(s.nicOnce, c.nicOnce);
}

// 0xFC and 0xFFFC set everything except the two used bits and must read as all clear. 0x0100 would
// set alkOnce if the word's bytes were taken in the wrong order.
INSTANTIATE_TEST_SUITE_P(Scan, FlagsDecode,
                         testing::Values(FlagsCase{"AllClear", 0x00, 0x0000, 0, 0, 0, 0},
                                         FlagsCase{"AllBitsSet", 0xFF, 0xFFFF, 1, 1, 1, 1},
                                         FlagsCase{"NiCadOnly", 0x02, 0x0002, 0, 1, 0, 1},
                                         FlagsCase{"OtherBitsIgnored", 0xFC, 0xFFFC, 0, 0, 0, 0},
                                         FlagsCase{"OnceHighByteIgnored", 0x01, 0x0100, 1, 0, 0, 0},
                                         FlagsCase{"OnceBoth", 0x00, 0x0003, 0, 0, 1, 1}),
                         RowName{});

TEST(Scan, WordsWithTheHighBitDecodeAsNegative)
{
    HackValues v;
    v.alkBars[0] = 0x8001;
    v.nicBars[7] = 0xFFFF;
    v.alkLevels[2] = 0x8000;
    const PatchSettings s = Scan(prc::MakeVersion3Hack(v).bytes).settings;
    EXPECT_EQ(s.alkMax, -32767);
    EXPECT_EQ(s.nicMin, -1);
    EXPECT_EQ(s.alkLevel[2], -32768);
    // The scan passes damaged values on as they are, without clamping, and it is this check that
    // tells they do not fit the controls.
    EXPECT_FALSE(InsideControlRanges(s));
    // The maximum is now far below the minimum, and the last bar still takes the lower of the two.
    EXPECT_EQ(ComputeBars(s.alkMin, s.alkMax)[7], -32767);
}

TEST(Scan, MarkerInTheLastEightBytesIsNotFound)
{
    ResourceBuilder code("code", 1000);
    // The eight marker bytes end the file, so the marker starts at length - 8, one past the last
    // start the scan examines.
    code.code(40).raw(QByteArray::fromHex("0102030405060708"));
    const auto file = Build(code);
    const ScanResult scan = Scan(file.bytes);
    EXPECT_EQ(scan.kind, HackKind::None);
    EXPECT_EQ(scan.places.calibPos, 0);

    // One byte more and it counts; its fields past the file's end read 0.
    const ScanResult longer = Scan(file.bytes + QByteArray(1, '\x01'));
    EXPECT_EQ(longer.kind, HackKind::Version1x);
    // The fields begin right after the eight-byte marker, which is the old file size and so the
    // place of the one added byte.
    EXPECT_EQ(longer.places.calibPos, file.bytes.size());
    // The added 0x01 is the high byte of the maximum, and the missing low byte reads as 0, giving
    // 256. The fields after it lie wholly past the end and replace the preset with 0.
    EXPECT_EQ(longer.settings.alkMax, 0x0100);
    EXPECT_EQ(longer.settings.alkMin, 0);
    EXPECT_EQ(longer.settings.alkHide, 0);
}

TEST(Scan, FilesOfEightBytesOrFewerAreNotScanned)
{
    // With eight bytes or fewer, length - 9 is negative and there is no start to examine, so even
    // the complete marker in the third string is not found.
    for (const char *hex : {"", "01", "0102030405060708", "263C00000015"})
        EXPECT_EQ(Scan(QByteArray::fromHex(hex)).places, FieldPlaces{}) << hex;
}

TEST(Scan, BlockAtTheImageEndReadsZeroPastIt)
{
    // A 5000-byte file whose warning marker is the last one the scan examines: its fields
    // reach 47 bytes past the marker, far past slot 5000.
    QByteArray bytes = prc::CodeFiller(4991, 3) + QByteArray::fromHex("010203040506070111");
    ASSERT_EQ(bytes.size(), maxFileSize);
    const ScanResult scan = Scan(bytes);
    EXPECT_EQ(scan.kind, HackKind::Version3x);
    // The marker starts at 4991, the last start examined in 5000 bytes, and its fields begin 10
    // bytes on, already past the end of the file.
    EXPECT_EQ(scan.places.levelPos, 5001);
    // Zeros, not the preset's levels: once the marker is found its fields are decoded, even where
    // there is nothing left to read.
    EXPECT_EQ(scan.settings.alkLevel, (std::array<qint16, 3>{0, 0, 0}));
    EXPECT_EQ(scan.settings.nicOnce, 0);
}

// Cuts one file at every length from empty to whole and works out the expected result from the
// layout, so each marker and field is seen just before and just after it comes into reach.
TEST(Scan, TruncatedAtEveryLength)
{
    HackValues v;
    v.screenOffset = 57;
    const auto file = prc::MakeVersion3Hack(v);
    const int calibMarker = file.layout.calibrationMarkers.front();
    const int warningMarker = file.layout.warningMarkers.front();
    const int operand1 = file.layout.positionOperands.front();
    const int operand2 = file.layout.positionOperands.back();
    for (int length = 0; length <= file.bytes.size(); ++length) {
        SCOPED_TRACE(length);
        const ScanResult scan = Scan(file.bytes.left(length));
        // A pattern counts when it starts at or before the last start examined, length - 9.
        const auto found = [&](int at) { return at <= length - 9; };
        // The warning marker is asked first because it comes later in this file: once it is within
        // reach it overrides the calibration marker.
        const HackKind kind = found(warningMarker) ? HackKind::Version3x
                              : found(calibMarker) ? HackKind::Version1x
                                                   : HackKind::None;
        ASSERT_EQ(scan.kind, kind);
        // A place is where the fields start, not the marker: 8 bytes on for calibration, 10 for
        // the warning and 4 for an operand. It stays 0 until the pattern counts.
        ASSERT_EQ(scan.places.calibPos, found(calibMarker) ? calibMarker + 8 : 0);
        ASSERT_EQ(scan.places.levelPos, found(warningMarker) ? warningMarker + 10 : 0);
        ASSERT_EQ(scan.places.posPos1, found(operand1) ? operand1 + 4 : 0);
        ASSERT_EQ(scan.places.posPos2, found(operand2) ? operand2 + 4 : 0);
        // A field cut by the end reads its missing bytes as 0, never more than the file held.
        if (found(calibMarker)) {
            const int alkMinAt = calibMarker + 8 + calibAlkMin;
            ASSERT_EQ(scan.settings.alkMin, length >= alkMinAt + 2 ? 210 : 0); // 00 D2, cut after 00 or before
        }
        // Unlike the minimum, the position has no half-read case. The operand first counts when
        // the file reaches 9 bytes from its start, and its offset word, at 4 and 5, is then
        // complete.
        if (found(operand1)) {
            ASSERT_EQ(scan.settings.symX, 136);
            ASSERT_EQ(scan.settings.symY, 2);
        }
    }
}

} // namespace
