#pragma once

#include "modulevalues.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <array>

class QAction;
class QPlainTextEdit;
class QPushButton;

// The marker of an empty slot; it is never shown.
inline const QString emptySlot = QStringLiteral("leer");

// Slots 0..11: the six pages in slots 1..6, the marker elsewhere.
using HelpPages = std::array<QString, 12>;
[[nodiscard]] HelpPages HelpPageTexts(const QString &crlf, const QString &crlf2);

// Drives the help controls that the window created hidden: the text box hlp and the
// buttons OK (hbut), NEXT (nbut) and PREVIOUS (bbut). While a page is shown the
// window's menu is disabled.
class HelpView : public QObject {
    Q_OBJECT
public:
    HelpView(QPlainTextEdit *hlp, QPushButton *hbut, QPushButton *nbut, QPushButton *bbut, QAction *menuTop,
             QObject *parent);

    // Fills the page table and lays the controls over the window's inner area.
    void BuildHelpPages(const ModuleValues &values, QSize inner);
    void ShowHelpPage();
    void openHelp(); // "Tell me more (HELP)": always page 1

    [[nodiscard]] const HelpPages &pages() const { return helpPages; }
    [[nodiscard]] qint16 page() const { return helpPage; }

private:
    QPlainTextEdit *hlp;
    QPushButton *hbut;
    QPushButton *nbut;
    QPushButton *bbut;
    QAction *menuTop;
    HelpPages helpPages;
    qint16 helpPage = 0;
};
