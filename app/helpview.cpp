#include "helpview.h"

// In progress: the pages are written by the help work.
HelpPages HelpPageTexts(const QString &, const QString &) { return {}; }

HelpView::HelpView(QPlainTextEdit *hlp, QPushButton *hbut, QPushButton *nbut, QPushButton *bbut, QAction *menuTop,
                   QObject *parent)
    : QObject(parent), hlp(hlp), hbut(hbut), nbut(nbut), bbut(bbut), menuTop(menuTop)
{
}
void HelpView::BuildHelpPages(const ModuleValues &, QSize) {}
void HelpView::ShowHelpPage() {}
void HelpView::openHelp() {}
