// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settingedits.h"

#include "editrules.h"
#include "messages.h"
#include "numbertext.h"
#include "shownname.h"

#include <QRegularExpression>

#include <array>
#include <functional>
#include <vector>

namespace {

enum class Kind { Max, Min, Level, Hide, Once, Position };

// One name --set takes and the field behind it.
struct Field {
    QString name;
    Kind kind;
    Battery battery = Battery::Alkaline;
    int level = 0; // for Kind::Level: 0 is warning level 1
};

const std::vector<Field> &Fields()
{
    static const std::vector<Field> fields = [] {
        std::vector<Field> all;
        for (const Battery battery : {Battery::Alkaline, Battery::NiCad}) {
            const QString prefix =
                battery == Battery::Alkaline ? QStringLiteral("alkaline.") : QStringLiteral("nicad.");
            all.push_back({prefix + "max", Kind::Max, battery});
            all.push_back({prefix + "min", Kind::Min, battery});
            for (int i = 0; i < 3; ++i)
                all.push_back({prefix + "level" + QString::number(i + 1), Kind::Level, battery, i});
            all.push_back({prefix + "hide", Kind::Hide, battery});
            all.push_back({prefix + "once", Kind::Once, battery});
        }
        all.push_back({QStringLiteral("position"), Kind::Position});
        return all;
    }();
    return fields;
}

const Field *FieldNamed(const QString &name)
{
    for (const Field &field : Fields())
        if (field.name == name)
            return &field;
    return nullptr;
}

const Field &FieldOf(Kind kind, Battery battery, int level = 0)
{
    for (const Field &field : Fields())
        if (field.kind == kind && field.battery == battery && field.level == level)
            return field;
    return Fields().back();
}

qint16 &VoltageOf(PatchSettings &s, const Field &field)
{
    const BatteryFields &fields = FieldsOf(field.battery);
    if (field.kind == Kind::Max)
        return s.*fields.max;
    if (field.kind == Kind::Min)
        return s.*fields.min;
    return (s.*fields.level)[std::size_t(field.level)];
}

qint16 &FlagOf(PatchSettings &s, const Field &field)
{
    const BatteryFields &fields = FieldsOf(field.battery);
    return field.kind == Kind::Hide ? s.*fields.hide : s.*fields.once;
}

ValueRange RangeOf(const Field &field)
{
    if (field.kind == Kind::Max)
        return calibMaxRange;
    if (field.kind == Kind::Min)
        return calibMinRange;
    return levelRanges[std::size_t(field.level)];
}

QString Volts(qint16 v, const QLocale &locale)
{
    return NumberText(static_cast<float>(v) / 100.0f, locale);
}

QString RangeText(const ValueRange &range, const QLocale &locale)
{
    return Volts(range.low, locale) + " to " + Volts(range.high, locale) + " V";
}

// The setting's value in the form --set takes and the change list shows.
QString ValueText(PatchSettings s, const Field &field, const QLocale &locale)
{
    switch (field.kind) {
    case Kind::Max:
    case Kind::Min:
    case Kind::Level:
        return Volts(VoltageOf(s, field), locale);
    case Kind::Hide:
    case Kind::Once:
        return FlagOf(s, field) != 0 ? QStringLiteral("on") : QStringLiteral("off");
    case Kind::Position:
        break;
    }
    return QStringLiteral("%1,%2").arg(s.symX).arg(s.symY);
}

// Whether the file has a place the patch writes the field to.
bool HasPlace(const LoadResult &load, const Field &field)
{
    const FieldPlaces &places = load.scan.places;
    switch (field.kind) {
    case Kind::Max:
    case Kind::Min:
        return places.calibPos != 0;
    case Kind::Hide:
        return places.calibPos != 0 && load.scan.kind == HackKind::Version3x; // a 1.x file has no hide flags
    case Kind::Level:
    case Kind::Once:
        return places.levelPos != 0;
    case Kind::Position:
        break;
    }
    return places.posPos1 != 0;
}

// A voltage in hundredths from "2.15", "2,15" (where the locale writes so) or "2".
std::optional<qint16> Hundredths(const QString &text, const QLocale &locale, bool &tooFine)
{
    tooFine = false;
    const QString separators = QRegularExpression::escape(QStringLiteral(".") + locale.decimalPoint());
    static const QString digits = QStringLiteral("^([0-9]{1,3})(?:[%1]([0-9]+))?$");
    const QRegularExpressionMatch match = QRegularExpression(digits.arg(separators)).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString fraction = match.captured(2);
    if (fraction.size() > 2) {
        if (fraction.mid(2).count('0') != fraction.size() - 2) {
            tooFine = true;
            return std::nullopt;
        }
        fraction.truncate(2);
    }
    fraction = fraction.leftJustified(2, '0');
    return static_cast<qint16>(match.captured(1).toInt() * 100 + fraction.toInt());
}

std::optional<qint16> Flag(const QString &text)
{
    const QString word = text.toLower();
    for (const char *on : {"on", "yes", "true", "1"})
        if (word == QLatin1String(on))
            return 1;
    for (const char *off : {"off", "no", "false", "0"})
        if (word == QLatin1String(off))
            return 0;
    return std::nullopt;
}

// What one edit did: which field, as typed.
struct Typed {
    const Field *field;
    QString text;
};

// The refusal naming the field last typed among `candidates`, else the first as the file
// (or a preset) holds it.
QString Refused(EditRefusal why, const std::vector<Typed> &typed, std::initializer_list<const Field *> candidates,
                const PatchSettings &s, const LoadResult &load, const QLocale &locale,
                const std::function<QString(const Field &)> &detail)
{
    for (auto it = typed.rbegin(); it != typed.rend(); ++it)
        for (const Field *candidate : candidates)
            if (it->field == candidate)
                return EditRefusalLine(why, it->text, detail(*candidate));
    const Field &first = **candidates.begin();
    return EditRefusalLine(why, FromFileText(first.name + '=' + ValueText(s, first, locale), load.path), detail(first));
}

} // namespace

QStringList SettingNames()
{
    QStringList names;
    for (const Field &field : Fields())
        names << field.name;
    return names;
}

EditedSettings ApplyEdits(const LoadResult &load, const SettingEdits &edits, const QLocale &locale)
{
    EditedSettings result{load.scan.settings, {}};
    PatchSettings &s = result.settings;
    const auto refuse = [&result](const QString &line) {
        result.refusal = line;
        return result;
    };

    if (edits.preset) {
        bool number = false;
        const int index = edits.preset->toInt(&number);
        if (!number || index < 0 || index >= presetCount || edits.preset->trimmed() != *edits.preset)
            return refuse(EditRefusalLine(EditRefusal::NoSuchPreset, "--preset " + *edits.preset));
        ApplyPreset(s, index);
    }

    std::vector<Typed> typed;
    for (const QString &set : edits.sets) {
        const qsizetype equals = set.indexOf('=');
        if (equals <= 0)
            return refuse(EditRefusalLine(EditRefusal::NotNameValue, set));
        const Field *field = FieldNamed(set.left(equals));
        if (!field)
            return refuse(EditRefusalLine(EditRefusal::UnknownName, set));
        if (!HasPlace(load, *field))
            return refuse(EditRefusalLine(EditRefusal::NoPlace, set, TerminalName(load.path.filename())));
        const QString value = set.mid(equals + 1);
        switch (field->kind) {
        case Kind::Max:
        case Kind::Min:
        case Kind::Level: {
            bool tooFine = false;
            const std::optional<qint16> v = Hundredths(value, locale, tooFine);
            if (!v)
                return refuse(EditRefusalLine(tooFine ? EditRefusal::NotHundredths : EditRefusal::NotAVoltage, set));
            if (!RangeOf(*field).contains(*v))
                return refuse(EditRefusalLine(EditRefusal::OutOfRange, set, RangeText(RangeOf(*field), locale)));
            VoltageOf(s, *field) = *v;
            break;
        }
        case Kind::Hide:
        case Kind::Once: {
            const std::optional<qint16> flag = Flag(value);
            if (!flag)
                return refuse(EditRefusalLine(EditRefusal::NotAFlag, set));
            FlagOf(s, *field) = *flag;
            break;
        }
        case Kind::Position: {
            static const QRegularExpression pair(QStringLiteral("^([0-9]{1,3}),([0-9]{1,3})$"));
            const QRegularExpressionMatch match = pair.match(value);
            if (!match.hasMatch())
                return refuse(EditRefusalLine(EditRefusal::NotAPosition, set));
            const auto x = static_cast<qint16>(match.captured(1).toInt());
            const auto y = static_cast<qint16>(match.captured(2).toInt());
            if (!symXRange.contains(x) || !symYRange.contains(y))
                return refuse(
                    EditRefusalLine(EditRefusal::OutOfRange, set,
                                    QStringLiteral("X 0 to %1 and Y 0 to %2").arg(symXRange.high).arg(symYRange.high)));
            if (x % 8 != 0)
                return refuse(EditRefusalLine(EditRefusal::OffTheGrid, set));
            s.symX = x;
            s.symY = y;
            break;
        }
        }
        typed.push_back({field, set});
    }

    // A value the file brings, outside its control's range, is named as the file holds it.
    for (const Field &field : Fields()) {
        if (field.kind == Kind::Max || field.kind == Kind::Min || field.kind == Kind::Level) {
            if (!RangeOf(field).contains(VoltageOf(s, field)))
                return refuse(Refused(EditRefusal::OutOfRange, typed, {&field}, s, load, locale,
                                      [&](const Field &f) { return RangeText(RangeOf(f), locale); }));
        }
    }
    if (!symXRange.contains(s.symX) || !symYRange.contains(s.symY))
        return refuse(Refused(EditRefusal::OutOfRange, typed, {&Fields().back()}, s, load, locale, [](const Field &) {
            return QStringLiteral("X 0 to %1 and Y 0 to %2").arg(symXRange.high).arg(symYRange.high);
        }));

    if (const std::optional<BrokenRule> broken = FirstBrokenRule(s)) {
        const auto other = [&](const Field &named, const Field &a, const Field &b) {
            const Field &shown = &named == &a ? b : a;
            return shown.name + " is " + ValueText(s, shown, locale);
        };
        if (broken->rule == EditRule::CalibrationSpan) {
            const Field &max = FieldOf(Kind::Max, broken->battery);
            const Field &min = FieldOf(Kind::Min, broken->battery);
            return refuse(Refused(EditRefusal::CalibrationSpan, typed, {&max, &min}, s, load, locale,
                                  [&](const Field &f) { return other(f, max, min); }));
        }
        const int upper = broken->rule == EditRule::Levels1And2 ? 0 : 1;
        const Field &higher = FieldOf(Kind::Level, broken->battery, upper);
        const Field &lower = FieldOf(Kind::Level, broken->battery, upper + 1);
        return refuse(Refused(EditRefusal::LevelGap, typed, {&lower, &higher}, s, load, locale,
                              [&](const Field &f) { return other(f, higher, lower); }));
    }
    return result;
}

QString ChangedSettings(const PatchSettings &before, const PatchSettings &after, const QLocale &locale)
{
    QString lines;
    for (const Field &field : Fields()) {
        const QString was = ValueText(before, field, locale);
        const QString now = ValueText(after, field, locale);
        if (was != now)
            lines += ChangeLine(field.name, was, now);
    }
    return lines;
}
