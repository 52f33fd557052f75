// Wardtune: the Patch-Board for the Cellwarden hack. It takes no arguments; the hack
// file in the current folder is its only input and its only output.
#include "dialogs.h"
#include "environment.h"
#include "mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    DesktopDialogs dialogs;
    Main window(Environment::fromSystem(), dialogs);
    window.show();
    return QApplication::exec();
}
