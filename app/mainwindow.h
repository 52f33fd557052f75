#pragma once

#include <QMainWindow>

// In progress: the window is built by the window work.
class Main : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;
};
