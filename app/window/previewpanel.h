// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "patchsettings.h"

#include <QFrame>
#include <QImage>

#include <array>

class QLabel;
class QScrollBar;

// pic1: the picture of the handheld with the battery symbol on its screen. It draws
// into an image of its own and paints only that, so redrawing it never makes the
// window repaint. Mouse presses and drags are reported in its pixels.
class PreviewBox : public QFrame {
    Q_OBJECT
public:
    explicit PreviewBox(QWidget *parent);
    [[nodiscard]] const QImage &image() const { return drawn; }
    // Takes the new drawing; repaints only when it differs from the one shown.
    void setImage(const QImage &image);

signals:
    void mouseDown(QPointF at);
    void mouseMove(QPointF at);
    void mouseUp(QPointF at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage drawn;
};

// Frame2: the preview with its scroll bars xs and ys. The window places pic1, xs and ys
// for the font size (AdaptLayout); this class binds them to symX and symY.
// The bars are the only writers of the position: a drag sets the bars, and their
// Change handlers store symX and symY and redraw.
class PreviewPanel : public QFrame {
    Q_OBJECT
public:
    // `pilmem` is the hidden holder of the device picture; this class loads it.
    PreviewPanel(PatchSettings &settings, QLabel *pilmem, QWidget *parent);

    // The refresh's first step: xs := symX, ys := symY. A position outside the bars'
    // ranges (only a damaged file gives one) is clamped first, so the settings always
    // end equal to what the bars show.
    void pushPosition();
    void DrawPreview();

    [[nodiscard]] PreviewBox *pic1() const { return picture; }
    [[nodiscard]] QScrollBar *xs() const { return xBar; }
    [[nodiscard]] QScrollBar *ys() const { return yBar; }
    [[nodiscard]] int drawCount() const { return draws; } // for tests: redraws so far
    // For tests: the "X-Pos:" and "Y-Pos:" lines of the last redraw.
    [[nodiscard]] const std::array<QString, 2> &lastTexts() const { return texts; }

private:
    void pic1MouseDown(QPointF at);
    void pic1MouseMove(QPointF at);
    void pic1MouseUp(QPointF at);
    void xsChange(int value);
    void ysChange(int value);
    void DragSymbol();

    PatchSettings &settings;
    QLabel *pilmem;
    PreviewBox *picture = nullptr;
    QScrollBar *xBar = nullptr;
    QScrollBar *yBar = nullptr;
    qint16 dragging = 0; // 1 while a button pressed on pic1 is held
    qint16 dragX = 0;    // the mouse point being turned into a position
    qint16 dragY = 0;
    int draws = 0;
    std::array<QString, 2> texts;
};
