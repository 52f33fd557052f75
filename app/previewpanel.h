#pragma once

#include "modulevalues.h"
#include "patchsettings.h"

#include <QFrame>
#include <QImage>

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
class PreviewPanel : public QFrame {
    Q_OBJECT
public:
    // `pilmem` is the hidden holder of the device picture; this class loads it.
    PreviewPanel(PatchSettings &settings, const ModuleValues &values, QLabel *pilmem, QWidget *parent);

    void pushPosition(); // the refresh's first step: xs := symX, ys := symY
    void DrawPreview();

    [[nodiscard]] PreviewBox *pic1() const { return picture; }
    [[nodiscard]] QScrollBar *xs() const { return xBar; }
    [[nodiscard]] QScrollBar *ys() const { return yBar; }
    [[nodiscard]] int drawCount() const { return draws; } // for tests: redraws so far

private:
    void DragSymbol();

    PatchSettings &settings;
    const ModuleValues &values;
    QLabel *pilmem;
    PreviewBox *picture = nullptr;
    QScrollBar *xBar = nullptr;
    QScrollBar *yBar = nullptr;
    qint16 dragging = 0;
    qint16 dragX = 0;
    qint16 dragY = 0;
    int draws = 0;
};
