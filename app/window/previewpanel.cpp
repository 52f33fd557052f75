// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "previewpanel.h"

#include "accessibility.h"
#include "designfont.h"
#include "pictures.h"
#include "windowstyle.h"
#include "windowwords.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// The pixel of the device picture that shows the handheld screen's top-left pixel.
constexpr int originX = 34;
constexpr int originY = 34;
// The symbol's colours.
const QColor symbolGreen(0, 192, 0);
const QColor symbolBlack(0, 0, 0);

const QColor boxBackground{192, 192, 192};
const QColor boxText{192, 255, 192};

// Where the two position lines start (top-left of the text), below the handheld's screen.
constexpr QPoint xLineAt{78, 210};
constexpr QPoint yLineAt{78, 230};

// A mouse coordinate to a 16-bit integer: nearest, an exact half to the even neighbour
// (std::nearbyint in the default rounding mode). Points far off the box stay in range.
qint16 RoundPoint(qreal v)
{
    return static_cast<qint16>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
}

// Sets a bar only when its value differs. Qt's setValue with the current value still
// moves a thumb that the user is dragging back to that value, so a refresh during the
// drag would snatch the thumb from under the mouse.
void SetBar(QScrollBar *bar, int value)
{
    if (bar->value() != value)
        bar->setValue(value);
}

// What a screen reader reads for a position bar: the line that the preview shows for it.
ReadableBar::ValueText PositionText(const QString &caption)
{
    return [caption](int value) { return (caption + PrintForm(value)).trimmed(); };
}

} // namespace

PreviewBox::PreviewBox(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    // It paints every pixel itself: its repaints never reach the window underneath,
    // whose repaint would refresh the controls and redraw this box again.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, boxBackground);
    colours.setColor(QPalette::WindowText, boxText);
    setPalette(colours);
    setFont(DesignFont(SystemDesignFace(), 10, true));
    setToolTip(previewTip);
    InstallWindowAccessible();
}

void PreviewBox::setImage(const QImage &image)
{
    if (image == drawn && image.devicePixelRatio() == drawn.devicePixelRatio())
        return;
    drawn = image;
    update();
}

void PreviewBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.drawImage(QPoint(0, 0), drawn);
}

void PreviewBox::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->position());
}
void PreviewBox::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMove(event->position());
}
void PreviewBox::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseUp(event->position());
}

PreviewPanel::PreviewPanel(PatchSettings &settings, QLabel *pilmem, QWidget *parent)
    : QFrame(parent), settings(settings), pilmem(pilmem), picture(new PreviewBox(this)),
      xBar(new ReadableBar(Qt::Horizontal, PositionText(xPosText), this)),
      yBar(new ReadableBar(Qt::Vertical, PositionText(yPosText), this))
{
    // A frame without caption: an etched line around it, as the frames with captions have.
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setLineWidth(1);
    setMidLineWidth(0);

    // For the screen the window starts on.
    const QPixmap device = QPixmap::fromImage(StoredPixels(QStringLiteral(":/device"), devicePixelRatioF()));
    Q_ASSERT(device.deviceIndependentSize().toSize() == QSize(219, 333));
    pilmem->setPixmap(device);
    pilmem->hide(); // only the holder of the picture

    xBar->setRange(symXRange.low, symXRange.high);
    xBar->setSingleStep(8);
    xBar->setPageStep(8);
    yBar->setRange(symYRange.low, symYRange.high);
    yBar->setSingleStep(1);
    yBar->setPageStep(10);
    // Change comes on arrow and trough clicks and when a dragged thumb is released.
    for (QScrollBar *bar : {xBar, yBar}) {
        bar->setTracking(false);
        bar->setAutoFillBackground(true); // opaque, like pic1, so moving it repaints only itself
        bar->setFocusPolicy(Qt::StrongFocus);
        ShowOwnToolTipOnly(bar); // Frame2 has a tooltip in the large-font layout
    }
    picture->setObjectName(QStringLiteral("pic1"));
    xBar->setObjectName(QStringLiteral("xs"));
    yBar->setObjectName(QStringLiteral("ys"));
    xBar->setAccessibleName(positionXName);
    xBar->setAccessibleDescription(positionXDescription);
    yBar->setAccessibleName(positionYName);
    yBar->setAccessibleDescription(positionYDescription);
    picture->setAccessibleName(previewName);
    WindowStyle::Apply(this);

    connect(xBar, &QScrollBar::valueChanged, this, &PreviewPanel::xsChange);
    connect(yBar, &QScrollBar::valueChanged, this, &PreviewPanel::ysChange);
    connect(picture, &PreviewBox::mouseDown, this, &PreviewPanel::pic1MouseDown);
    connect(picture, &PreviewBox::mouseMove, this, &PreviewPanel::pic1MouseMove);
    connect(picture, &PreviewBox::mouseUp, this, &PreviewPanel::pic1MouseUp);
}

void PreviewPanel::pushPosition()
{
    settings.symX = symXRange.clamp(settings.symX);
    settings.symY = symYRange.clamp(settings.symY);
    SetBar(xBar, settings.symX);
    SetBar(yBar, settings.symY);
}

void PreviewPanel::DrawPreview()
{
    ++draws;
    const int X = settings.symX + originX;
    const int Y = settings.symY + originY;
    const QPixmap device = pilmem->pixmap();

    // Drawn at the box's pixel ratio in logical pixels, so that on a scaled screen the
    // picture keeps its size and every line stays sharp; with the box's DPI, so that the
    // font's points measure as they do on the box.
    const qreal ratio = picture->devicePixelRatioF();
    const QSize size = picture->size().expandedTo(device.deviceIndependentSize().toSize());
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(qRound(picture->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(picture->logicalDpiY() / 0.0254));
    image.fill(picture->palette().color(QPalette::Window));

    QPainter p(&image);
    // A picture of another ratio than the box's (1.5 here, 2 stored) is scaled smoothly.
    p.setRenderHint(QPainter::SmoothPixmapTransform, device.devicePixelRatio() != ratio);
    p.drawPixmap(QPoint(0, 0), device);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The boxes are filled: a black battery with one-pixel walls on a green field, its
    // upper four inner rows green. Corners are inclusive, as the pixels are counted.
    const auto box = [&p](int x1, int y1, int x2, int y2, const QColor &colour) {
        p.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), colour);
    };
    box(X, Y, X + 7, Y + 12, symbolGreen);
    // The terminal line from X + 3 to X + 5 without its end point, so that it sits
    // centred on the four columns of the body.
    box(X + 3, Y + 1, X + 4, Y + 1, symbolBlack);
    box(X + 2, Y + 2, X + 5, Y + 11, symbolBlack);
    box(X + 3, Y + 3, X + 4, Y + 6, symbolGreen);

    texts = PositionTexts(settings);
    picture->setAccessibleDescription(PreviewDescription(texts[0].trimmed(), texts[1].trimmed()));
    p.setFont(picture->font());
    p.setPen(picture->palette().color(QPalette::WindowText));
    const int ascent = p.fontMetrics().ascent();
    p.drawText(xLineAt + QPoint(0, ascent), texts[0]);
    p.drawText(yLineAt + QPoint(0, ascent), texts[1]);
    p.end();

    picture->setImage(image);
}

void PreviewPanel::pic1MouseDown(QPointF at)
{
    dragging = 1; // any button starts a drag
    dragX = RoundPoint(at.x());
    dragY = RoundPoint(at.y());
    DragSymbol();
}

void PreviewPanel::pic1MouseMove(QPointF at)
{
    if (dragging != 1)
        return;
    dragX = RoundPoint(at.x());
    dragY = RoundPoint(at.y());
    DragSymbol();
}

void PreviewPanel::pic1MouseUp(QPointF)
{
    dragging = 0;
}

// The mouse point becomes the symbol's lower right corner: x snapped to the nearest
// multiple of 8 (a half going up) is the column just right of the symbol, y its bottom
// row. The bars' Change handlers store and redraw, x first, then y.
void PreviewPanel::DragSymbol()
{
    const int relX = dragX - originX;
    const int snappedX = 8 * static_cast<int>(std::floor(relX / 8.0 + 0.5));
    const int relY = dragY - originY;
    SetBar(xBar, std::clamp(snappedX - 8, int{symXRange.low}, int{symXRange.high}));
    SetBar(yBar, std::clamp(relY - 12, int{symYRange.low}, int{symYRange.high}));
}

void PreviewPanel::xsChange(int value)
{
    settings.symX = static_cast<qint16>(value);
    DrawPreview();
}

void PreviewPanel::ysChange(int value)
{
    settings.symY = static_cast<qint16>(value);
    DrawPreview();
}
