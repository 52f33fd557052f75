// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws assets/device.png, the handheld the preview shows: a dark case, the 160 x 160
// screen under a glass bezel, the silk-screened writing area below it and the row of
// hardware buttons. The picture is 219 x 333 pixels and the screen's top-left pixel is
// (34, 34): the preview puts the symbol at those coordinates, so keep them when you
// change the artwork. Shapes only, no text, so it needs no fonts and no display.
// It also draws the same at twice the pixels, for screens scaled by 2, beside the first
// as <output>@2x.png, which Qt's naming tells apart.
//
//   draw_device <output.png>

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <utility>

namespace {

constexpr int width = 219;
constexpr int height = 333;
constexpr QRect screen{34, 34, 160, 160};
constexpr QRect silkScreen{34, 198, 160, 54}; // where the preview writes the position
const QColor background{192, 192, 192};       // the preview box's own grey
const QColor lcd{178, 192, 160};
const QColor silk{44, 48, 53};
const QColor silkInk{150, 160, 150};

void drawCase(QPainter &p)
{
    QLinearGradient shade(0, 0, width, 0);
    shade.setColorAt(0.0, QColor(70, 74, 80));
    shade.setColorAt(0.5, QColor(92, 96, 102));
    shade.setColorAt(1.0, QColor(62, 66, 72));
    p.setPen(QPen(QColor(28, 30, 33), 2));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(1, 1, width - 2, height - 2), 22, 22);

    // A faint rim where the face meets the sides.
    p.setPen(QPen(QColor(120, 124, 130), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5.5, 5.5, width - 11, height - 11), 18, 18);
}

void drawGlass(QPainter &p)
{
    p.setPen(QPen(QColor(20, 22, 24), 1));
    p.setBrush(QColor(34, 37, 41));
    p.drawRoundedRect(QRectF(21.5, 21.5, 186, 237), 7, 7);

    // A darker line around the LCD, outside its 160 x 160 pixels.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 106, 86));
    p.drawRect(screen.adjusted(-1, -1, 1, 1));
    p.fillRect(screen, lcd);
}

void drawHomeIcon(QPainter &p, QPointF c)
{
    QPainterPath house;
    house.moveTo(c + QPointF(-8, 0));
    house.lineTo(c + QPointF(0, -8));
    house.lineTo(c + QPointF(8, 0));
    house.lineTo(c + QPointF(5, 0));
    house.lineTo(c + QPointF(5, 7));
    house.lineTo(c + QPointF(-5, 7));
    house.lineTo(c + QPointF(-5, 0));
    house.closeSubpath();
    p.setPen(QPen(silkInk, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(house);
}

void drawMenuIcon(QPainter &p, QPointF c)
{
    p.setPen(QPen(silkInk, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(c.x() - 8, c.y() - 7, 16, 14));
    for (int row = 0; row < 3; ++row) {
        const qreal y = c.y() - 3 + row * 3.5;
        p.drawLine(QPointF(c.x() - 5, y), QPointF(c.x() + 5, y));
    }
}

void drawSilkScreen(QPainter &p)
{
    p.fillRect(silkScreen, silk);

    // The icon column on the left, the writing area to its right.
    const QRect icons(silkScreen.left(), silkScreen.top(), 26, silkScreen.height());
    p.setPen(QPen(silkInk, 1));
    p.drawLine(icons.right() + 1, icons.top() + 3, icons.right() + 1, icons.bottom() - 3);
    drawHomeIcon(p, QPointF(icons.center().x() + 0.5, icons.top() + 15));
    drawMenuIcon(p, QPointF(icons.center().x() + 0.5, icons.top() + 40));

    // The writing area, framed, with tick marks at its top and bottom edge that split
    // it into letters and numbers; its middle stays free for the position lines.
    const QRect writing(icons.right() + 4, silkScreen.top() + 1, silkScreen.right() - icons.right() - 4,
                        silkScreen.height() - 2);
    p.setPen(QPen(QColor(88, 94, 100), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(writing, 4, 4);
    const int split = 162;
    p.setPen(QPen(silkInk, 1));
    p.drawLine(split, writing.top() + 1, split, writing.top() + 5);
    p.drawLine(split, writing.bottom() - 5, split, writing.bottom() - 1);
}

void drawRoundButton(QPainter &p, QPointF c, qreal r)
{
    QRadialGradient dome(c - QPointF(r / 3, r / 3), r * 1.4);
    dome.setColorAt(0.0, QColor(140, 146, 154));
    dome.setColorAt(1.0, QColor(56, 60, 66));
    p.setPen(QPen(QColor(24, 26, 29), 1.2));
    p.setBrush(dome);
    p.drawEllipse(c, r, r);
}

void drawButtons(QPainter &p)
{
    const qreal row = 292;
    for (const qreal x : {29.0, 68.0, 151.0, 190.0})
        drawRoundButton(p, QPointF(x, row), 13);

    // The scroll rocker between them: an up and a down half.
    const QRectF rocker(96, row - 19, 27, 38);
    p.setPen(QPen(QColor(24, 26, 29), 1.2));
    p.setBrush(QColor(84, 88, 95));
    p.drawRoundedRect(rocker, 12, 12);
    p.setPen(QPen(QColor(30, 32, 36), 1));
    p.drawLine(QPointF(rocker.left() + 3, row), QPointF(rocker.right() - 3, row));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 156, 164));
    const QPointF up[3] = {{109.5, row - 13}, {104.5, row - 6}, {114.5, row - 6}};
    const QPointF down[3] = {{109.5, row + 13}, {104.5, row + 6}, {114.5, row + 6}};
    p.drawPolygon(up, 3);
    p.drawPolygon(down, 3);

    // The power key, low on the left edge of the face.
    p.setBrush(QColor(46, 120, 70));
    p.drawRoundedRect(QRectF(14, 318, 14, 5), 2, 2);
}

// In logical pixels at any scale: the painter maps them onto the image's own.
QImage drawDevice(int scale)
{
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawCase(p);
    drawButtons(p);
    p.setRenderHint(QPainter::Antialiasing, false); // the screen's edges stay pixel-sharp
    drawGlass(p);
    drawSilkScreen(p);
    p.end();
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_device <output.png>\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    QString doubled = output;
    doubled.insert(output.endsWith(QLatin1String(".png")) ? output.size() - 4 : output.size(), QLatin1String("@2x"));
    for (const auto &[file, scale] : {std::pair{output, 1}, std::pair{doubled, 2}}) {
        if (!drawDevice(scale).save(file, "PNG")) {
            std::fprintf(stderr, "draw_device: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
