// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Encoding the settings into the image: the bytes at each place, and nothing elsewhere.
#include "coretest.h"
#include "encoder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using prc::HackFile;
using prc::HackValues;
using Skipped = std::vector<SkippedPart>;

// The window's state after loading `file`: the decoded settings with current bars.
PatchSettings LoadedSettings(const HackFile &file)
{
    // The bars are computed again from the scanned maximum and minimum because the encoder writes
    // the bars it finds in the settings. A test that changes a maximum or minimum later must
    // compute them once more if it looks at the thresholds.
    PatchSettings s = ScanHackImage(ImageOf(file.bytes), Preset0Settings()).settings;
    ComputeAlkBars(s);
    ComputeNicBars(s);
    return s;
}

// One encoding's result: the file's bytes after the patch, and the encoder's own account of which
// parts it wrote.
struct Encoded {
    QByteArray bytes;
    EncodeReport report;
};

// Encodes into a fresh image, so `file` stays as the "before" side of a comparison. The places
// come from the layout the builder recorded, not from a scan, so a wrong place found by the scan
// cannot pass for an encoder error.
Encoded Encode(const HackFile &file, const PatchSettings &s, HackKind kind)
{
    HackImage image = ImageOf(file.bytes);
    const EncodeReport report = EncodePatch(image, s, kind, PlacesOf(file.layout));
    EXPECT_EQ(image.lastIndex, file.bytes.size() - 1) << "the encoder never touches the length";
    return {FileBytes(image), report};
}

// Half-open byte ranges [from, from + size) where changes are allowed.
using Regions = std::vector<std::pair<int, int>>;

// Fails for a changed byte outside `regions` and for a region in which nothing changed.
void ExpectChangesOnlyIn(const QByteArray &before, const QByteArray &after, const Regions &regions)
{
    // The sizes must agree before both arrays are indexed together. A failed ASSERT leaves only
    // this helper, which is why it returns void; the calling test goes on.
    ASSERT_EQ(before.size(), after.size());
    std::set<int> allowed;
    for (const auto &[from, size] : regions)
        for (int k = from; k < from + size; ++k)
            allowed.insert(k);
    // With no regions at all this loop demands that the two files are equal byte for byte, which
    // is how the case for kind None uses it.
    for (int k = 0; k < before.size(); ++k) {
        if (!allowed.count(k)) {
            EXPECT_EQ(before[k], after[k]) << "byte " << k << " changed outside the field's place";
        }
    }
    // A region passes as soon as one of its bytes differs, so each range has to be kept as narrow
    // as the field; a byte inside it that stayed the same is not reported.
    for (const auto &[from, size] : regions)
        EXPECT_NE(before.mid(from, size), after.mid(from, size)) << "nothing written at " << from;
}

// The round trip holds only for bars that lie where the computation puts them. From 290 down to
// 240 the step is 50 / 7, about 7.14, which rounds to 283, 276, 269, 261, 254 and 247, the values
// used here. Uneven bars would be replaced by computed ones and the bytes would differ.
TEST(Encoder, WritingBackWhatWasReadChangesNoByte)
{
    HackValues v;
    v.alkBars = {290, 283, 276, 269, 261, 254, 247, 240};
    v.hideFlags = 0x02;
    v.alkLevels = {250, 240, 230};
    v.onceFlags = 0x0001;
    v.screenOffset = 57;
    for (const HackFile &file : {prc::MakeVersion3Hack(v), prc::MakeVersion3Hack(), prc::MakeVersion1Hack(v)}) {
        // Only the kind is taken from this scan, so empty settings are enough as its starting
        // point; the settings to encode come from LoadedSettings.
        const HackKind kind = ScanHackImage(ImageOf(file.bytes), {}).kind;
        EXPECT_EQ(Encode(file, LoadedSettings(file), kind).bytes, file.bytes);
    }
}

// A position in pixels and the hex of the two operands expected for it, the second being twice the
// first.
struct PositionCase {
    std::string name;
    qint16 symX, symY;
    QByteArray first, second;
};

class PositionBytes : public testing::TestWithParam<PositionCase> {};

TEST_P(PositionBytes, ScreenOffsetAtBothOperands)
{
    const PositionCase &c = GetParam();
    const HackFile file = prc::MakeVersion3Hack();
    PatchSettings s = LoadedSettings(file);
    // The settings change after loading, so the expected operands cannot simply be those the file
    // already held.
    s.symX = c.symX, s.symY = c.symY;
    const QByteArray bytes = Encode(file, s, HackKind::Version3x).bytes;
    EXPECT_EQ(BytesAt(bytes, file.layout.posPos1(), 2), QByteArray::fromHex(c.first));
    EXPECT_EQ(BytesAt(bytes, file.layout.posPos2(), 2), QByteArray::fromHex(c.second));
}

// The first operand is y * 20 + x / 8, a byte offset with 20 bytes to a row: 147 * 20 + 152 / 8 =
// 2959, or 0B8F, and doubled 5918, or 171E. The division drops the remainder, so x = 15 gives
// column 1, the same as x = 8.
INSTANTIATE_TEST_SUITE_P(Encoder, PositionBytes,
                         testing::Values(PositionCase{"BottomRight", 152, 147, "0B8F", "171E"},
                                         PositionCase{"OneRowOneByte", 8, 1, "0015", "002A"},
                                         PositionCase{"TopLeft", 0, 0, "0000", "0000"},
                                         PositionCase{"XOffTheGridRoundsDown", 15, 0, "0001", "0002"}),
                         RowName{});

// The bytes written at a field's place, read back as the hack reads them.
struct BytesCase {
    // `values` is what the file holds beforehand, chosen to differ from `expected` so that a byte
    // left unwritten shows. `change` and `at` are plain function pointers, so the lambdas in the
    // table cannot capture anything.
    std::string name;
    HackValues values;
    bool version3;
    void (*change)(PatchSettings &);
    int (*at)(const prc::HackLayout &);
    int count;
    QByteArray expected; // hex
};

class FieldBytes : public testing::TestWithParam<BytesCase> {};

// The kind is set from the row instead of being scanned, so a row tests the encoder alone.
TEST_P(FieldBytes, AtTheirPlace)
{
    const BytesCase &c = GetParam();
    const HackFile file = c.version3 ? prc::MakeVersion3Hack(c.values) : prc::MakeVersion1Hack(c.values);
    PatchSettings s = LoadedSettings(file);
    // This runs after the bars were computed, and nothing computes them again before encoding. A
    // row that wants other thresholds has to supply settings with their bars, as Preset0Settings
    // does.
    c.change(s);
    const QByteArray bytes = Encode(file, s, c.version3 ? HackKind::Version3x : HackKind::Version1x).bytes;
    EXPECT_EQ(BytesAt(bytes, c.at(file.layout), c.count), QByteArray::fromHex(c.expected));
}

// Fills each battery's bars with one value. With 1111 and 2222 in the file, none of the expected
// threshold bytes is 11 or 22, so a slot the encoder missed stands out.
HackValues BarsOf(qint16 alk, qint16 nic)
{
    HackValues v;
    v.alkBars.fill(alk);
    v.nicBars.fill(nic);
    return v;
}

// The flags the file holds before encoding. FE and FFFD are the exact opposites of the expected 01
// and 0002, so a flag merged into the old bits, instead of replacing them, would fail.
HackValues FlagsOf(Byte hide, quint16 once)
{
    HackValues v;
    v.hideFlags = hide;
    v.onceFlags = once;
    return v;
}

// Values are stored high byte first: 280 is 0118. Preset 0 runs from 280 to 210 in steps of 10 for
// alkaline, then from 245 to 210 in steps of 5 for NiCad. In both flag fields alkaline is bit 0
// and NiCad bit 1.
INSTANTIATE_TEST_SUITE_P(
    Encoder, FieldBytes,
    testing::Values(
        // Thresholds from the top bar down, whatever the file held.
        BytesCase{"ThresholdsFromTheTopBarDown", BarsOf(0x1111, 0x2222), false,
                  [](PatchSettings &s) { s = Preset0Settings(); },
                  [](const prc::HackLayout &l) { return l.calibPos(); }, 32,
                  "0118010E010400FA00F000E600DC00D200F500F000EB00E600E100DC00D700D2"},
        // The flags replace the whole byte and the whole word.
        BytesCase{"HideFlagsReplaceTheWholeByte", FlagsOf(0xFE, 0xFFFD), true,
                  [](PatchSettings &s) { s.alkHide = 1, s.nicHide = 0, s.alkOnce = 0, s.nicOnce = 1; },
                  [](const prc::HackLayout &l) { return l.calibPos() + 32; }, 1, "01"},
        BytesCase{"OnceFlagsReplaceTheWholeWord", FlagsOf(0xFE, 0xFFFD), true,
                  [](PatchSettings &s) { s.alkHide = 1, s.nicHide = 0, s.alkOnce = 0, s.nicOnce = 1; },
                  [](const prc::HackLayout &l) { return l.levelPos() + 36; }, 2, "0002"},
        BytesCase{"LevelsAtTheirPlaces", HackValues{}, true,
                  [](PatchSettings &s) {
                      // Levels lie 6 bytes apart: two bytes of value, then four (0000003C) that
                      // belong to the file and must survive. The six levels fill offsets 0 to 35,
                      // and the once word follows at 36.
                      s.alkLevel = {250, 240, 230};
                      // Values with two different bytes each would reveal a swapped byte order or
                      // two levels exchanged.
                      s.nicLevel = {0x0123, 0x0456, 0x0789};
                  },
                  [](const prc::HackLayout &l) { return l.levelPos(); }, 38,
                  "00FA0000003C00F00000003C00E60000003C01230000003C04560000003C07890000003C0000"}),
    RowName{});

// What a kind does not write stays as it was: a 1.x image that also holds a warning block
// and an info text gets only its position and thresholds (only kind 2 writes the rest),
// and kind None changes nothing.
struct KeptCase {
    std::string name;
    HackKind kind;
    Regions (*written)(const prc::HackLayout &);
};

class KindKeeps : public testing::TestWithParam<KeptCase> {};

// The position and bars are moved away from the loaded ones because ExpectChangesOnlyIn also fails
// when a listed region did not change. The report must be complete as well: a part that the kind
// does not write is not counted as skipped.
TEST_P(KindKeeps, WhatItDoesNotWrite)
{
    const KeptCase &c = GetParam();
    const HackFile file = prc::MakeVersion3Hack();
    PatchSettings s = LoadedSettings(file);
    ApplyPreset(s, 7);
    ComputeAlkBars(s);
    ComputeNicBars(s);
    s.symX = 8, s.symY = 40;
    const Encoded e = Encode(file, s, c.kind);
    ExpectChangesOnlyIn(file.bytes, e.bytes, c.written(file.layout));
    EXPECT_TRUE(e.report.complete(c.kind));
    EXPECT_TRUE(e.report.skipped(c.kind).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Encoder, KindKeeps,
    testing::Values(KeptCase{"Version1KeepsHideFlagsLevelsAndTexts", HackKind::Version1x,
                             [](const prc::HackLayout &l) {
                                 // The 32 bytes are the sixteen thresholds. The hide flags at
                                 // calibPos + 32 are left out on purpose, so a 1.x encoding that
                                 // touched them would fail.
                                 return Regions{{l.posPos1(), 2}, {l.posPos2(), 2}, {l.calibPos(), 32}};
                             }},
                    KeptCase{"KindNoneChangesNothing", HackKind::None,
                             [](const prc::HackLayout &) { return Regions{}; }}),
    RowName{});

// Change one setting: only its own bytes change, in the blocks and in the info texts.
struct OneSettingCase {
    std::string name;
    void (*change)(PatchSettings &);
    Regions (*places)(const prc::HackLayout &);
};

// The place of a field in the first alkaline record, counted from the start of its label. The
// layout must hold at least one label, since front() on an empty list is undefined; the version 3
// hack used by these cases has one.
int Alk(const prc::HackLayout &l, int field)
{
    return l.alkalineLabels.front() + field;
}
int Nic(const prc::HackLayout &l, int field)
{
    return l.nicadLabels.front() + field;
}

class OneSetting : public testing::TestWithParam<OneSettingCase> {};

TEST_P(OneSetting, EveryOtherByteUnchanged)
{
    const HackFile file = prc::MakeVersion3Hack();
    const PatchSettings before = LoadedSettings(file);
    PatchSettings after = before;
    GetParam().change(after);
    // A new maximum or minimum moves the bars between them, so the thresholds follow only after
    // this. For a setting that leaves both alone it changes nothing.
    ComputeAlkBars(after);
    ComputeNicBars(after);
    const Encoded e = Encode(file, after, HackKind::Version3x);
    EXPECT_TRUE(e.report.complete(HackKind::Version3x));
    // Both sides are encodings, one with the old and one with the new settings. Anything the
    // encoder rewrites regardless of the setting is therefore the same on both and does not count
    // as a change.
    ExpectChangesOnlyIn(Encode(file, before, HackKind::Version3x).bytes, e.bytes, GetParam().places(file.layout));
}

using L = prc::HackLayout;
namespace info = prc::info;

INSTANTIATE_TEST_SUITE_P(
    Encoder, OneSetting,
    testing::Values(OneSettingCase{"SymX", [](PatchSettings &s) { s.symX = 64; },
                                   [](const L &l) {
                                       // Both coordinates are packed into one offset, so changing
                                       // either of them rewrites both operands.
                                       return Regions{{l.posPos1(), 2}, {l.posPos2(), 2}};
                                   }},
                    OneSettingCase{"SymY", [](PatchSettings &s) { s.symY = 147; },
                                   [](const L &l) {
                                       return Regions{{l.posPos1(), 2}, {l.posPos2(), 2}};
                                   }},
                    OneSettingCase{"AlkMax", [](PatchSettings &s) { s.alkMax = 300; },
                                   [](const L &l) {
                                       // The maximum is the top bar and moves the six below it
                                       // too: 7 * 2 = 14 bytes. The eighth bar, at calibPos + 14,
                                       // is the minimum and must stay.
                                       return Regions{{l.calibPos(), 14}, {Alk(l, info::max), 4}};
                                   }},
                    OneSettingCase{"AlkMin", [](PatchSettings &s) { s.alkMin = 200; },
                                   [](const L &l) {
                                       // The mirror of AlkMax: the top bar stays, so the range
                                       // starts one slot later and ends with the eighth bar.
                                       return Regions{{l.calibPos() + 2, 14}, {Alk(l, info::min), 4}};
                                   }},
                    OneSettingCase{"NicMax", [](PatchSettings &s) { s.nicMax = 280; },
                                   [](const L &l) {
                                       // The NiCad bars follow the eight alkaline ones, so they
                                       // start at 8 * 2 = 16; their minimum at offset 30 stays.
                                       return Regions{{l.calibPos() + 16, 14}, {Nic(l, info::max), 4}};
                                   }},
                    OneSettingCase{"NicMin", [](PatchSettings &s) { s.nicMin = 150; },
                                   [](const L &l) {
                                       return Regions{{l.calibPos() + 18, 14}, {Nic(l, info::min), 4}};
                                   }},
                    OneSettingCase{"AlkLevel1", [](PatchSettings &s) { s.alkLevel[0] = 250; },
                                   [](const L &l) {
                                       return Regions{{l.levelPos(), 2}, {Alk(l, info::level[0]), 4}};
                                   }},
                    OneSettingCase{"AlkLevel2", [](PatchSettings &s) { s.alkLevel[1] = 185; },
                                   [](const L &l) {
                                       return Regions{{l.levelPos() + 6, 2}, {Alk(l, info::level[1]), 4}};
                                   }},
                    OneSettingCase{"NicLevel3", [](PatchSettings &s) { s.nicLevel[2] = 150; },
                                   [](const L &l) {
                                       // The third NiCad level is the sixth of the row, so it lies
                                       // at 5 * 6 = 30.
                                       return Regions{{l.levelPos() + 30, 2}, {Nic(l, info::level[2]), 4}};
                                   }},
                    OneSettingCase{"AlkHide", [](PatchSettings &s) { s.alkHide = 1; },
                                   [](const L &l) {
                                       // AlkHide and NicHide share this byte and differ only in
                                       // the bit, so the two cases list the same place in the
                                       // block but different info texts.
                                       return Regions{{l.calibPos() + 32, 1}, {Alk(l, info::hide), 3}};
                                   }},
                    OneSettingCase{"NicHide", [](PatchSettings &s) { s.nicHide = 1; },
                                   [](const L &l) {
                                       return Regions{{l.calibPos() + 32, 1}, {Nic(l, info::hide), 3}};
                                   }},
                    OneSettingCase{"AlkOnce", [](PatchSettings &s) { s.alkOnce = 1; },
                                   [](const L &l) {
                                       // The once flags are a word at levelPos + 36 with its high
                                       // byte first. Both flags are in the low byte, so only
                                       // offset 37 may change.
                                       return Regions{{l.levelPos() + 37, 1}, {Alk(l, info::once), 3}};
                                   }},
                    OneSettingCase{"NicOnce", [](PatchSettings &s) { s.nicOnce = 1; },
                                   [](const L &l) {
                                       return Regions{{l.levelPos() + 37, 1}, {Nic(l, info::once), 3}};
                                   }}),
    RowName{});

TEST(InfoText, RecordFieldsAsText)
{
    const HackFile file = prc::MakeVersion3Hack();
    PatchSettings s = LoadedSettings(file);
    // The bars are not computed again here, yet the texts show the new values: the records are
    // written from the maximum and minimum themselves, not from the bars.
    s.alkMax = 285, s.alkMin = 150, s.alkLevel = {300, 100, 999}, s.alkOnce = 1, s.alkHide = 0;
    s.nicOnce = 0, s.nicHide = 1;
    const QByteArray bytes = Encode(file, s, HackKind::Version3x).bytes;
    const int a = file.layout.alkalineLabels.front(), n = file.layout.nicadLabels.front();
    EXPECT_EQ(bytes.mid(a + info::max, 4), "2.85");
    EXPECT_EQ(bytes.mid(a + info::min, 4), "1.50");
    EXPECT_EQ(bytes.mid(a + info::level[0], 4), "3.00");
    EXPECT_EQ(bytes.mid(a + info::level[1], 4), "1.00");
    EXPECT_EQ(bytes.mid(a + info::level[2], 4), "9.99");
    // ON carries a blank to make three characters, so that it covers the last letter of an OFF
    // that stood there.
    EXPECT_EQ(bytes.mid(a + info::once, 3), "ON ");
    EXPECT_EQ(bytes.mid(a + info::hide, 3), "OFF");
    EXPECT_EQ(bytes.mid(n + info::once, 3), "OFF");
    EXPECT_EQ(bytes.mid(n + info::hide, 3), "ON ");
    // A setting that was not changed is written out as it was loaded.
    EXPECT_EQ(bytes.mid(n + info::max, 4), "2.45");
}

TEST(InfoText, EveryLabelGetsItsRecord)
{
    prc::ResourceBuilder text("tSTR", 1000);
    text.text("Info\n").infoRecords({}).text("\nAgain: Alk").infoRecords({});
    const HackFile file = prc::BuildDatabase({}, {text});
    // Without this check an empty list of labels would let the loop over them pass without
    // comparing anything.
    ASSERT_EQ(file.layout.alkalineLabels.size(), 2u);
    PatchSettings s = Preset0Settings();
    s.alkMax = 350, s.nicMin = 140;
    const QByteArray bytes = Encode(file, s, HackKind::Version3x).bytes;
    // Each record is looked at, so an encoder that stopped after the first label would fail on the
    // second.
    for (int at : file.layout.alkalineLabels)
        EXPECT_EQ(bytes.mid(at + info::max, 4), "3.50");
    for (int at : file.layout.nicadLabels)
        EXPECT_EQ(bytes.mid(at + info::min, 4), "1.40");
}

TEST(InfoText, LabelsMatchExactlyAndNeverAtIndexZero)
{
    // "Aline:" and "NICAD:" differ in case; the label at index 0 is not examined.
    QByteArray bytes =
        "aline:" + QByteArray(200, ' ') + "Aline:" + QByteArray(200, ' ') + "NICAD:" + QByteArray(200, ' ');
    // The blanks after each label are room in which a record written by a wrong match would show.
    HackImage image = ImageOf(bytes);
    PatchInfoText(image, Preset0Settings());
    EXPECT_EQ(FileBytes(image), bytes);
}

// Mended: a record near the end of the image writes nothing past it.
TEST(InfoText, RecordPastTheImageEndIsCut)
{
    // The label takes 4990 to 4995 and the four letters 4996 to 4999, which fills the file to its
    // last byte. The record's fields do not fit behind the label.
    QByteArray bytes = prc::CodeFiller(4990, 5) + "aline:" + "abcd";
    ASSERT_EQ(bytes.size(), maxFileSize);
    HackImage image = ImageOf(bytes);
    PatchInfoText(image, Preset0Settings());
    EXPECT_EQ(image.lastIndex, 4999);
    // Slot 5000 exists in the image but lies past the file, so FileBytes would not show a write
    // there; it has to be checked directly.
    EXPECT_EQ(image.hackData[5000], 0);
    EXPECT_EQ(FileBytes(image), bytes);
}

// Mended: a field whose place is near the end of the image writes only the slots inside it.
TEST(Encoder, BlockPlacesNearTheImageEndWriteOnlyInside)
{
    HackImage image = ImageOf(prc::CodeFiller(maxFileSize, 6));
    const HackImage before = image;
    // The order is calibPos, levelPos, posPos1, posPos2. The first operand starts just past the
    // file, the thresholds and the second operand overlap at 4999, and the levels have room for
    // two of their six values: 4990, 4996, then 5002, which is outside.
    FieldPlaces places{4999, 4990, 5000, 4998};
    PatchSettings s = Preset0Settings();
    s.symX = 152, s.symY = 147;
    const EncodeReport report = EncodePatch(image, s, HackKind::Version3x, places);
    // Only posPos2 lies wholly inside the file, so only that counts as written.
    EXPECT_EQ(report.skipped(HackKind::Version3x),
              (Skipped{SkippedPart::PositionPartly, SkippedPart::CalibrationAndHide, SkippedPart::LevelsAndOnce}));
    EXPECT_EQ(image.lastIndex, 4999);
    EXPECT_EQ(image.hackData[4990], 0x00); // alkLevel(1), high byte
    EXPECT_EQ(image.hackData[4991], 0xD2);
    EXPECT_EQ(image.hackData[4996], 0x00); // alkLevel(2)
    EXPECT_EQ(image.hackData[4997], 0xBE);
    EXPECT_EQ(image.hackData[4998], 0x17); // posPos2, 5918, high byte
    // The second operand's low byte would be 1E. Finding 01 here shows that the thresholds are
    // written after the position, so changing that order breaks this test.
    EXPECT_EQ(image.hackData[4999], 0x01); // alkBar(7) = 280 over posPos2's low byte
    EXPECT_EQ(image.hackData[5000], 0x18); // slot 5000 is in the image, though never in the file
    // The four bytes between the first two levels keep what the file held.
    EXPECT_EQ(FileBytes(image).mid(4992, 4), FileBytes(before).mid(4992, 4));
    EXPECT_EQ(FileBytes(image).left(4990), FileBytes(before).left(4990));
}

// Mended: a field counts as written only when its last byte is inside the file; one byte
// short of that, the report names it.
struct CutCase {
    // A place for each field and the index of the file's last byte, set one byte apart in paired
    // rows to show where a field stops counting as written.
    std::string name;
    HackKind kind;
    FieldPlaces places;
    Index lastIndex;
    Skipped skipped;
};

class CutFields : public testing::TestWithParam<CutCase> {};

TEST_P(CutFields, FieldsPastTheLastByteAreNotCounted)
{
    const CutCase &c = GetParam();
    HackImage image = ImageOf(prc::CodeFiller(400, 3));
    // Only the recorded length is shortened; the image still holds 400 bytes. In
    // BothOperandsPastTheEnd the last index is 340, so the first operand at 340 has just its high
    // byte inside and does not count.
    image.lastIndex = static_cast<qint16>(c.lastIndex);
    const EncodeReport report = EncodePatch(image, Preset0Settings(), c.kind, c.places);
    EXPECT_EQ(report.skipped(c.kind), c.skipped);
    // The two answers of the report must agree: complete exactly when nothing is listed as
    // skipped.
    EXPECT_EQ(report.complete(c.kind), c.skipped.empty());
}

// The last place's last byte: posPos2 + 1, calibPos + 31 (1.x) or + 32 (3.x), levelPos + 37.
INSTANTIATE_TEST_SUITE_P(
    Encoder, CutFields,
    testing::Values(
        CutCase{"LevelsEndAtTheLastByte", HackKind::Version3x, {100, 200, 10, 20}, 237, {}},
        CutCase{"OnceFlagsPastTheEnd", HackKind::Version3x, {100, 200, 10, 20}, 236, {SkippedPart::LevelsAndOnce}},
        CutCase{"HideFlagsAtTheLastByte", HackKind::Version3x, {200, 100, 10, 20}, 232, {}},
        CutCase{"HideFlagsPastTheEnd", HackKind::Version3x, {200, 100, 10, 20}, 231, {SkippedPart::CalibrationAndHide}},
        CutCase{"Version1ThresholdsAtTheEnd", HackKind::Version1x, {200, 0, 10, 20}, 231, {}},
        CutCase{"Version1ThresholdsPastTheEnd", HackKind::Version1x, {200, 0, 10, 20}, 230, {SkippedPart::Calibration}},
        CutCase{"SecondOperandAtTheEnd", HackKind::Version1x, {100, 0, 10, 300}, 301, {}},
        CutCase{"SecondOperandPastTheEnd", HackKind::Version1x, {100, 0, 10, 300}, 300, {SkippedPart::PositionPartly}},
        CutCase{"BothOperandsPastTheEnd", HackKind::Version1x, {100, 0, 340, 350}, 340, {SkippedPart::Position}}),
    RowName{});

// Mended: a place the scan did not find is skipped, never written at 0.
struct MissingCase {
    // `shape` chooses which parts the built file has, and `kind` is what the scan should make of
    // it. With one operand found, `position` is false and `partly` true; with none, both are
    // false.
    std::string name;
    prc::HackShape shape;
    HackKind kind;
    bool position, partly, calibration, levels;
    Skipped skipped;
};

class MissingPlaces : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingPlaces, OnlyFoundPlacesAreWritten)
{
    const MissingCase &c = GetParam();
    const HackFile file = prc::MakeHack({}, c.shape);
    // Checked first, because the expectations below hold only for this kind.
    ASSERT_EQ(ScanHackImage(ImageOf(file.bytes), {}).kind, c.kind);
    PatchSettings s = LoadedSettings(file);
    ApplyPreset(s, 6);
    ComputeAlkBars(s);
    ComputeNicBars(s);
    // The new position gives 100 * 20 + 136 / 8 = 2017. Both hide flags are off so that their byte
    // stays as the file has it, which lets the calibration region below end after 32 bytes.
    s.symX = 136, s.symY = 100, s.alkHide = 0, s.nicHide = 0;
    const Encoded e = Encode(file, s, c.kind);

    EXPECT_EQ(e.report.positionWritten, c.position);
    EXPECT_EQ(e.report.positionPartly, c.partly);
    EXPECT_EQ(e.report.calibrationWritten, c.calibration);
    EXPECT_EQ(e.report.levelsWritten, c.levels);
    EXPECT_EQ(e.report.complete(c.kind), c.skipped.empty());
    // Lists are compared in order: position first, then calibration, then levels.
    EXPECT_EQ(e.report.skipped(c.kind), c.skipped);

    const L &l = file.layout;
    Regions regions;
    // A place of 0 means the part is not in the file, so no region is allowed for it and any write
    // there counts as a failure.
    if (l.posPos1())
        regions.push_back({l.posPos1(), 2});
    if (l.posPos2())
        regions.push_back({l.posPos2(), 2});
    if (l.calibPos())
        regions.push_back({l.calibPos(), 32});
    if (l.levelPos())
        regions.push_back({l.levelPos(), 32}); // the levels; the once word stays 0
    // The stretch from the first field to the record's end may change; the label in front of it
    // may not.
    for (int at : l.alkalineLabels)
        regions.push_back({at + info::max, info::recordSize - info::max});
    for (int at : l.nicadLabels)
        regions.push_back({at + info::max, info::recordSize - info::max});
    ExpectChangesOnlyIn(file.bytes, e.bytes, regions);
    // A missing place is 0, which is inside the database header, so an encoder that used it as a
    // real place would show up here.
    EXPECT_EQ(e.bytes.left(prc::headerSize), file.bytes.left(prc::headerSize));
}

// The info texts go with the warning block, so a shape without one has no text records either and
// is scanned as 1.x.
prc::HackShape Shape(bool calibration, bool warning, int operands)
{
    prc::HackShape shape;
    shape.calibrationBlock = calibration;
    shape.warningBlock = warning;
    shape.infoTexts = warning;
    shape.positionOperands = operands;
    return shape;
}

// Short names that keep the rows of the table below readable.
constexpr SkippedPart position = SkippedPart::Position;
constexpr SkippedPart partly = SkippedPart::PositionPartly;
constexpr SkippedPart calibration3 = SkippedPart::CalibrationAndHide;

INSTANTIATE_TEST_SUITE_P(
    Encoder, MissingPlaces,
    testing::Values(
        MissingCase{"Version3WithoutCalibration",
                    Shape(false, true, 2),
                    HackKind::Version3x,
                    true,
                    false,
                    false,
                    true,
                    {calibration3}},
        MissingCase{"Version3OneOperand", Shape(true, true, 1), HackKind::Version3x, false, true, true, true, {partly}},
        MissingCase{
            "Version3NoOperand", Shape(true, true, 0), HackKind::Version3x, false, false, true, true, {position}},
        MissingCase{"Version3OnlyWarningBlock",
                    Shape(false, true, 0),
                    HackKind::Version3x,
                    false,
                    false,
                    false,
                    true,
                    {position, calibration3}},
        MissingCase{
            "Version1OneOperand", Shape(true, false, 1), HackKind::Version1x, false, true, true, false, {partly}},
        MissingCase{
            "Version1NoOperand", Shape(true, false, 0), HackKind::Version1x, false, false, true, false, {position}}),
    RowName{});

TEST(Encoder, Version3WithoutWarningPlaceSkipsLevels)
{
    // A kind the scan never gives with these places, but the report must still name it.
    const HackFile file = prc::MakeVersion1Hack();
    PatchSettings s = LoadedSettings(file);
    s.alkLevel[0] = 250;
    // The version 1 file has its position and thresholds but no warning block. Encoded as 3.x,
    // those two are written and the levels are the one part named as skipped.
    const Encoded e = Encode(file, s, HackKind::Version3x);
    EXPECT_FALSE(e.report.levelsWritten);
    EXPECT_EQ(e.report.skipped(HackKind::Version3x), Skipped{SkippedPart::LevelsAndOnce});
}

struct VoltsCase {
    std::string name;
    qint16 value;
    const char *text;
};

class Volts : public testing::TestWithParam<VoltsCase> {};

TEST_P(Volts, FourCharacters)
{
    const auto text = VoltsText(GetParam().value);
    // The four characters have no terminating zero, so the length is given explicitly.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(text.data()), 4), GetParam().text);
}

// The text is the first digit, a point and the next two digits of the number without its sign. So
// 1000 gives 1.00 from its first three digits, 5 leaves two blanks, and -32768 gives 3.27 although
// 32768 does not fit in a qint16.
INSTANTIATE_TEST_SUITE_P(Writer, Volts,
                         testing::Values(VoltsCase{"TwoDecimals", 285, "2.85"}, VoltsCase{"TrailingZero", 150, "1.50"},
                                         VoltsCase{"Whole", 300, "3.00"}, VoltsCase{"Lowest", 100, "1.00"},
                                         VoltsCase{"Highest", 999, "9.99"},
                                         // Outside 100..999 the same picking, blanks where the text ends.
                                         VoltsCase{"OneDigit", 5, "5.  "}, VoltsCase{"FourDigits", 1000, "1.00"},
                                         VoltsCase{"Negative", -5, "5.  "}, VoltsCase{"MostNegative", -32768, "3.27"}),
                         RowName{});

TEST(Encoder, ScanGivesBackWhatWasEncoded)
{
    const HackFile file = prc::MakeVersion3Hack();
    PatchSettings s = LoadedSettings(file);
    ApplyPreset(s, 9);
    ComputeAlkBars(s);
    ComputeNicBars(s);
    // x has to be a multiple of 8 here, because the offset stores only x / 8 and a remainder could
    // not come back from the scan.
    s.symX = 144, s.symY = 147;
    const Encoded e = Encode(file, s, HackKind::Version3x);
    // The scan starts from empty settings, not from `s`, so what matches below was read from the
    // encoded bytes. The bars are then computed on both sides before the comparison.
    PatchSettings back = ScanHackImage(ImageOf(e.bytes), {}).settings;
    ComputeAlkBars(back);
    ComputeNicBars(back);
    EXPECT_EQ(back, s);
}

TEST(FileBytes, ExactlyTheFilesLength)
{
    // The length is lastIndex + 1, so -1 stands for an empty file and 0 for a single byte. The
    // largest qint16 would ask for 32768 bytes, and the result is limited to the image's size.
    HackImage image;
    image.hackData.fill(7);
    image.lastIndex = -1;
    EXPECT_TRUE(FileBytes(image).isEmpty());
    image.lastIndex = 0;
    EXPECT_EQ(FileBytes(image), QByteArray(1, 7));
    image.lastIndex = 4999;
    EXPECT_EQ(FileBytes(image).size(), maxFileSize);
    image.lastIndex = 32767; // never made by the loader; still no read past the image
    EXPECT_EQ(FileBytes(image).size(), imageSize);
}

} // namespace
