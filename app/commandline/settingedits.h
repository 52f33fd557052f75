// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's edits of the settings: --preset N, then each --set NAME=VALUE in
// turn, by the names of the settings' facts (settingfacts.h), each value checked as typed
// against its range and the editing rules before anything is written.
#pragma once

#include "loader.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks to change, as typed.
struct SettingEdits {
    std::optional<QString> preset; // N of --preset
    QStringList sets;              // NAME=VALUE of each --set, in order
    [[nodiscard]] bool empty() const { return !preset && sets.isEmpty(); }
};

// The settings the edits make of the loaded ones, or the lines that refuse them.
struct EditedSettings {
    PatchSettings settings;
    QStringList refusals; // empty when accepted; else one line each, "wardtune: " first
};
// `load` holds a patchable file. Every refused edit of the run is named, each once, and
// every value the result holds outside its range or against a rule. Numbers are digits
// with an optional sign; a voltage may have a dot or the locale's separator and end in V.
[[nodiscard]] EditedSettings ApplyEdits(const LoadResult &load, const SettingEdits &edits,
                                        const QLocale &locale = QLocale());

// The value of a setting as --set takes it and the change list shows it, in the number
// forms of the window's labels: "2.15", "on", "16" (position.x).
struct SettingFact;
[[nodiscard]] QString SettingValueText(const PatchSettings &settings, const SettingFact &fact,
                                       const QLocale &locale = QLocale());

// "name: old -> new", a line for each setting that differs, in --help's order, the
// position as X,Y.
[[nodiscard]] QString ChangedSettings(const PatchSettings &before, const PatchSettings &after,
                                      const QLocale &locale = QLocale());

// Whether the file has a place the patch writes the setting to.
[[nodiscard]] bool HasPlace(const LoadResult &load, const SettingFact &fact);

// Every name --set takes, in --help's order.
[[nodiscard]] QStringList SettingNames();
