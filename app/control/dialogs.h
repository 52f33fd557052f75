// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "nativepath.h"

#include <QString>
#include <QStringList>

#include <utility>

// A button of a box: its caption ("&" marks an access key, "&&" is an "&"), then a folder,
// shown as it is written ("&" and all). Where the box cannot show the button whole on the
// screen, the folder is shortened in its middle, so the caption's words and the folder's
// end still show; the folder is whole in the button's tooltip and accessible description.
struct BoxButton {
    BoxButton(QString caption, QString folder = {}) : caption(std::move(caption)), folder(std::move(folder)) {}
    QString caption;
    QString folder;

    // The caption with the folder whole, as a button's text.
    [[nodiscard]] QString text() const
    {
        QString shown = folder;
        return caption + shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    }
};

// Message boxes and the end of the program, behind one seam so tests can record them. The
// boxes know the window they belong to; whoever shows them names none.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box with an information icon and one OK button. Lines end with "\n".
    virtual void inform(const QString &title, const QString &text) = 0;
    // A question: the box with a question icon and two buttons, `no` the default; true when
    // the user chose `yes`, false for `no`, Enter or Escape.
    virtual bool ask(const QString &title, const QString &text, const QString &yes, const QString &no) = 0;
    // The information box with the buttons given, left to right; the one at `okIndex` is
    // the default and what Escape gives. Returns the index of the button chosen.
    virtual int offer(const QString &title, const QString &text, const QList<BoxButton> &buttons, int okIndex) = 0;
    // The platform's dialog for opening a hack file, starting in `folder`; empty when cancelled.
    virtual NativePath chooseHackFile(const NativePath &folder) = 0;
    // Ends the program at once; no further handler of the window runs.
    virtual void endProgram() = 0;
};
