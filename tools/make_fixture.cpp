// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes a hack file for the end-to-end tests, and optionally where its fields lie.
//
//   make_fixture version3|version1 <out.prc> [--preset N] [--position X Y]
//                [--hide-byte B] [--layout <file>]
//   make_fixture mobipocket <out.prc>
//
// Without options the file holds the handheld's OS 2.x settings at position 0, 0.
//   --preset N     the values of preset N (0 to 9) of the Patch-Board's menu: calibration
//                  as the eight bar thresholds, levels and flags, all but the position
//   --position X Y the symbol's position, as the file stores it: y * 20 + x / 8
//   --hide-byte B  the raw byte after the thresholds, set last (a version 1.x patch keeps it)
//   --layout FILE  writes calibPos=, levelPos=, posPos1= and posPos2= lines (offsets in the
//                  file, bash-sourceable) for checking which bytes a patch changed
//
// "mobipocket" writes a small Mobipocket e-book instead, the other Palm file named .prc.
//
// Built from the same seeds, files that differ in their values differ only in their value
// bytes: the file a patch should produce is made by giving the values the patch writes.
#include "prcbuilder.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// The menu's presets, spelled out again from the Patch-Board's documentation, so a test
// can check the program's table against an independent one.
struct Preset {
    int alkMax, alkMin, nicMax, nicMin;
    std::array<int, 3> alkLevels, nicLevels;
    bool alkOnce, alkHide, nicOnce, nicHide;
};
constexpr std::array<Preset, 10> presets{{
    {280, 210, 245, 210, {210, 190, 180}, {210, 190, 180}, false, false, false, false},
    {280, 210, 245, 210, {200, 190, 180}, {200, 190, 180}, false, false, false, false},
    {280, 210, 245, 210, {200, 190, 180}, {210, 190, 180}, false, true, false, true},
    {280, 210, 245, 210, {200, 190, 180}, {210, 190, 180}, true, true, true, true},
    {245, 210, 245, 210, {210, 190, 180}, {200, 190, 180}, false, true, false, true},
    {245, 210, 245, 210, {210, 190, 180}, {200, 190, 180}, true, true, true, true},
    {290, 240, 280, 230, {250, 240, 230}, {240, 230, 220}, false, true, false, true},
    {290, 240, 280, 230, {250, 240, 230}, {240, 230, 220}, true, true, true, true},
    {150, 143, 150, 143, {220, 200, 180}, {230, 210, 190}, true, true, true, true},
    {235, 200, 235, 200, {230, 220, 210}, {230, 220, 210}, true, true, true, false},
}};

// The eight thresholds as the file stores them, top bar first: bar i is
// min + i * (max - min) / 7 rounded to the nearest (none lies near a half).
std::array<quint16, 8> Bars(int max, int min)
{
    std::array<quint16, 8> bars{};
    for (int i = 0; i < 8; ++i)
        bars[7 - i] = quint16(std::lround(min + i * (max - min) / 7.0));
    return bars;
}

void ApplyPresetValues(prc::HackValues &v, const Preset &p)
{
    v.alkBars = Bars(p.alkMax, p.alkMin);
    v.nicBars = Bars(p.nicMax, p.nicMin);
    for (int i = 0; i < 3; ++i) {
        v.alkLevels[i] = quint16(p.alkLevels[i]);
        v.nicLevels[i] = quint16(p.nicLevels[i]);
    }
    v.hideFlags = quint8((p.alkHide ? 0x01 : 0) | (p.nicHide ? 0x02 : 0));
    v.onceFlags = quint16((p.alkOnce ? 0x01 : 0) | (p.nicOnce ? 0x02 : 0));
}

int Usage()
{
    std::fprintf(stderr, "usage: make_fixture version3|version1 <out.prc> [--preset N] [--position X Y]\n"
                         "                    [--hide-byte B] [--layout <file>]\n"
                         "       make_fixture mobipocket <out.prc>\n");
    return 2;
}

// A whole decimal (or 0x hex) number within [low, high], or nothing.
std::optional<int> Number(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok, 0);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() == 2 && args[0] == u"mobipocket") {
        if (prc::WriteFixture(args[1], prc::MakeMobipocketBook()))
            return 0;
        std::fprintf(stderr, "make_fixture: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    if (args.size() < 2 || (args[0] != u"version3" && args[0] != u"version1"))
        return Usage();
    const bool version3 = args[0] == u"version3";
    const QString out = args[1];

    prc::HackValues values;
    std::optional<int> hideByte;
    QString layoutPath;
    for (qsizetype i = 2; i < args.size(); ++i) {
        const QString &option = args[i];
        const auto next = [&](int low, int high) {
            return i + 1 < args.size() ? Number(args[++i], low, high) : std::nullopt;
        };
        if (option == u"--preset") {
            const auto index = next(0, int(presets.size()) - 1);
            if (!index)
                return Usage();
            ApplyPresetValues(values, presets[*index]);
        } else if (option == u"--position") {
            const auto x = next(0, 152);
            const auto y = next(0, 147);
            if (!x || !y)
                return Usage();
            values.screenOffset = quint16(*y * 20 + *x / 8);
        } else if (option == u"--hide-byte") {
            hideByte = next(0, 255);
            if (!hideByte)
                return Usage();
        } else if (option == u"--layout" && i + 1 < args.size()) {
            layoutPath = args[++i];
        } else {
            return Usage();
        }
    }
    if (hideByte)
        values.hideFlags = quint8(*hideByte);

    const prc::HackFile file = version3 ? prc::MakeVersion3Hack(values) : prc::MakeVersion1Hack(values);
    if (!prc::WriteFixture(out, file.bytes)) {
        std::fprintf(stderr, "make_fixture: cannot write %s\n", qPrintable(out));
        return 1;
    }
    if (!layoutPath.isEmpty()) {
        const prc::HackLayout &l = file.layout;
        const QByteArray text = QStringLiteral("calibPos=%1\nlevelPos=%2\nposPos1=%3\nposPos2=%4\n")
                                    .arg(l.calibPos())
                                    .arg(l.levelPos())
                                    .arg(l.posPos1())
                                    .arg(l.posPos2())
                                    .toLatin1();
        if (!prc::WriteFixture(layoutPath, text)) {
            std::fprintf(stderr, "make_fixture: cannot write %s\n", qPrintable(layoutPath));
            return 1;
        }
    }
    return 0;
}
