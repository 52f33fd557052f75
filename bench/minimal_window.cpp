// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor that the window's start-up is measured against: the least a Qt Widgets
// program does to put a window like Wardtune's on the screen, a fixed-size main window
// with a menu bar of one menu of one entry and a label in the middle. The menu bar is
// part of the floor: creating it asks the platform about a native menu bar and loads
// the image plugins, which any window with a menu pays.
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.menuBar()->addMenu(QStringLiteral("Menu"))->addAction(QStringLiteral("Entry"));
    window.setCentralWidget(new QLabel(QStringLiteral("One window, one menu, one label."), &window));
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.show();
    return QApplication::exec();
}
