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

const PrintLabels &label = printLabels;

QString Place(qint16 index)
{
    return index == 0 ? label.notFound : QString::number(index);
}

QString CheckBox(qint16 flag, const QString &caption)
{
    return (flag != 0 ? label.ticked : label.unticked) + caption;
}

QString Missing(qint16 place)
{
    return place == 0 ? label.missing : QString();
}

QStringList BatteryLines(Battery battery, const PatchSettings &s, const FieldPlaces &places, const QLocale &locale)
{
    const BatteryFields &fields = FieldsOf(battery);
    // The window recomputes the bars from max and min and labels them top bar first.
    const std::array<QString, 8> bars = BarLabelTexts(ComputeBars(s.*fields.min, s.*fields.max), locale);
    const QString calib = Missing(places.calibPos);
    const QString levels = Missing(places.levelPos);
    QStringList lines{QLatin1String(BatteryCaption(battery)),
                      label.calibrationMax + bars.front() + label.calibrationMin + bars.back() + calib,
                      label.bars + QStringList(bars.cbegin(), bars.cend()).join(' ') + calib};
    for (int i = 0; i < 3; ++i)
        lines << label.level.arg(i + 1) + LevelLabelText((s.*fields.level)[i], locale) + levels;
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
    for (const QString &line : (file + NothingDecodedReason(load)).split('\n'))
        text += ErrorLine(line);
    return text;
}

QString PrintOut(const LoadResult &load, const QLocale &locale)
{
    QStringList lines;
    if (load.opened())
        lines << label.file + TerminalName(load.path);
    lines << label.kind + PrintKindText(PatchableKind(load))
          << label.caption + TitleStart(versionText) + CaptionSuffix(load);
    if (PatchableKind(load) == HackKind::None)
        return lines.join('\n') + '\n';

    const FieldPlaces &places = load.scan.places;
    const PatchSettings &s = load.scan.settings;
    lines << label.places << label.calibrationBlock + Place(places.calibPos)
          << label.warningBlock + Place(places.levelPos) << label.position1 + Place(places.posPos1)
          << label.position2 + Place(places.posPos2);
    const std::array<QString, 2> position = PositionTexts(s);
    lines << (label.position + position[0] + ' ' + position[1]).trimmed() + Missing(places.posPos1);
    for (Battery battery : {Battery::Alkaline, Battery::NiCad})
        lines << BatteryLines(battery, s, places, locale);
    if (!InsideControlRanges(s))
        lines << label.outOfRange;
    return lines.join('\n') + '\n';
}
