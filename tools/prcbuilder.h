// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes hack files for tests and for the sample: Palm resource databases laid out the way
// the handheld's tools write them, with Cellwarden's settings blocks inside a "code"
// resource among 68000-looking instructions and its info-screen texts in a "tSTR" resource.
// It shares no code with the program, so a test that checks the program against it checks
// two independent readings of the same format.
//
// Quick start:
//   const prc::HackFile file = prc::MakeVersion3Hack();          // preset-0-like values
//   prc::WriteFixture(dir.filePath("CWDN.PRC"), file.bytes);
//   file.layout.calibPos()                                        // where the loader should find it
//
// Offsets in a HackLayout are indexes into HackFile::bytes, that is bytes on disk.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace prc {

// The byte patterns of the format, spelled out again on purpose.
inline constexpr std::array<quint8, 8> calibrationMarker{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
inline constexpr std::array<quint8, 8> warningMarker{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x01};
inline constexpr std::array<quint8, 4> moveLongD3{0x26, 0x3C, 0x00, 0x00}; // MOVE.L #imm,D3, high word 0

// Field offsets of an info-screen record, from the label's first byte.
namespace info {
inline constexpr int max = 29;
inline constexpr int min = 57;
inline constexpr std::array<int, 3> level{79, 101, 123};
inline constexpr int once = 153;
inline constexpr int hide = 179;
inline constexpr int recordSize = 183; // the record's text, up to and including its last line break
} // namespace info

inline constexpr int headerSize = 78;        // the database header
inline constexpr int resourceEntrySize = 10; // type, id, offset

// The settings as they lie in the file: raw 16-bit words (0x8000 and above allowed, for
// damaged files). The defaults are those of the handheld's OS 2.x (preset 0) at position 0, 0.
struct HackValues {
    std::array<quint16, 8> alkBars{280, 270, 260, 250, 240, 230, 220, 210}; // top bar first, as stored
    std::array<quint16, 8> nicBars{245, 240, 235, 230, 225, 220, 215, 210};
    quint8 hideFlags = 0x00;                         // bit 0 Alkaline, bit 1 NiCad
    std::array<quint16, 3> alkLevels{210, 190, 180}; // levels 1, 2, 3
    std::array<quint16, 3> nicLevels{210, 190, 180};
    quint16 onceFlags = 0x0000;           // the whole word; bit 0 Alkaline, bit 1 NiCad
    quint16 screenOffset = 0;             // first operand: y * 20 + x / 8
    std::optional<quint16> screenOffset2; // further operands; default twice the first
};

// Which parts a hack file holds; the defaults make a version 3.x file.
struct HackShape {
    bool calibrationBlock = true;
    bool warningBlock = true; // version 3.x only
    int positionOperands = 2;
    bool infoTexts = true; // version 3.x only: the "aline:" and "NiCad:" records
    int fileSize = 0;      // when above the natural size, code is added up to exactly this length
};

// Where things lie in the file, as indexes into its bytes; every list in file order.
struct HackLayout {
    std::vector<int> calibrationMarkers; // first byte of each marker
    std::vector<int> warningMarkers;
    std::vector<int> positionOperands; // first byte (26) of each operand
    std::vector<int> alkalineLabels;   // first byte of each "aline:"
    std::vector<int> nicadLabels;      // first byte of each "NiCad:"

    struct Resource {
        QByteArray type;
        quint16 id = 0;
        int offset = 0; // first byte of its data
        int size = 0;
    };
    std::vector<Resource> resources;

    // Where a correct loader remembers each field: the last marker of each kind, the first
    // operand and the last one after it; 0 when there is none.
    [[nodiscard]] int calibPos() const; // last calibration marker + 8
    [[nodiscard]] int levelPos() const; // last warning marker + 10
    [[nodiscard]] int posPos1() const;  // first operand + 4
    [[nodiscard]] int posPos2() const;  // last operand after the first + 4
};

struct HackFile {
    QByteArray bytes;
    HackLayout layout;
};

// Ready-made files. Version 3.x: calibration block, warning block, two position operands
// and both info-screen records. Version 1.x: calibration block and two operands only.
[[nodiscard]] HackFile MakeVersion3Hack(const HackValues &values = {});
[[nodiscard]] HackFile MakeVersion1Hack(const HackValues &values = {});
[[nodiscard]] HackFile MakeHack(const HackValues &values, const HackShape &shape);

// The pieces, for files of unusual shape.
[[nodiscard]] QByteArray Word(quint16 value); // big-endian
[[nodiscard]] QByteArray Long(quint32 value);
[[nodiscard]] QByteArray CalibrationBlock(const HackValues &values); // marker + 33 bytes + a pad byte
[[nodiscard]] QByteArray WarningBlock(const HackValues &values);     // marker + 40 bytes
[[nodiscard]] QByteArray PositionOperand(quint16 screenOffset);      // 26 3C 00 00 and the offset
// One info-screen record: `label` ("aline:" or "NiCad:") with the fields as text,
// recordSize bytes.
[[nodiscard]] QByteArray InfoRecord(const QByteArray &label, quint16 max, quint16 min,
                                    const std::array<quint16, 3> &levels, bool once, bool hide);
[[nodiscard]] QByteArray VoltsField(quint16 hundredths); // "2.85"
// `size` bytes (even) of plausible 68000 code that holds none of the patterns or labels;
// `seed` varies it.
[[nodiscard]] QByteArray CodeFiller(int size, unsigned seed);

// Builds a resource's data piece by piece and remembers where each piece went.
class ResourceBuilder {
public:
    ResourceBuilder(QByteArray type, quint16 id);

    ResourceBuilder &code(int size);               // filler
    ResourceBuilder &raw(const QByteArray &bytes); // anything, unmarked
    ResourceBuilder &calibrationBlock(const HackValues &values);
    ResourceBuilder &warningBlock(const HackValues &values);
    ResourceBuilder &positionOperand(quint16 screenOffset);
    ResourceBuilder &text(const QByteArray &text);          // "aline:" and "NiCad:" in it are marked
    ResourceBuilder &infoRecords(const HackValues &values); // "Alk" + the Alkaline record + the NiCad one

    [[nodiscard]] int size() const { return int(data.size()); }

    QByteArray type;
    quint16 id;
    QByteArray data;
    HackLayout marks; // offsets within `data`; resources left empty

private:
    unsigned seed = 1;
};

struct DatabaseHeader {
    QByteArray name = "Cellwarden";
    quint16 attributes = 0x0001; // a resource database
    quint16 version = 3;
    quint32 creationDate = 0xB5A3C000; // seconds since 1904
    quint32 modificationDate = 0xB5A3C000;
    quint32 backupDate = 0;
    quint32 modificationNumber = 1;
    QByteArray type = "HACK";
    QByteArray creator = "CWdn";
};

// Header, resource table, the two customary padding bytes, then the resources in order.
// Marks of each resource are moved to file offsets.
[[nodiscard]] HackFile BuildDatabase(const DatabaseHeader &header, const std::vector<ResourceBuilder> &resources);

// A Mobipocket e-book, the other kind of Palm database that goes by ".prc": a record
// database of type "BOOK", creator "MOBI", whose record 0 holds the PalmDOC and MOBI
// headers and record 1 the text (uncompressed). For telling file types apart.
[[nodiscard]] QByteArray MakeMobipocketBook(const QByteArray &text = "It was a dark and stormy night.");

// Writes `bytes` to `path`, replacing what is there; false on failure.
[[nodiscard]] bool WriteFixture(const QString &path, const QByteArray &bytes);

} // namespace prc
