// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCoreApplication;
class QLocale;

// Qt's own words (the file dialog, the standard buttons of a message box, the context
// menus of the controls) in `locale`'s language, from Qt's translations where they are
// installed (Debian: qt6-translations-l10n), as every Qt program has them. The program's
// own texts are no translations and stay as they are, and so does the program's direction:
// left to right, its window, boxes, menu and Qt's dialogs alike, whatever the language
// (the design is a fixed English window with a picture the user drags on). The
// translator belongs to `app`.
// False when Qt has no translation for that language here (English, or none installed).
bool InstallQtTranslations(QCoreApplication &app, const QLocale &locale);
