// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qttranslations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslations(QCoreApplication &app, const QLocale &locale)
{
    // Qt's words bring their language's direction, which would turn the whole program
    // right to left (Hebrew, Arabic): the X bar's right arrow would move the symbol left and
    // the English captions would be reordered. Set before the translator comes, the
    // direction is one the translation no longer changes.
    if (qobject_cast<QGuiApplication *>(&app))
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    auto *translator = new QTranslator(&app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
