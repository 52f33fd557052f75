#include "dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {

QString Shown(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

void DesktopDialogs::inform(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, Shown(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool DesktopDialogs::ask(QWidget *parent, const QString &title, const QString &text, const QString &yes,
                         const QString &no)
{
    QMessageBox box(QMessageBox::Information, title, Shown(text), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    // Each answer has its first letter as access key (Alt+P, Alt+L).
    QPushButton *yesButton = box.addButton("&" + yes, QMessageBox::AcceptRole);
    QPushButton *noButton = box.addButton("&" + no, QMessageBox::RejectRole);
    // The safe answer is the one Enter and Escape give.
    box.setDefaultButton(noButton);
    box.setEscapeButton(noButton);
    box.exec();
    return box.clickedButton() == yesButton;
}

void DesktopDialogs::endProgram()
{
    // Hidden windows take no more input and paint nothing; the event loop stops as
    // soon as the handler that asked for the end returns to it.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        window->hide();
    QCoreApplication::exit(0);
}
