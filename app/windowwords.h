// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "hackformat.h"
#include "numbertext.h"
#include "patchsettings.h"

#include <QLocale>
#include <QString>

#include <array>
#include <cstddef>

// The words of the window's controls: captions, tooltips, and what a screen reader says
// of each (accessible names and descriptions), built from the tables below.

// The window's caption before start-up has looked at the file, and its menu.
inline const QString firstCaption = QStringLiteral("Cellwarden Patch-Board");
inline const QString menuTitle = QStringLiteral(" &The this and that menu");
inline const QString openEntry = QStringLiteral("&Open a hack file...");
inline const QString patchEntry = QStringLiteral("&Do the patch and EXIT");
inline const QString helpEntry = QStringLiteral("Tell me more (HELP)");
inline const QString exitEntry = QStringLiteral("EXIT without patch");
inline const QString aboutEntry = QStringLiteral("About");
// The help pages' buttons.
inline const QString helpOk = QStringLiteral("OK");
inline const QString helpNext = QStringLiteral("NEXT");
inline const QString helpPrevious = QStringLiteral("PREVIOUS");
// The tooltip of the frame round the preview in the large-font layout.
inline const QString largeFontsTip = QStringLiteral("There's alot of space when you use large fonts!");

// Words the window shows that --print repeats, so both say the same.
inline const QString hideCaption = QStringLiteral("Hide symbol if voltage is above max.");
inline const QString onceCaption = QStringLiteral("Warn me once only per level");

// A battery type's name: its frame's caption and its heading in --print.
[[nodiscard]] constexpr const char *BatteryCaption(Battery battery)
{
    return battery == Battery::Alkaline ? "Alkaline" : "NiCad";
}

// A number printed after a text: a blank where a minus would go, the digits, a blank.
[[nodiscard]] inline QString PrintForm(int v)
{
    return (v < 0 ? QString() : QStringLiteral(" ")) + QString::number(v) + QLatin1Char(' ');
}

// The preview's two lines under the device picture: "X-Pos: 136 " and "Y-Pos: 40 ".
[[nodiscard]] inline std::array<QString, 2> PositionTexts(const PatchSettings &settings)
{
    return {QStringLiteral("X-Pos:") + PrintForm(settings.symX), QStringLiteral("Y-Pos:") + PrintForm(settings.symY)};
}

// A warning level's label, in volts: "2.15 V".
[[nodiscard]] inline QString LevelLabelText(qint16 level, const QLocale &locale = QLocale())
{
    return LevelNumberText(level, locale) + QStringLiteral(" V");
}

// A calibration voltage, as a screen reader reads its bar: "2.85 V".
[[nodiscard]] inline QString CalibrationValueText(int hundredths)
{
    return NumberText(static_cast<float>(hundredths) / 100.0f) + QStringLiteral(" V");
}

// The battery frames. Each type names itself three ways in the design's tooltips.
struct BatteryTipWords {
    const char *levelFrame; // "Change first warning level for Alkalines"
    const char *levelLabel; // "First warning voltage for Alkaline setting"
    const char *barLabel;   // "The 1st display bar for alkalines - ..."
};
inline constexpr BatteryTipWords alkalineTips{"Alkalines", "Alkaline", "alkalines"};
inline constexpr BatteryTipWords nicadTips{"NiCads", "NiCad", "NiCads"};
[[nodiscard]] constexpr const BatteryTipWords &TipWords(Battery battery)
{
    return battery == Battery::Alkaline ? alkalineTips : nicadTips;
}

inline constexpr std::array<const char *, 3> levelOrdinals{"first", "second", "third"};
inline constexpr std::array<const char *, 3> levelOrdinalsCapital{"First", "Second", "Third"};
inline constexpr std::array<const char *, 8> barOrdinals{"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
// What the level labels show before the first refresh.
inline constexpr std::array<const char *, 3> levelStartTexts{"2.10 V", "1.90 V", "1.80 V"};

inline const QString calibrationHeading = QStringLiteral("  Symbol Calibration");
inline const QString calibrationMaxDescription = QStringLiteral("The voltage of the symbol's top bar, in volts");
inline const QString calibrationMinDescription = QStringLiteral("The voltage of the symbol's bottom bar, in volts");
// What the help says of the check boxes, for a screen reader, which reads no help page aside.
inline const QString hideDescription =
    QStringLiteral("The symbol stays away while the voltage is above the calibration maximum");
inline const QString onceDescription =
    QStringLiteral("One warning at level 1 and one at level 2; level 3 keeps warning every 3 minutes");

// "Alkaline symbol calibration", and its maximum and minimum bars.
[[nodiscard]] inline QString CalibrationName(Battery battery)
{
    return QLatin1String(BatteryCaption(battery)) + QStringLiteral(" symbol calibration");
}
[[nodiscard]] inline QString CalibrationMaxName(Battery battery)
{
    return CalibrationName(battery) + QStringLiteral(", maximum");
}
[[nodiscard]] inline QString CalibrationMinName(Battery battery)
{
    return CalibrationName(battery) + QStringLiteral(", minimum");
}

// The tooltip of the label that shows bar `bar` (0 the bottom one, 7 the top one).
[[nodiscard]] inline QString BarLabelTip(Battery battery, int bar)
{
    const QString how = bar == 7   ? QStringLiteral("Change that value with the top slider")
                        : bar == 0 ? QStringLiteral("Change that value with the bottom slider")
                                   : QStringLiteral("Computed from the top/bottom levels");
    return QStringLiteral("The %1 display bar for %2 - %3")
        .arg(QLatin1String(barOrdinals[std::size_t(bar)]), QLatin1String(TipWords(battery).barLabel), how);
}

// Warning level `i` (0 to 2): its frame's caption and tooltip, its bar's name and
// description, its label's tooltip.
[[nodiscard]] inline QString LevelFrameCaption(int i)
{
    return QStringLiteral("Warnlevel %1").arg(i + 1);
}
[[nodiscard]] inline QString LevelFrameTip(Battery battery, int i)
{
    return QStringLiteral("Change %1 warning level for %2")
        .arg(QLatin1String(levelOrdinals[std::size_t(i)]), QLatin1String(TipWords(battery).levelFrame));
}
[[nodiscard]] inline QString LevelBarName(Battery battery, int i)
{
    return QStringLiteral("%1 warning level %2").arg(QLatin1String(BatteryCaption(battery))).arg(i + 1);
}
[[nodiscard]] inline QString LevelBarDescription(Battery battery, int i)
{
    return LevelFrameTip(battery, i) + QStringLiteral(", in volts");
}
[[nodiscard]] inline QString LevelLabelTip(Battery battery, int i)
{
    return QStringLiteral("%1 warning voltage for %2 setting")
        .arg(QLatin1String(levelOrdinalsCapital[std::size_t(i)]), QLatin1String(TipWords(battery).levelLabel));
}

// A check box's name for a screen reader: the same caption stands in both frames.
[[nodiscard]] inline QString CheckBoxName(Battery battery, const QString &caption)
{
    return QLatin1String(BatteryCaption(battery)) + QStringLiteral(": ") + caption;
}

// The preview of the handheld.
inline const QString previewTip = QStringLiteral("Click on the Pilot screen to drag the battery symbol");
inline const QString previewName = QStringLiteral("Handheld preview");
inline const QString positionXName = QStringLiteral("Symbol position X");
inline const QString positionXDescription = QStringLiteral("Moves the battery symbol left and right in 8-pixel steps");
inline const QString positionYName = QStringLiteral("Symbol position Y");
inline const QString positionYDescription = QStringLiteral("Moves the battery symbol up and down");
// The X and Y lines' start, as the preview draws and a screen reader reads them.
inline const QString xPosText = QStringLiteral("X-Pos:");
inline const QString yPosText = QStringLiteral("Y-Pos:");
// What the picture shows, at the position lines' values ("136", "40").
[[nodiscard]] inline QString PreviewDescription(const QString &x, const QString &y)
{
    return QStringLiteral("The handheld with the battery symbol on its screen at %1, %2; drag it with the mouse")
        .arg(x, y);
}

// The About picture: its name, the version drawn on it, and what it says for those who
// cannot see it.
inline const QString aboutName = QStringLiteral("About Cellwarden Patch-Board");
[[nodiscard]] inline QString AboutVersionText(const QString &versionText)
{
    return QStringLiteral("version ") + versionText;
}
[[nodiscard]] inline QString AboutDescription(const QString &versionText)
{
    return QStringLiteral("Cellwarden: an 8-bar battery symbol and warning levels of your own for "
                          "Palm OS handhelds. Cellwarden battery hack and Wardtune patch-board, "
                          "by the Wardtune team, with thanks to all who tested it. Version ") +
           versionText + QStringLiteral(". Click the picture or press Escape to close it.");
}

// The message boxes' icons, as a screen reader names them, and the file dialog.
inline const QString informationIconName = QStringLiteral("Information");
inline const QString informationIconDescription = QStringLiteral("Information icon");
inline const QString questionIconName = QStringLiteral("Question");
inline const QString questionIconDescription = QStringLiteral("Question icon");
inline const QString openDialogTitle = QStringLiteral("Open a hack file");
inline const QString openDialogFilter = QStringLiteral("Palm hack files (*.prc *.PRC);;All files (*)");

// The labels of --print's report, in the order it prints them; a value follows each.
struct PrintLabels {
    QString file = QStringLiteral("File: ");
    QString kind = QStringLiteral("Kind: ");
    QString caption = QStringLiteral("Caption: ");
    QString places = QStringLiteral("Places found (byte offsets in the file):");
    QString calibrationBlock = QStringLiteral("  calibration block: ");
    QString warningBlock = QStringLiteral("  warning block: ");
    QString position1 = QStringLiteral("  position, 1 bit per pixel: ");
    QString position2 = QStringLiteral("  position, 2 bits per pixel: ");
    QString notFound = QStringLiteral("not found"); // a place the scan did not find
    QString position = QStringLiteral("Position: ");
    QString calibrationMax = QStringLiteral("  Symbol Calibration: max ");
    QString calibrationMin = QStringLiteral(", min ");
    QString bars = QStringLiteral("  Bars, top first: ");
    QString level = QStringLiteral("  Warnlevel %1: ");
    QString ticked = QStringLiteral("[x] ");
    QString unticked = QStringLiteral("[ ] ");
    // After a value the file does not hold: the window shows its start value.
    QString missing = QStringLiteral(" (not in the file)");
    QString outOfRange =
        QStringLiteral("Note: some values lie outside the controls' ranges; the window brings them into those ranges.");
};
inline const PrintLabels printLabels;

// The kind --print names: the number and the version.
[[nodiscard]] inline QString PrintKindText(HackKind kind)
{
    switch (kind) {
    case HackKind::Version1x:
        return QStringLiteral("1, version 1.x");
    case HackKind::Version3x:
        return QStringLiteral("2, version 3.x");
    case HackKind::None:
        break;
    }
    return QStringLiteral("0, none");
}
