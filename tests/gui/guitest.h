#pragma once

#include "dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

// Records what the window would show and whether it ended the program.
class RecordingDialogs final : public Dialogs {
public:
    struct Message {
        QString title;
        QString text;
        QString caption; // the window's caption while the box was up, to tell the order
    };
    QList<Message> messages;
    int ends = 0;
    QList<bool> answers;   // what ask() answers, first to last; once used up: no
    QStringList questions; // the buttons of each ask(), "yes|no"

    void inform(QWidget *parent, const QString &title, const QString &text) override
    {
        messages.append({title, text, parent ? parent->window()->windowTitle() : QString()});
    }
    bool ask(QWidget *parent, const QString &title, const QString &text, const QString &yes, const QString &no) override
    {
        inform(parent, title, text);
        questions << yes + "|" + no;
        return !answers.isEmpty() && answers.takeFirst();
    }
    void endProgram() override { ++ends; }
};
