#include "dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

void DesktopDialogs::inform(QWidget *parent, const QString &title, const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::Information, title, shown, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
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
