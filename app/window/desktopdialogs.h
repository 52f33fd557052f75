// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dialogs.h"

// The boxes and the file dialog of the desktop, as Qt shows them.
class DesktopDialogs final : public Dialogs {
public:
    void inform(QWidget *parent, const QString &title, const QString &text) override;
    bool ask(QWidget *parent, const QString &title, const QString &text, const QString &yes,
             const QString &no) override;
    int offer(QWidget *parent, const QString &title, const QString &text, const QList<BoxButton> &buttons,
              int okIndex) override;
    NativePath chooseHackFile(QWidget *parent, const NativePath &folder) override;
    void endProgram() override;
};
