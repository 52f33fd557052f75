#include "aboutbox.h"

// In progress: the About box is built by the help work.
AboutBox::AboutBox(const ModuleValues &values, QAction *menuTop, QWidget *parent)
    : QFrame(parent), values(values), menuTop(menuTop)
{
}
void AboutBox::ShowAbout() {}
void AboutBox::HideAbout() {}
void AboutBox::paintEvent(QPaintEvent *) {}
void AboutBox::mousePressEvent(QMouseEvent *) {}
