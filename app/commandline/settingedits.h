// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line's edits of the settings: --preset N, then each --set NAME=VALUE in
// turn, by the short names --help lists, checked against the window's ranges and the
// editing rules before anything is written.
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

// The settings the edits make of the loaded ones, or the line that refuses them.
struct EditedSettings {
    PatchSettings settings;
    QString refusal; // empty when accepted; else one line, "wardtune: " first
};
// `load` holds a patchable file. Voltages are read with a dot or the locale's separator.
[[nodiscard]] EditedSettings ApplyEdits(const LoadResult &load, const SettingEdits &edits,
                                        const QLocale &locale = QLocale());

// "name: old -> new", a line for each setting that differs, in --help's order, in the
// number forms of the window's labels.
[[nodiscard]] QString ChangedSettings(const PatchSettings &before, const PatchSettings &after,
                                      const QLocale &locale = QLocale());

// Every name --set takes, in --help's order.
[[nodiscard]] QStringList SettingNames();
