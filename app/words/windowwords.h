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

// The presets' captions in the menu, in the order of PresetTable; --help lists them too.
inline constexpr std::array<const char *, presetCount> presetCaptions{
    "Restore PalmPilot OS 2.x defaults",
    "Restore Pilot OS 1.x defaults",
    "Alkaline set #1",
    "Alkaline set #2",
    "NiCad/NiMH set #1",
    "NiCad/NiMH set #2",
    "Renewal set #1",
    "Renewal set #2",
    "Warning level management only",
    "Hollin's NiMH setting",
};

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
    // After a warning level the window's label rounds: "2.47 V (the window shows 2.45 V)".
    QString windowShows = QStringLiteral(" (the window shows %1)");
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

// The help box, for a screen reader: what it is and which page it shows.
inline const QString helpDescription =
    QStringLiteral("Tell me more: NEXT and PREVIOUS turn the pages, OK or Escape closes the help");
[[nodiscard]] inline QString HelpPageName(int page)
{
    return QStringLiteral("Help page %1 of 6").arg(page);
}

// A help heading's underline.
inline QString HelpUnderline(int length)
{
    return QString(length, QLatin1Char('='));
}

// The help pages. The six pages are one running text cut into pieces: page 3 stops inside section 5,
// page 4 inside the general hints, and the next page goes on without a heading.
// A paragraph is one line that the box wraps; hard breaks stand only where written.
[[nodiscard]] inline std::array<QString, 6> HelpPageWords()
{
    const QString lineEnd = QStringLiteral("\n");
    const QString emptyLine = lineEnd + lineEnd;
    const QString page1 =
        QStringLiteral("WHAT IS Wardtune?") + lineEnd + HelpUnderline(17) + lineEnd +
        QStringLiteral("Wardtune customises Cellwarden, a tiny hack for the Palm Pilot. If you know neither the "
                       "PalmPilot nor hacks, this program is of no use to you.") +
        emptyLine + QStringLiteral("WHY DO I NEED Wardtune?") + lineEnd + HelpUnderline(24) + lineEnd +
        QStringLiteral("Cellwarden was kept as small as possible, so it has no screen of its own for individual "
                       "settings. Most users choose their preferences once and then keep them, and that is the "
                       "job of this program. The version number of Wardtune must be the same as or higher than "
                       "that of the hack you use.") +
        emptyLine + QStringLiteral("WHAT CAN I DO WITH Wardtune?") + lineEnd + HelpUnderline(29) + lineEnd +
        QStringLiteral("   1. Change the position of the little battery symbol.") + lineEnd +
        QStringLiteral("   2. Change the calibration of the symbol.") + lineEnd +
        QStringLiteral("   3. Decide, whether you want to hide the symbol above a certain voltage.") + lineEnd +
        QStringLiteral("   4. Set freely up to 3 battery warning levels.") + lineEnd +
        QStringLiteral("   5. Decide, whether you want to be nagged one time only.") + lineEnd +
        QStringLiteral("   6. Get the warning level management only, if you don't like the symbol at all.") + lineEnd;

    const QString page2 =
        QStringLiteral("1. CHANGING THE POSITION OF THE SYMBOL") + lineEnd +
        QStringLiteral("The symbol gets in the way almost anywhere, but you can put it where it suits your "
                       "favourite applications; moving it needs no explanation. It can also stay out of sight "
                       "while the battery voltage is above the maximum (see point 3).") +
        lineEnd + QStringLiteral("PLEASE NOTE: As the hack handles it much faster, you can move the") + lineEnd +
        QStringLiteral("symbol horizontal only in 8-pixel steps!") + emptyLine +
        QStringLiteral("2. CALIBRATING THE SYMBOL") + lineEnd +
        QStringLiteral("The two sliders set the minimum and the maximum voltage, between which the 8 bars of the "
                       "symbol operate. Users of rechargeable Renewal cells could define \"empty\" at 2.4 V to "
                       "recharge in time; for NiCads the \"full\" voltage can be lowered to match the charge "
                       "really left. Each battery-type setting of the handheld has its own set of values; for "
                       "the dot 7 command see the readme of Cellwarden.") +
        emptyLine + QStringLiteral("3. HIDE THE SYMBOL") + lineEnd +
        QStringLiteral("With \"Hide symbol if voltage is above max.\" ticked, the symbol stays away while the "
                       "voltage is above the maximum and first shows when it sinks below that limit, "
                       "independently for the Alkaline and the NiCad setting.") +
        emptyLine;

    const QString page3 =
        QStringLiteral("4. SETTING YOUR OWN WARNING LEVELS") + lineEnd +
        QStringLiteral("The operating system of the handheld has three warning levels, at 2.1 V, 1.9 V and 1.8 V "
                       "(on the old OS 1.x the first one was at 2.0 V). Between level 1 and level 2 the system "
                       "reminds you every 3 minutes to hot-sync and change the batteries. Between level 2 and "
                       "level 3 the interval drops to 55 seconds, with the same message. After level 3 the "
                       "message no longer mentions hot-syncing, and the interval goes back to 3 minutes. "
                       "Cellwarden keeps these timings and messages, but lets you set levels 1 to 3 freely.") +
        lineEnd +
        QStringLiteral("PLEASE: As long as the voltage is above level 1, it is measured only at intervals of more "
                       "than 5 minutes. If you set level 1 so low that the batteries give out within 5 minutes, "
                       "you may never get a warning at all. Alkaline cells cannot be relied on down to 1.5 V!") +
        emptyLine + QStringLiteral("5. GET WARNED ONCE ONLY FOR THE FIRST 2 LEVELS") + lineEnd +
        QStringLiteral("This feature was the main reason for extending Cellwarden: to be told once that the "
                       "batteries are getting weak, and not every 3 minutes.");

    const QString page4 =
        QStringLiteral("With the box \"Warn me once only per level\" ticked, you get one warning when level 1 is "
                       "reached and one when level 2 is reached. Level 3 keeps the 3-minute interval, as no "
                       "level follows it. This even makes it sensible to raise the first warning level, for "
                       "example to be told that a third of the battery life is left, without being nagged "
                       "afterwards. Few users work at ease below 1.8 V anyway.") +
        emptyLine + QStringLiteral("6. I DON'T LIKE THE SYMBOL - HOW CAN I ONLY USE THE WARNING MANAGEMENT?") +
        lineEnd +
        QStringLiteral("To use the warn-once management without ever seeing the symbol, set the calibration "
                       "maximum to its lowest possible value, 1.5 V, and tick the hide box. The symbol then "
                       "shows only below 1.5 V, far too low for normal operation, so it never shows at all. The "
                       "menu holds a sample setup for this: \"Warning level management only\".") +
        emptyLine + QStringLiteral("GENERAL HINTS") + lineEnd +
        QStringLiteral("On the Alkaline/NiCad feature: even if you use one battery type only, you can use the two "
                       "sets as two definitions of your own, carry both in the handheld and call either up with "
                       "a simple dot command.") +
        lineEnd;

    const QString page5 =
        QStringLiteral("NiCad users should set the first warning level to at least 2.2 V, so that the sudden "
                       "death typical of rechargeable cells does not take them by surprise.") +
        emptyLine +
        QStringLiteral("Apart from the two that restore the levels of the operating system, the presets in the "
                       "menu have no special meaning; they are only starting points. You cannot save sets of "
                       "your own, but the current set is stored in the hack file, and Wardtune reads it back "
                       "from there the next time it starts, which makes fine-tuning easier.") +
        emptyLine +
        QStringLiteral("All values are also written into the info screen of the hack: to see the last settings, "
                       "tap the [?] behind the hack in the HackMaster screen and then the [i] in the upper right "
                       "corner. After a soft reset the hack forgets whether it has already warned at the "
                       "current level (warn-once feature), so if you are between two levels you get one more "
                       "warning after a reset.") +
        emptyLine +
        QStringLiteral("The flag that records a warning already given for a level is reset at the latest 3 "
                       "minutes after new batteries are put in. Exchanging empty batteries for another empty set "
                       "can therefore upset the warnings, but a soft reset always forces at least one warning.") +
        lineEnd;

    const QString page6 =
        QStringLiteral("!!! CELLWARDEN DOES NOT TOUCH THE CRITICAL LEVEL HANDLING !!! Even with unreasonable "
                       "warning levels the handheld still shuts down before any data is lost.") +
        lineEnd +
        QStringLiteral("The real critical voltage is not the often quoted 0.79 V: below 1.6 V to 1.5 V it is hard "
                       "to keep the handheld alive, and the maker of its power-supply chip asks for at least "
                       "1.5 V for proper operation (valid for the newer PalmPilots).") +
        lineEnd +
        QStringLiteral("A theory of where 0.79 V comes from: it is a figure for a single cell that should have "
                       "been doubled, since the handheld runs on two cells. 1.58 V makes much more sense.") +
        emptyLine + QStringLiteral("Enjoy your handheld, and happy patching!");

    return {page1, page2, page3, page4, page5, page6};
}
