// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "printout.h"

#include "messages.h"
#include "numbertext.h"
#include "settingedits.h"
#include "settingfacts.h"
#include "shownname.h"
#include "version.h"
#include "windowwords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

// Turns a loaded file into the text, JSON, error lines and exit status of the command line,
// without changing the load or writing anything itself. The four public functions branch on
// PatchableKind, so they agree on whether there are settings to show. The text form builds a list
// of lines, with one block per battery from BatteryLines, and joins them at the end. The JSON form
// walks the settingFacts table instead, so its names and ranges come from there.
const PrintLabels &label = printLabels;

// Position 0 means the block was not found, the same convention HasPlace relies on.
QString Place(qint16 index)
{
    return index == 0 ? label.notFound : QString::number(index);
}

QString CheckBox(qint16 flag, const QString &caption)
{
    return (flag != 0 ? label.ticked : label.unticked) + caption;
}

// Empty when the place exists, so callers can append the result to a line unconditionally.
QString Missing(const LoadResult &load, SettingRole role, Battery battery = Battery::Alkaline)
{
    return HasPlace(load, FactOf(role, battery)) ? QString() : label.missing;
}

// Voltages are held as whole hundredths: 215 becomes 2.15 before formatting.
QString Volts(qint16 v, const QLocale &locale)
{
    return NumberText(static_cast<float>(v) / 100.0f, locale) + QStringLiteral(" V");
}

QStringList BatteryLines(Battery battery, const LoadResult &load, const QLocale &locale)
{
    const PatchSettings &s = load.scan.settings;
    // The fields are member pointers, so s.*fields.max picks this battery's member and one
    // function serves both batteries.
    const BatteryFields &fields = FieldsOf(battery);
    // The window recomputes the bars from max and min and labels them top bar first.
    const std::array<QString, 8> bars = BarLabelTexts(ComputeBars(s.*fields.min, s.*fields.max), locale);
    const QString calib = Missing(load, SettingRole::Max, battery);
    // Also used for the once flag below, since HasPlace answers Level and Once by the same test;
    // Hide depends on the calibration block and asks for itself.
    const QString levels = Missing(load, SettingRole::Level, battery);
    QStringList lines{QLatin1String(BatteryCaption(battery)),
                      label.calibrationMax + bars.front() + label.calibrationMin + bars.back() + calib,
                      label.bars + QStringList(bars.cbegin(), bars.cend()).join(' ') + calib};
    // The value the file holds, which the window's label rounds to 0.05 V.
    for (int i = 0; i < 3; ++i) {
        const qint16 level = (s.*fields.level)[i];
        const QString held = Volts(level, locale);
        const QString shown = LevelLabelText(level, locale);
        lines << label.level.arg(i + 1) + held + (shown != held ? label.windowShows.arg(shown) : QString()) + levels;
    }
    lines << "  " + CheckBox(s.*fields.hide, hideCaption) + Missing(load, SettingRole::Hide, battery)
          << "  " + CheckBox(s.*fields.once, onceCaption) + levels;
    return lines;
}

} // namespace

int PrintStatus(const LoadResult &load)
{
    return PatchableKind(load) != HackKind::None ? 0 : 1;
}

QString PrintProblems(const LoadResult &load, bool fileNamed)
{
    if (PatchableKind(load) != HackKind::None)
        return {};
    // The file named where the reason does not name it itself.
    const QString file = load.opened() ? TerminalName(load.path) + ": " : QString();
    QString text;
    // The file name is put in front before splitting, so only the first line carries it, while
    // each line still passes through ErrorLine.
    for (const QString &line : (file + NothingDecodedReason(load, fileNamed)).split('\n'))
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
    // Without a patchable kind the report ends here, before any places or values are read.
    if (PatchableKind(load) == HackKind::None)
        return lines.join('\n') + '\n';

    const FieldPlaces &places = load.scan.places;
    const PatchSettings &s = load.scan.settings;
    lines << label.places << label.calibrationBlock + Place(places.calibPos)
          << label.warningBlock + Place(places.levelPos) << label.position1 + Place(places.posPos1)
          << label.position2 + Place(places.posPos2);
    const std::array<QString, 2> position = PositionTexts(s);
    // Trimming comes before the mark is appended, so it cannot strip the mark's own spacing. X
    // answers for Y too, as both depend on posPos1.
    lines << (label.position + position[0] + ' ' + position[1]).trimmed() + Missing(load, SettingRole::X);
    for (Battery battery : {Battery::Alkaline, Battery::NiCad})
        lines << BatteryLines(battery, load, locale);
    if (!InsideControlRanges(s))
        lines << label.outOfRange;
    return lines.join('\n') + '\n';
}

QString PrintJson(const LoadResult &load, bool dryRun)
{
    const HackKind kind = PatchableKind(load);
    QJsonObject json;
    json.insert("file", load.opened() ? QJsonValue(DisplayText(load.path)) : QJsonValue(QJsonValue::Null));
    json.insert("kind", static_cast<int>(kind));
    json.insert("version", kind == HackKind::Version1x   ? QJsonValue("1.x")
                           : kind == HackKind::Version3x ? QJsonValue("3.x")
                                                         : QJsonValue(QJsonValue::Null));
    if (kind != HackKind::None) {
        const PatchSettings &s = load.scan.settings;
        QJsonArray noPlace;
        QJsonArray outOfRange;
        for (const SettingFact &fact : settingFacts) {
            const QString name = QLatin1String(fact.name);
            const qint16 value = ValueOf(s, fact);
            // toObject returns a copy, empty the first time a group is met, so the group must be
            // inserted again after each addition. For alkaline.max holding 280, the group
            // "alkaline" gains "max": 2.8.
            QJsonObject group = json.value(name.section('.', 0, 0)).toObject();
            group.insert(name.section('.', 1), IsVoltage(fact.role) ? QJsonValue(value / 100.0)
                                               : IsFlag(fact.role)  ? QJsonValue(value != 0)
                                                                    : QJsonValue(value));
            json.insert(name.section('.', 0, 0), group);
            if (!HasPlace(load, fact))
                noPlace.append(name);
            // The raw value is compared, in hundredths for a voltage; flags are skipped, and any
            // nonzero one has been output as true.
            if (!IsFlag(fact.role) && !fact.range.contains(value))
                outOfRange.append(name);
        }
        // Both arrays are present even when empty, but only for a decoded file.
        json.insert("noPlace", noPlace);
        json.insert("outOfRange", outOfRange);
    }
    // The key is left out, not set to false, on an ordinary run.
    if (dryRun)
        json.insert("dryRun", true);
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)) + '\n';
}
