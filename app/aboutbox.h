#pragma once

#include "modulevalues.h"

#include <QFrame>
#include <QImage>

class QAction;

// apic: the About picture with the version text drawn onto it; a click closes it.
// While it is shown the window's menu is disabled.
class AboutBox : public QFrame {
    Q_OBJECT
public:
    AboutBox(const ModuleValues &values, QAction *menuTop, QWidget *parent);

    void ShowAbout();
    void HideAbout();

    [[nodiscard]] const QImage &image() const { return drawn; } // what is shown now
    [[nodiscard]] int drawCount() const { return draws; }       // for tests

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    const ModuleValues &values;
    QAction *menuTop;
    QImage picture; // the asset, never drawn on
    QImage drawn;   // the picture with the version text
    int draws = 0;
};
