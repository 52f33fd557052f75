// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QString>

// The values start-up sets once and the rest of the window reads.
struct ModuleValues {
    QString versionText;    // "3.0"
    QString titleText;      // the caption being built
    qint16 smallScreen = 0; // 1 when the screen is narrower than 13500 twips
    QString crlf;           // carriage return, line feed
    QString crlf2;          // an empty line
    qint16 originX = 0;     // device-picture pixel of the handheld screen's top-left
    qint16 originY = 0;
    QColor symbolGreen;
    QColor symbolBlack;
};
