#pragma once

#include <QString>

class QWidget;

// Message boxes and the end of the program, behind one seam so tests can record them.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box with an information icon and one OK button. Lines end with "\r\n".
    virtual void inform(QWidget *parent, const QString &title, const QString &text) = 0;
    // The same box with two buttons; true when the user chose `yes`, false for `no` or Escape.
    virtual bool ask(QWidget *parent, const QString &title, const QString &text, const QString &yes,
                     const QString &no) = 0;
    // Ends the program at once; no further handler of the window runs.
    virtual void endProgram() = 0;
};

class DesktopDialogs final : public Dialogs {
public:
    void inform(QWidget *parent, const QString &title, const QString &text) override;
    bool ask(QWidget *parent, const QString &title, const QString &text, const QString &yes,
             const QString &no) override;
    void endProgram() override;
};
