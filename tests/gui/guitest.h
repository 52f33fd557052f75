#pragma once

#include "dialogs.h"

#include <QList>
#include <QString>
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

    void inform(QWidget *parent, const QString &title, const QString &text) override
    {
        messages.append({title, text, parent ? parent->window()->windowTitle() : QString()});
    }
    void endProgram() override { ++ends; }
};
