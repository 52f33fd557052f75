// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fileplatform.h"
#include "loader.h"
#include "rememberedfile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QString>

// What the window takes from the machine it starts on; tests give their own.
struct Environment {
    HackLocation location;                // where the hack file is: the current folder unless the user named another
    QSize screenPixels;                   // the whole screen
    double logicalDpi = 96;               // for twips
    fileplatform::Calls files{};          // every file call of a load and a patch
    FileMemory memory = SettingsMemory(); // where the file opened last is kept

    [[nodiscard]] static Environment fromSystem(const HackLocation &location = {})
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return {location, screen->geometry().size(), screen->logicalDotsPerInch()};
    }
};
