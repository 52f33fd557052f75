// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the seed corpus of the fuzz test into the folder given: hack files of the shapes
// the format allows, made by the fixture builder. tests/fuzz/corpus holds its output and the
// inputs added by hand (crash inputs, label_made_by_position_word.prc); after changing a seed
// here, rebuild the corpus with
//   cmake --build <build> --target make_fuzz_seeds
//   <build>/tests/fuzz/make_fuzz_seeds tests/fuzz/corpus
#include "prcbuilder.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

using prc::ResourceBuilder;

// The code resource of a 3.x hack: the two blocks between routines, two operands after them.
[[nodiscard]] ResourceBuilder Code(const prc::HackValues &v)
{
    ResourceBuilder code("code", 1000);
    code.code(58).calibrationBlock(v).code(44).warningBlock(v).code(70);
    code.positionOperand(v.screenOffset).code(36).positionOperand(quint16(2 * v.screenOffset)).code(52);
    return code;
}

[[nodiscard]] ResourceBuilder Text(const QByteArray &before, const prc::HackValues &v, int recordSets)
{
    ResourceBuilder text("tSTR", 1000);
    text.text(before);
    for (int k = 0; k < recordSets; ++k)
        text.infoRecords(v).text("\n\n");
    return text;
}

// A database of exactly `size` bytes: the first resource grows by code filler.
[[nodiscard]] QByteArray Sized(std::vector<ResourceBuilder> resources, int size)
{
    const prc::DatabaseHeader header;
    const int natural = int(prc::BuildDatabase(header, resources).bytes.size());
    if (size > natural)
        resources[0].code(size - natural);
    return prc::BuildDatabase(header, resources).bytes;
}

[[nodiscard]] std::vector<std::pair<QString, QByteArray>> Seeds()
{
    prc::HackValues values;
    values.screenOffset = 2 * 20 + 136 / 8; // x 136, y 2
    values.hideFlags = 0x01;
    values.onceFlags = 0x0002;

    prc::HackValues other; // a second, different set for files with two blocks
    other.alkBars = {290, 283, 276, 269, 261, 254, 247, 240};
    other.nicBars = {280, 273, 266, 259, 251, 244, 237, 230};
    other.alkLevels = {250, 240, 230};
    other.hideFlags = 0x03;

    prc::HackValues damaged; // words of 8000 hex and above, every flag bit set
    damaged.alkBars = {0x8000, 1, 2, 3, 4, 5, 6, 0xFFFF};
    damaged.nicBars = {0x7FFF, 0, 0, 0, 0, 0, 0, 0x8001};
    damaged.hideFlags = 0xFF;
    damaged.alkLevels = {0xFFFF, 0x8000, 0};
    damaged.onceFlags = 0x0100;
    damaged.screenOffset = 0xFFFF;
    damaged.screenOffset2 = 0x7FFF;

    prc::HackShape noMarkers;
    noMarkers.calibrationBlock = noMarkers.warningBlock = noMarkers.infoTexts = false;
    prc::HackShape noCalibration;
    noCalibration.calibrationBlock = false;
    prc::HackShape oneOperand;
    oneOperand.positionOperands = 1;
    prc::HackShape threeOperands;
    threeOperands.positionOperands = 3;
    prc::HackShape tooLarge;
    tooLarge.fileSize = 5001;

    // A warning marker, then a calibration marker: kind 1, the second calibration wins.
    ResourceBuilder twoBlocks("code", 1000);
    twoBlocks.code(40).calibrationBlock(values).code(30).warningBlock(values).code(30).calibrationBlock(other);
    twoBlocks.code(20).positionOperand(values.screenOffset).code(20).positionOperand(2 * values.screenOffset);
    twoBlocks.code(20);

    // The calibration block cut by the file's end: only its first words are in the file.
    ResourceBuilder cut("code", 1000);
    cut.code(60).positionOperand(values.screenOffset).code(20).positionOperand(2 * values.screenOffset).code(20);
    cut.raw(prc::CalibrationBlock(values).left(8 + 5));

    // A 1.x file whose last 8 bytes are a warning marker, too late to count.
    ResourceBuilder lateMarker("code", 1000);
    lateMarker.code(58).calibrationBlock(values).code(70).positionOperand(values.screenOffset).code(36);
    lateMarker.positionOperand(2 * values.screenOffset).code(52).raw(QByteArray("\x01\x02\x03\x04\x05\x06\x07\x01", 8));

    // 5000 bytes with a warning marker at the last index scanned: its block lies past the image.
    ResourceBuilder lastScanned("code", 1000);
    lastScanned.code(40).calibrationBlock(values).code(30).positionOperand(values.screenOffset).code(30);
    lastScanned.positionOperand(2 * values.screenOffset).code(20);
    ResourceBuilder endMarker("DATA", 0);
    endMarker.raw(prc::WarningBlock(values).left(9));

    // 5000 bytes with labels near the end, their records running past the file and the image.
    ResourceBuilder endLabels("tSTR", 1001);
    endLabels.text("NiCad:" + QByteArray(130, ' ') + "aline:" + QByteArray(12, ' ')); // NiCad's once text at 4999

    return {
        {"version3.prc", prc::MakeVersion3Hack(values).bytes},
        {"version1.prc", prc::MakeVersion1Hack(values).bytes},
        {"no_markers.prc", prc::MakeHack(values, noMarkers).bytes},
        {"version3_no_calibration.prc", prc::MakeHack(values, noCalibration).bytes},
        {"one_operand.prc", prc::MakeHack(values, oneOperand).bytes},
        {"three_operands.prc", prc::MakeHack(values, threeOperands).bytes},
        {"warning_then_calibration.prc", prc::BuildDatabase({}, {twoBlocks, Text("Info\n", values, 1)}).bytes},
        {"labels_twice.prc", prc::BuildDatabase({}, {Code(values), Text("Info\n", other, 2)}).bytes},
        {"damaged_values.prc", prc::MakeVersion3Hack(damaged).bytes},
        {"calibration_cut_by_end.prc", prc::BuildDatabase({}, {cut}).bytes},
        {"marker_in_last_8_bytes.prc", prc::BuildDatabase({}, {lateMarker}).bytes},
        {"full_size_marker_at_end.prc", Sized({lastScanned, endMarker}, 5000)},
        {"full_size_labels_at_end.prc", Sized({Code(values), Text("Info\n", values, 1), endLabels}, 5000)},
        {"too_large.prc", prc::MakeHack(values, tooLarge).bytes},
        {"nine_bytes_marker.prc", QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x00", 9)},
        {"empty.prc", QByteArray()},
    };
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(".")) {
        std::fprintf(stderr, "make_fuzz_seeds: cannot make %s\n", argv[1]);
        return 1;
    }
    for (const auto &[name, bytes] : Seeds()) {
        if (!prc::WriteFixture(dir.filePath(name), bytes)) {
            std::fprintf(stderr, "make_fuzz_seeds: cannot write %s\n", qPrintable(dir.filePath(name)));
            return 1;
        }
    }
    return 0;
}
