// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settingedits.h"

#include "editrules.h"
#include "messages.h"
#include "numbertext.h"
#include "settingfacts.h"
#include "shownname.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

const QString positionName = QStringLiteral("position"); // X,Y at once

// A number as every value of the command line is written: an optional sign, digits, and
// for a voltage a decimal separator and more digits, then an optional "V" as --print
// writes a level. Checked as typed: its size is never cut to a field's width first.
struct Number {
    bool negative = false;
    QString whole;    // digits
    QString fraction; // digits after the separator; empty for a whole number
};

std::optional<Number> ReadNumber(const QString &text, const QLocale *voltage)
{
    QString pattern = QStringLiteral("^([+-]?)([0-9]+)");
    if (voltage) {
        const QString separators = QRegularExpression::escape(QStringLiteral(".") + voltage->decimalPoint());
        pattern += QStringLiteral("(?:[%1]([0-9]+))? ?V?").arg(separators);
    }
    const QRegularExpressionMatch match = QRegularExpression(pattern + '$').match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return Number{match.captured(1) == QLatin1String("-"), match.captured(2), match.captured(3)};
}

// The value in units of 10^-`decimals`, or nothing when it is finer; far outside any range
// when it has too many digits to count, so that it is refused by its range.
std::optional<qint64> Scaled(const Number &number, int decimals)
{
    QString fraction = number.fraction;
    if (fraction.size() > decimals) {
        if (fraction.mid(decimals).count('0') != fraction.size() - decimals)
            return std::nullopt;
        fraction.truncate(decimals);
    }
    QString whole = number.whole;
    while (whole.size() > 1 && whole.startsWith('0'))
        whole.remove(0, 1);
    qint64 unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    constexpr qint64 huge = 1'000'000'000'000;
    const qint64 magnitude =
        whole.size() > 9
            ? huge
            : whole.toLongLong() * unit + (decimals > 0 ? fraction.leftJustified(decimals, '0').toLongLong() : 0);
    return number.negative ? -magnitude : magnitude;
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

// One value for one setting: its number, or the rule it breaks.
struct Reading {
    qint64 value = 0;
    std::optional<EditRefusal> refusal;
    QString detail;
};

Reading Accepted(qint64 value)
{
    return {value, std::nullopt, {}};
}

Reading Refused(EditRefusal why, const QString &detail = {})
{
    return {0, why, detail};
}

Reading Read(const SettingFact &fact, const QString &text, const QLocale &locale)
{
    if (IsFlag(fact.role)) {
        const std::optional<qint16> flag = Flag(text);
        return flag ? Accepted(*flag) : Refused(EditRefusal::NotAFlag);
    }
    const bool voltage = IsVoltage(fact.role);
    const std::optional<Number> number = ReadNumber(text, voltage ? &locale : nullptr);
    if (!number)
        return Refused(voltage ? EditRefusal::NotAVoltage : EditRefusal::NotAPixel);
    const std::optional<qint64> value = Scaled(*number, voltage ? 2 : 0);
    if (!value)
        return Refused(EditRefusal::NotHundredths);
    if (*value < fact.range.low || *value > fact.range.high)
        return Refused(EditRefusal::OutOfRange, OutOfRangeRule(fact, locale));
    if (!OnItsSteps(fact, *value))
        return Refused(EditRefusal::OffTheGrid);
    return Accepted(*value);
}

} // namespace

QString SettingValueText(const PatchSettings &settings, const SettingFact &fact, const QLocale &locale)
{
    const qint16 value = ValueOf(settings, fact);
    if (IsVoltage(fact.role))
        return NumberText(static_cast<float>(value) / 100.0f, locale);
    if (IsFlag(fact.role))
        return value != 0 ? QStringLiteral("on") : QStringLiteral("off");
    return QString::number(value);
}

bool HasPlace(const LoadResult &load, const SettingFact &fact)
{
    const FieldPlaces &places = load.scan.places;
    switch (fact.role) {
    case SettingRole::Max:
    case SettingRole::Min:
        return places.calibPos != 0;
    case SettingRole::Hide:
        return places.calibPos != 0 && load.scan.kind == HackKind::Version3x; // a 1.x file has no hide flags
    case SettingRole::Level:
    case SettingRole::Once:
        return places.levelPos != 0 && load.scan.kind == HackKind::Version3x;
    case SettingRole::X:
    case SettingRole::Y:
        break;
    }
    return places.posPos1 != 0;
}

QStringList SettingNames()
{
    QStringList names;
    for (const SettingFact &fact : settingFacts)
        names << QLatin1String(fact.name);
    return names << positionName;
}

EditedSettings ApplyEdits(const LoadResult &load, const SettingEdits &edits, const QLocale &locale)
{
    EditedSettings result{load.scan.settings, {}};
    PatchSettings &s = result.settings;
    const auto refuse = [&result](EditRefusal why, const QString &subject, const QString &detail = {}) {
        result.refusals << EditRefusalLine(why, subject, detail);
    };

    if (edits.preset) {
        const QString subject = "--preset " + TypedText(*edits.preset);
        const std::optional<Number> number = ReadNumber(*edits.preset, nullptr);
        const std::optional<qint64> index = number ? Scaled(*number, 0) : std::nullopt;
        if (!index)
            refuse(EditRefusal::NotAPreset, subject);
        else if (*index < 0 || *index >= presetCount)
            refuse(EditRefusal::OutOfRange, subject, PresetRangeRule());
        else
            ApplyPreset(s, int(*index));
    }

    // Which settings an edit set, last typed last, and which were refused as typed: those
    // are named once, and keep the file's value out of the checks below.
    std::vector<std::pair<const SettingFact *, QString>> typed;
    std::vector<const SettingFact *> refused;
    const auto take = [&](const SettingFact &fact, const QString &set, const QString &text) {
        const Reading reading = Read(fact, text, locale);
        if (reading.refusal) {
            refuse(*reading.refusal, TypedText(set), reading.detail);
            refused.push_back(&fact);
            return;
        }
        ValueOf(s, fact) = static_cast<qint16>(reading.value);
        typed.emplace_back(&fact, set);
    };
    for (const QString &set : edits.sets) {
        const qsizetype equals = set.indexOf('=');
        if (equals <= 0) {
            refuse(EditRefusal::NotNameValue, TypedText(set));
            continue;
        }
        const QString name = set.left(equals);
        const QString value = set.mid(equals + 1);
        if (name == positionName) {
            const SettingFact &x = FactOf(SettingRole::X);
            const SettingFact &y = FactOf(SettingRole::Y);
            const QStringList pair = value.split(',');
            if (!HasPlace(load, x)) {
                refuse(EditRefusal::NoPlace, TypedText(set), QuotedTerminalName(load.path.filename()));
            } else if (pair.size() != 2 || !ReadNumber(pair[0], nullptr) || !ReadNumber(pair[1], nullptr)) {
                refuse(EditRefusal::NotAPosition, TypedText(set));
            } else {
                take(x, set, pair[0]);
                take(y, set, pair[1]);
            }
            continue;
        }
        const SettingFact *fact = FactNamed(name.toStdString());
        if (!fact)
            refuse(EditRefusal::UnknownName, TypedText(set));
        else if (!HasPlace(load, *fact))
            refuse(EditRefusal::NoPlace, TypedText(set), QuotedTerminalName(load.path.filename()));
        else
            take(*fact, set, value);
    }

    const auto wasRefused = [&refused](const SettingFact *fact) {
        return std::find(refused.begin(), refused.end(), fact) != refused.end();
    };
    // The edit that set a setting last, as typed, else the setting as the file (or the
    // preset) holds it.
    const auto subjectOf = [&](const SettingFact &fact) {
        for (auto it = typed.rbegin(); it != typed.rend(); ++it)
            if (it->first == &fact)
                return TypedText(it->second);
        return FromFileText(QLatin1String(fact.name) + '=' + SettingValueText(s, fact, locale), load.path);
    };
    const auto typedLater = [&](const SettingFact &a, const SettingFact &b) {
        for (auto it = typed.rbegin(); it != typed.rend(); ++it) {
            if (it->first == &a)
                return true;
            if (it->first == &b)
                return false;
        }
        return false;
    };

    // A value the file brings outside its control's range: every one, as the file holds it.
    std::vector<const SettingFact *> outside;
    for (const SettingFact &fact : settingFacts) {
        if (wasRefused(&fact) || IsFlag(fact.role) || fact.range.contains(ValueOf(s, fact)))
            continue;
        outside.push_back(&fact);
        refuse(EditRefusal::OutOfRange, subjectOf(fact), OutOfRangeRule(fact, locale));
    }
    const auto known = [&](const SettingFact *fact) {
        return !wasRefused(fact) && std::find(outside.begin(), outside.end(), fact) == outside.end();
    };

    // Every rule broken by values that are otherwise fine, each named by its setting typed
    // last, with the other setting it ties.
    for (const BrokenRule &broken : BrokenRules(s)) {
        const TiedSettings tied = TiedBy(broken);
        if (!known(tied.higher) || !known(tied.lower))
            continue;
        const bool lowerNamed = typedLater(*tied.lower, *tied.higher);
        const SettingFact &named = lowerNamed ? *tied.lower : *tied.higher;
        const SettingFact &other = lowerNamed ? *tied.higher : *tied.lower;
        refuse(broken.rule == EditRule::CalibrationSpan ? EditRefusal::CalibrationSpan : EditRefusal::LevelGap,
               subjectOf(named), OtherValueText(QLatin1String(other.name), SettingValueText(s, other, locale)));
    }
    return result;
}

QString ChangedSettings(const PatchSettings &before, const PatchSettings &after, const QLocale &locale)
{
    QString lines;
    for (const SettingFact &fact : settingFacts) {
        if (fact.role == SettingRole::X || fact.role == SettingRole::Y)
            continue;
        const QString was = SettingValueText(before, fact, locale);
        const QString now = SettingValueText(after, fact, locale);
        if (was != now)
            lines += ChangeLine(QLatin1String(fact.name), was, now);
    }
    if (before.symX != after.symX || before.symY != after.symY)
        lines += ChangeLine(positionName, QStringLiteral("%1,%2").arg(before.symX).arg(before.symY),
                            QStringLiteral("%1,%2").arg(after.symX).arg(after.symY));
    return lines;
}
