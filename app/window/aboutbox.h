// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>
#include <QImage>
#include <QPointer>

class QAction;

// apic: the About picture with the version text drawn onto it; a click closes it.
// While it is shown the window's menu is disabled. It lies over the window's other
// controls but is no dialog: the window around it stays usable.
class AboutBox : public QFrame {
    Q_OBJECT
public:
    // The version text is drawn smaller on a small screen (SmallScreenFlag).
    AboutBox(bool smallScreen, QAction *menuTop, QWidget *parent);

    void ShowAbout();
    void HideAbout();

    // Both stay null until the first showing.
    [[nodiscard]] const QImage &image() const { return drawn; }   // what is shown now
    [[nodiscard]] const QImage &asset() const { return picture; } // the picture as stored
    [[nodiscard]] int drawCount() const { return draws; }         // for tests
    [[nodiscard]] bool smallScreen() const { return small; }

    static constexpr QSize outerSize{484, 324}; // the picture inside a 2-pixel sunken border
    static constexpr QPoint versionAt{370, 18}; // top left of the version text, picture pixels

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QFont versionFont(const QString &text, int points, QPaintDevice *device) const;

    bool small;
    QAction *menuTop;
    QImage picture; // the asset, decoded at the first showing and never drawn on
    QImage drawn;   // the picture with the version text
    int draws = 0;
    bool pressed = false;          // a click is a press and a release on the box
    QPointer<QWidget> focusBefore; // the control that had the focus when it opened
};
