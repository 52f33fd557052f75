// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dialogs.h"

#include <QPointer>
#include <QWidget>

// The window's Dialogs: its boxes belong to the window, which hands itself over before
// its start-up shows the first of them.
class WindowDialogs : public Dialogs {
public:
    virtual void showOver(QWidget *window) = 0;
};

// The boxes and the file dialog of the desktop, as Qt shows them, over the window given.
class DesktopDialogs final : public WindowDialogs {
public:
    void showOver(QWidget *shownOver) override { window = shownOver; }
    void inform(const QString &title, const QString &text) override;
    bool ask(const QString &title, const QString &text, const QString &yes, const QString &no) override;
    int offer(const QString &title, const QString &text, const QList<BoxButton> &buttons, int okIndex) override;
    NativePath chooseHackFile(const NativePath &folder) override;
    void endProgram() override;

private:
    QPointer<QWidget> window;
};
