#pragma once

#include "dialogs.h"

#include <QList>
#include <QString>

// Records what the window would show and whether it ended the program.
class RecordingDialogs final : public Dialogs {
public:
    struct Message {
        QString title;
        QString text;
    };
    QList<Message> messages;
    int ends = 0;

    void inform(QWidget *, const QString &title, const QString &text) override { messages.append({title, text}); }
    void endProgram() override { ++ends; }
};
