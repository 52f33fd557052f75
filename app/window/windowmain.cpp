// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowmain.h"

#include "desktopdialogs.h"
#include "environment.h"
#include "mainwindow.h"
#include "qttranslations.h"

#include <QApplication>
#include <QLocale>

int WardtuneWindowMain(int qtArgc, char *qtArgv[], const HackLocation &location)
{
    QApplication app(qtArgc, qtArgv);
    InstallQtTranslations(app, QLocale());
    DesktopDialogs dialogs;
    Main window(Environment::fromSystem(location), dialogs);
    window.show();
    return QApplication::exec();
}
