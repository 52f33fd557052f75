// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "printout.h"

#include "messages.h"
#include "numbertext.h"
#include "shownname.h"
#include "version.h"
#include "windowwords.h"

#include <QStringList>

namespace {

QString KindText(const LoadResult &load)
{
    switch (PatchableKind(load)) {
    case HackKind::Version1x:
        return QStringLiteral("1, version 1.x");
    case HackKind::Version3x:
        return QStringLiteral("2, version 3.x");
    case HackKind::None:
        break;
    }
    return QStringLiteral("0, none");
}

// Why nothing was decoded.
QString Reason(const LoadResult &load)
{
    switch (load.outcome) {
    case LoadOutcome::Loaded:
        return QStringLiteral("no calibration or warning block in the file");
    case LoadOutcome::CannotOpen:
        return QStringLiteral("no hack file found, or it cannot be opened");
    case LoadOutcome::TooLarge:
        return LargerThanLimitText();
    case LoadOutcome::CannotRead:
        return UnreadableReason(load, NameFor::Terminal);
    }
    return QStringLiteral("the file cannot be read");
}

QString Place(qint16 index)
{
    return index == 0 ? QStringLiteral("not found") : QString::number(index);
}

QString CheckBox(qint16 flag, const QString &caption)
{
    return (flag != 0 ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + caption;
}

// " (not in the file)" after a value the file does not hold: the window shows its start value.
QString Missing(qint16 place)
{
    return place == 0 ? QStringLiteral(" (not in the file)") : QString();
}

QStringList BatteryLines(Battery battery, const PatchSettings &s, const FieldPlaces &places, const QLocale &locale)
{
    const BatteryFields &fields = FieldsOf(battery);
    // The window recomputes the bars from max and min and labels them top bar first.
    const std::array<QString, 8> bars = BarLabelTexts(ComputeBars(s.*fields.min, s.*fields.max), locale);
    const QString calib = Missing(places.calibPos);
    const QString levels = Missing(places.levelPos);
    QStringList lines{QLatin1String(BatteryCaption(battery)),
                      "  Symbol Calibration: max " + bars.front() + ", min " + bars.back() + calib,
                      "  Bars, top first: " + QStringList(bars.cbegin(), bars.cend()).join(' ') + calib};
    for (int i = 0; i < 3; ++i)
        lines << QStringLiteral("  Warnlevel %1: ").arg(i + 1) + LevelLabelText((s.*fields.level)[i], locale) + levels;
    lines << "  " + CheckBox(s.*fields.hide, hideCaption) + calib
          << "  " + CheckBox(s.*fields.once, onceCaption) + levels;
    return lines;
}

} // namespace

int PrintStatus(const LoadResult &load)
{
    return PatchableKind(load) != HackKind::None ? 0 : 1;
}

QString PrintProblems(const LoadResult &load)
{
    if (PatchableKind(load) != HackKind::None)
        return {};
    // The file named where the reason does not name it itself.
    const QString file = load.opened() ? TerminalName(load.path) + ": " : QString();
    QString text;
    for (const QString &line : (file + Reason(load)).split('\n'))
        text += "wardtune: " + line + '\n';
    return text;
}

QString PrintOut(const LoadResult &load, const QLocale &locale)
{
    QStringList lines;
    if (load.opened())
        lines << "File: " + TerminalName(load.path);
    lines << "Kind: " + KindText(load) << "Caption: " + TitleStart(versionText) + CaptionSuffix(load);
    if (PatchableKind(load) == HackKind::None)
        return lines.join('\n') + '\n';

    const FieldPlaces &places = load.scan.places;
    const PatchSettings &s = load.scan.settings;
    lines << QStringLiteral("Places found (byte offsets in the file):")
          << "  calibration block: " + Place(places.calibPos) << "  warning block: " + Place(places.levelPos)
          << "  position, 1 bit per pixel: " + Place(places.posPos1)
          << "  position, 2 bits per pixel: " + Place(places.posPos2);
    const std::array<QString, 2> position = PositionTexts(s);
    lines << ("Position: " + position[0] + ' ' + position[1]).trimmed() + Missing(places.posPos1);
    for (Battery battery : {Battery::Alkaline, Battery::NiCad})
        lines << BatteryLines(battery, s, places, locale);
    if (!InsideControlRanges(s))
        lines << QStringLiteral(
            "Note: some values lie outside the controls' ranges; the window brings them into those ranges.");
    return lines.join('\n') + '\n';
}
