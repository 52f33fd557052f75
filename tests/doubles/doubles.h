// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the controller's, the fault harness's and the window's tests put in the place of the
// user and read the disk with. Qt Core only.
#pragma once

#include "dialogs.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A file's bytes; none when it cannot be read.
inline QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each line followed by `end`, the empty ones too: a message box's text, or lines of
// standard output.
inline QString EndedLines(const QStringList &lines, const QString &end)
{
    QString text;
    for (const QString &line : lines)
        text += line + end;
    return text;
}

// The user, as a test scripts it: answers each box from the lists below and records every
// box, in order. `Seam` is Dialogs, or a kind of it that the window takes.
template<class Seam = Dialogs> class ScriptedDialogs : public Seam {
public:
    struct Message {
        QString title;
        QString text;
        QString caption; // what `captionNow` gave while the box was up, to tell the order
    };
    QList<Message> messages;             // every box: told, asked and offered alike
    QStringList events;                  // "box TITLE", "ask TITLE", "offer TITLE", "end", and what the test adds
    int ends = 0;                        // endProgram()
    QList<bool> answers;                 // what ask() answers, first to last; once used up: `thenYes`
    bool thenYes = false;                // no ("Leave it", "Cancel"), unless the test says otherwise
    QStringList questions;               // the buttons of each ask(), "yes|no"
    QList<int> choices;                  // the button offer() answers, first to last; once used up: its OK
    QList<QStringList> offers;           // the buttons of each offer()
    QList<NativePath> files;             // what the file dialog gives, first to last; once used up: cancelled
    QList<NativePath> folders;           // where each file dialog started
    std::function<void()> whileAsking;   // what happens on the disk while a question is up
    std::function<QString()> captionNow; // the window's caption, where there is a window

    void inform(const QString &title, const QString &text) override { note("box", title, text); }
    bool ask(const QString &title, const QString &text, const QString &yes, const QString &no) override
    {
        note("ask", title, text);
        questions << yes + "|" + no;
        if (whileAsking)
            whileAsking();
        return answers.isEmpty() ? thenYes : answers.takeFirst();
    }
    int offer(const QString &title, const QString &text, const QList<BoxButton> &buttons, int okIndex) override
    {
        note("offer", title, text);
        QStringList texts;
        for (const BoxButton &button : buttons)
            texts << button.text();
        offers << texts;
        return choices.isEmpty() ? okIndex : choices.takeFirst();
    }
    NativePath chooseHackFile(const NativePath &folder) override
    {
        folders << folder;
        return files.isEmpty() ? NativePath() : files.takeFirst();
    }
    void endProgram() override
    {
        ++ends;
        events << QStringLiteral("end");
    }

private:
    void note(const QString &kind, const QString &title, const QString &text)
    {
        messages.append({title, text, captionNow ? captionNow() : QString()});
        events << kind + " " + title;
    }
};

// A time long ago, set on a file, so that any write shows in its modification time.
inline const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);

inline bool SetOld(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(longAgo, QFileDevice::FileModificationTime);
}

inline QDateTime Modified(const QString &path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime).toUTC();
}

// A name without control characters as the error lines quote it: in a shell's single
// quotes, in cmd's double quotes on Windows.
inline QString QuotedName(const QString &name)
{
#ifdef Q_OS_WIN
    return '"' + name + '"';
#else
    return '\'' + name + '\'';
#endif
}

// Names the system spells in bytes of its own, each as the window and --print show it: the
// bytes (on Windows, their UTF-8), whether the name is given on the command line or found
// by the lookup, and the text shown.
struct SpelledName {
    const char *row;
    QByteArray bytes;
    bool given = false;
    QString shown;
};
inline std::vector<SpelledName> NamesTheSystemSpells()
{
    const QByteArray greek = "\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 caf\xC3\xA9.prc";
    const QByteArray kelvin = "ZEL\xE2\x84\xAA_V2.PRC"; // the Kelvin sign, which the lookup takes for "K"
    std::vector<SpelledName> names{
        {"letters beyond ASCII, given", greek, true, QString::fromUtf8(greek)},
        {"letters beyond ASCII, found", kelvin, false, QString::fromUtf8(kelvin)},
    };
#ifndef Q_OS_WIN
    names.push_back({"a byte that is not UTF-8, given", "caf\xE9.prc", true, QStringLiteral("caf\uFFFD.prc")});
#endif
    return names;
}
