#pragma once

#include "patchwriter.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <QString>

// What the window takes from the machine it starts on; tests give their own.
struct Environment {
    QString currentDir;     // where the hack file is looked for
    QSize screenPixels;     // the whole screen
    double logicalDpi = 96; // for twips
    DiskAccess disk = DefaultDiskAccess();

    [[nodiscard]] static Environment fromSystem()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return {QDir::currentPath(), screen->geometry().size(), screen->logicalDotsPerInch(), DefaultDiskAccess()};
    }
};
