// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "prcbuilder.h"

#include <QFile>

#include <algorithm>
#include <utility>

namespace prc {

namespace {

template<std::size_t N> [[nodiscard]] QByteArray Bytes(const std::array<quint8, N> &pattern)
{
    return QByteArray(reinterpret_cast<const char *>(pattern.data()), N);
}

// Every place where `needle` starts in `haystack`.
[[nodiscard]] std::vector<int> FindAll(const QByteArray &haystack, const QByteArray &needle)
{
    std::vector<int> found;
    for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1))
        found.push_back(int(at));
    return found;
}

void Shift(const std::vector<int> &offsets, int by, std::vector<int> &into)
{
    for (int offset : offsets)
        into.push_back(offset + by);
}

// Instruction words of an ordinary Palm OS code resource. None holds 02 (so no marker can
// start), 26 (no MOVE.L #imm,D3) or 3A (no label's colon), whatever their order or a cut.
constexpr std::array<quint32, 23> instructionWords{
    0x4E56FFF4, // LINK A6,#-12
    0x48E71F38, // MOVEM.L D3-D7/A2-A4,-(A7)
    0x4CDF1CF8, // MOVEM.L (A7)+,D3-D7/A2-A4
    0x4E5E,     // UNLK A6
    0x4E75,     // RTS
    0x4E4FA0C9, // TRAP #15 with a system trap
    0x206E0008, // MOVEA.L 8(A6),A0
    0x3F3C0001, // MOVE.W #1,-(A7)
    0x4FEF000A, // LEA 10(A7),A7
    0x7000,     // MOVEQ #0,D0
    0x7601,     // MOVEQ #1,D3
    0x4A40,     // TST.W D0
    0x6708,     // BEQ.S
    0x6610,     // BNE.S
    0x303C0014, // MOVE.W #20,D0
    0x2F0A,     // MOVE.L A2,-(A7)
    0x41EDFF9C, // LEA -100(A5),A0
    0x4EBAFF6E, // JSR rel
    0x3D40FFFE, // MOVE.W D0,-2(A6)
    0x1F03,     // MOVE.B D3,-(A7)
    0xC0FC0014, // MULU #20,D0
    0xD083,     // ADD.L D3,D0
    0x4E71,     // NOP
};

} // namespace

int HackLayout::calibPos() const
{
    return calibrationMarkers.empty() ? 0 : calibrationMarkers.back() + 8;
}

int HackLayout::levelPos() const
{
    return warningMarkers.empty() ? 0 : warningMarkers.back() + 10;
}

int HackLayout::posPos1() const
{
    return positionOperands.empty() ? 0 : positionOperands.front() + 4;
}

int HackLayout::posPos2() const
{
    return positionOperands.size() < 2 ? 0 : positionOperands.back() + 4;
}

QByteArray Word(quint16 value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char(value >> 8);
    bytes[1] = char(value & 0xFF);
    return bytes;
}

QByteArray Long(quint32 value)
{
    return Word(quint16(value >> 16)) + Word(quint16(value & 0xFFFF));
}

QByteArray CalibrationBlock(const HackValues &v)
{
    QByteArray block = Bytes(calibrationMarker);
    for (quint16 bar : v.alkBars)
        block += Word(bar);
    for (quint16 bar : v.nicBars)
        block += Word(bar);
    block += char(v.hideFlags);
    block += '\0'; // keeps the code after it on a word boundary
    return block;
}

QByteArray WarningBlock(const HackValues &v)
{
    // Each level is followed by the seconds between two warnings at it, as a long.
    QByteArray block = Bytes(warningMarker) + Word(3); // the count of levels
    for (quint16 level : v.alkLevels)
        block += Word(level) + Long(60);
    for (quint16 level : v.nicLevels)
        block += Word(level) + Long(60);
    block += Word(v.onceFlags);
    return block;
}

QByteArray PositionOperand(quint16 screenOffset)
{
    return Bytes(moveLongD3) + Word(screenOffset);
}

QByteArray VoltsField(quint16 hundredths)
{
    const QByteArray text =
        QByteArray::number(hundredths / 100) + '.' + QByteArray::number(hundredths % 100).rightJustified(2, '0');
    return text.leftJustified(4, ' ', true);
}

QByteArray InfoRecord(const QByteArray &label, quint16 max, quint16 min, const std::array<quint16, 3> &levels,
                      bool once, bool hide)
{
    QByteArray record(info::recordSize, ' ');
    const auto put = [&record](int at, const QByteArray &text) { record.replace(at, text.size(), text); };
    const QByteArray on = "ON ", off = "OFF";
    put(0, label);
    put(6, "\nSymbol top bar:");
    put(info::max, VoltsField(max) + " V");
    put(35, "\nSymbol bottom bar:");
    put(info::min, VoltsField(min) + " V");
    const std::array<QByteArray, 3> names{"\nWarning 1:", "\nWarning 2:", "\nWarning 3:"};
    for (std::size_t i = 0; i < 3; ++i) {
        put(info::level[i] - 16, names[i]);
        put(info::level[i], VoltsField(levels[i]) + " V");
    }
    put(129, "\nWarn once/level:");
    put(info::once, once ? on : off);
    put(156, "\nHide above max:");
    put(info::hide, hide ? on : off);
    put(info::recordSize - 1, "\n");
    return record;
}

QByteArray CodeFiller(int size, unsigned seed)
{
    QByteArray code;
    unsigned state = seed * 2654435761u + 12345u;
    while (code.size() < size) {
        state = state * 1103515245u + 12345u;
        const quint32 word = instructionWords[(state >> 16) % instructionWords.size()];
        code += word > 0xFFFF ? Long(word) : Word(quint16(word));
    }
    code.truncate(size);
    return code;
}

ResourceBuilder::ResourceBuilder(QByteArray type, quint16 id) : type(std::move(type)), id(id) {}

ResourceBuilder &ResourceBuilder::code(int size)
{
    data += CodeFiller(size, seed++);
    return *this;
}

ResourceBuilder &ResourceBuilder::raw(const QByteArray &bytes)
{
    data += bytes;
    return *this;
}

ResourceBuilder &ResourceBuilder::calibrationBlock(const HackValues &values)
{
    marks.calibrationMarkers.push_back(size());
    data += CalibrationBlock(values);
    return *this;
}

ResourceBuilder &ResourceBuilder::warningBlock(const HackValues &values)
{
    marks.warningMarkers.push_back(size());
    data += WarningBlock(values);
    return *this;
}

ResourceBuilder &ResourceBuilder::positionOperand(quint16 screenOffset)
{
    marks.positionOperands.push_back(size());
    data += PositionOperand(screenOffset);
    return *this;
}

ResourceBuilder &ResourceBuilder::text(const QByteArray &text)
{
    auto alkaline = FindAll(text, "aline:");
    auto nicad = FindAll(text, "NiCad:");
    Shift(alkaline, size(), marks.alkalineLabels);
    Shift(nicad, size(), marks.nicadLabels);
    data += text;
    return *this;
}

ResourceBuilder &ResourceBuilder::infoRecords(const HackValues &v)
{
    const bool alkOnce = v.onceFlags & 0x01, nicOnce = v.onceFlags & 0x02;
    const bool alkHide = v.hideFlags & 0x01, nicHide = v.hideFlags & 0x02;
    return text("Alk" + InfoRecord("aline:", v.alkBars[0], v.alkBars[7], v.alkLevels, alkOnce, alkHide) +
                InfoRecord("NiCad:", v.nicBars[0], v.nicBars[7], v.nicLevels, nicOnce, nicHide));
}

HackFile BuildDatabase(const DatabaseHeader &h, const std::vector<ResourceBuilder> &resources)
{
    const auto fixed = [](const QByteArray &text, int size) { return text.leftJustified(size, '\0', true); };
    QByteArray bytes = fixed(h.name, 32);
    bytes += Word(h.attributes) + Word(h.version);
    bytes += Long(h.creationDate) + Long(h.modificationDate) + Long(h.backupDate);
    bytes += Long(h.modificationNumber);
    bytes += Long(0) + Long(0); // no app info, no sort info
    bytes += fixed(h.type, 4) + fixed(h.creator, 4);
    bytes += Long(0) + Long(0); // unique id seed, next record list
    bytes += Word(quint16(resources.size()));

    HackFile file;
    int offset = headerSize + resourceEntrySize * int(resources.size()) + 2;
    for (const ResourceBuilder &resource : resources) {
        bytes += fixed(resource.type, 4) + Word(resource.id) + Long(quint32(offset));
        file.layout.resources.push_back({resource.type, resource.id, offset, resource.size()});
        offset += resource.size();
    }
    bytes += Word(0); // the customary gap before the first resource

    for (const ResourceBuilder &resource : resources) {
        const int at = int(bytes.size());
        const HackLayout &m = resource.marks;
        Shift(m.calibrationMarkers, at, file.layout.calibrationMarkers);
        Shift(m.warningMarkers, at, file.layout.warningMarkers);
        Shift(m.positionOperands, at, file.layout.positionOperands);
        Shift(m.alkalineLabels, at, file.layout.alkalineLabels);
        Shift(m.nicadLabels, at, file.layout.nicadLabels);
        bytes += resource.data;
    }
    file.bytes = bytes;
    return file;
}

QByteArray MakeMobipocketBook(const QByteArray &text)
{
    // Record 0: the PalmDOC header (no compression, one text record of up to 4096
    // bytes), then the start of the MOBI header: its length, book type 2, code page 65001.
    QByteArray first = Word(1) + Word(0) + Long(quint32(text.size())) + Word(1) + Word(4096) + Word(0) + Word(0);
    first += "MOBI" + Long(24) + Long(2) + Long(65001) + Long(0x4d6f6269) + Long(6);
    const std::array<QByteArray, 2> records{first, text};

    DatabaseHeader h;
    h.name = "A_Dark_and_Stormy_Night";
    h.attributes = 0x0000; // records, not resources
    h.version = 0;
    h.type = "BOOK";
    h.creator = "MOBI";
    const auto fixed = [](const QByteArray &value, int size) { return value.leftJustified(size, '\0', true); };
    QByteArray bytes = fixed(h.name, 32) + Word(h.attributes) + Word(h.version);
    bytes += Long(h.creationDate) + Long(h.modificationDate) + Long(h.backupDate) + Long(h.modificationNumber);
    bytes += Long(0) + Long(0) + fixed(h.type, 4) + fixed(h.creator, 4);
    bytes += Long(0) + Long(0) + Word(quint16(records.size()));
    // A record entry: offset, attributes and a three-byte unique id.
    constexpr int recordEntrySize = 8;
    quint32 offset = quint32(headerSize + recordEntrySize * int(records.size()) + 2);
    for (quint32 k = 0; k < records.size(); ++k) {
        bytes += Long(offset) + Long(k + 1); // attributes 0, id k + 1
        offset += quint32(records[k].size());
    }
    bytes += Word(0);
    for (const QByteArray &record : records)
        bytes += record;
    return bytes;
}

HackFile MakeHack(const HackValues &values, const HackShape &shape)
{
    const bool version3 = shape.warningBlock || shape.infoTexts;

    // The hack's code: its settings tables sit between routines, the position operands
    // inside the drawing routine.
    ResourceBuilder code("code", 1000);
    code.code(58);
    if (shape.calibrationBlock)
        code.calibrationBlock(values);
    code.code(44);
    if (shape.warningBlock)
        code.warningBlock(values);
    code.code(70);
    for (int k = 0; k < shape.positionOperands; ++k) {
        const quint16 offset =
            k == 0 ? values.screenOffset : values.screenOffset2.value_or(quint16(2 * values.screenOffset));
        code.positionOperand(offset).code(k == 0 ? 36 : 52);
    }

    ResourceBuilder trap("TRAP", 1000);
    trap.raw(Word(0xA0C9)); // the system trap the hack patches
    ResourceBuilder name("tAIN", 1000);
    name.raw(QByteArray("Cellwarden") + '\0');
    ResourceBuilder version("tver", 1);
    version.raw(QByteArray(version3 ? "3.0" : "1.2") + '\0');
    ResourceBuilder infoText("tSTR", 1000);
    infoText.text("Cellwarden battery symbol and warnings\n\n");
    if (shape.infoTexts)
        infoText.infoRecords(values);
    infoText.text("\nTap Done to return.");
    infoText.raw(QByteArray(1, '\0'));

    DatabaseHeader header;
    header.version = version3 ? 3 : 1;
    std::vector<ResourceBuilder> resources{code, trap, name, infoText, version};
    HackFile file = BuildDatabase(header, resources);
    if (shape.fileSize > file.bytes.size()) {
        // More code at the end of the code resource; everything after it moves along.
        resources[0].code(shape.fileSize - int(file.bytes.size()));
        file = BuildDatabase(header, resources);
    }
    return file;
}

HackFile MakeVersion3Hack(const HackValues &values)
{
    return MakeHack(values, HackShape{});
}

HackFile MakeVersion1Hack(const HackValues &values)
{
    HackShape shape;
    shape.warningBlock = false;
    shape.infoTexts = false;
    return MakeHack(values, shape);
}

bool WriteFixture(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace prc
