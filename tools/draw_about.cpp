// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the About picture, assets/about.png (480 x 320 pixels). The PNG is committed;
// run this again (the target about_picture) only when the artwork changes.
// The program prints "version 3.0" at (370, 18) onto the picture, so the top right
// corner from there on stays plain and light. Beside it goes the same picture at twice
// the pixels, <output>@2x.png, for screens scaled by 2.

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>
#include <utility>

namespace {

constexpr int width = 480;
constexpr int height = 320;

QFont font(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void drawBackground(QPainter &p)
{
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0.0, QColor(246, 248, 240));
    sky.setColorAt(1.0, QColor(204, 220, 206));
    p.fillRect(0, 0, width, height, sky);
}

// A handheld with the 8-bar battery symbol on its screen.
void drawHandheld(QPainter &p)
{
    const QRectF body(28, 34, 124, 236);
    p.setPen(QPen(QColor(40, 44, 48), 2));
    p.setBrush(QColor(96, 102, 110));
    p.drawRoundedRect(body, 14, 14);

    const QRectF screen(42, 54, 96, 96);
    p.setPen(QPen(QColor(30, 34, 30), 2));
    p.setBrush(QColor(172, 192, 140));
    p.drawRect(screen);

    // The battery symbol: a case, a knob and 8 bars, 5 of them lit.
    const QRectF battery(92, 60, 40, 12);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(battery);
    p.fillRect(QRectF(132, 63, 3, 6), Qt::black);
    for (int bar = 0; bar < 8; ++bar) {
        const QRectF cell(94 + bar * 4.5, 62, 3, 8);
        p.fillRect(cell, bar < 5 ? QColor(0, 150, 0) : QColor(150, 170, 124));
    }

    // A few lines of "text" on the screen.
    p.setPen(QPen(QColor(70, 84, 60), 2));
    for (int line = 0; line < 5; ++line)
        p.drawLine(QPointF(50, 88 + line * 12), QPointF(50 + (line % 2 ? 60 : 78), 88 + line * 12));

    // Buttons below the screen.
    p.setPen(QPen(QColor(40, 44, 48), 1));
    p.setBrush(QColor(150, 156, 164));
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(48 + i * 28, 230), 9, 9);
    p.setBrush(QColor(120, 126, 134));
    p.drawRoundedRect(QRectF(76, 188, 28, 22), 6, 6);
    p.setPen(QColor(220, 224, 228));
    p.setFont(font(9, true));
    p.drawText(QRectF(28, 160, 124, 16), Qt::AlignCenter, QStringLiteral("HANDHELD"));
}

void drawTitle(QPainter &p)
{
    p.setPen(QColor(24, 92, 44));
    p.setFont(font(40, true));
    p.drawText(QRectF(172, 52, 300, 52), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Cellwarden"));

    p.setPen(QPen(QColor(24, 92, 44), 2));
    p.drawLine(QPointF(174, 108), QPointF(456, 108));

    p.setPen(QColor(40, 48, 44));
    p.setFont(font(13));
    p.drawText(QRectF(174, 116, 290, 40), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("An 8-bar battery symbol and warning levels\nof your own for Palm OS handhelds"));
}

void drawCredits(QPainter &p)
{
    const QRectF card(174, 170, 282, 96);
    p.setPen(QPen(QColor(120, 150, 128), 1));
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRoundedRect(card, 8, 8);

    p.setPen(QColor(30, 36, 32));
    p.setFont(font(13, true));
    p.drawText(card.adjusted(12, 10, -12, 0), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Cellwarden battery hack and\nWardtune patch-board"));
    p.setFont(font(12));
    p.drawText(card.adjusted(12, 50, -12, 0), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("by the Wardtune team\nwith thanks to all who tested it"));
}

void drawCloseHint(QPainter &p)
{
    const QRectF strip(0, 286, width, 34);
    p.fillRect(strip, QColor(24, 92, 44));
    p.setPen(Qt::white);
    p.setFont(font(14, true));
    p.drawText(strip, Qt::AlignCenter, QStringLiteral("Click anywhere on this picture to close it"));
}

} // namespace

int main(int argc, char **argv)
{
    // Text needs a font database, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_about <output.png>\n");
        return 2;
    }

    const QString output = QString::fromLocal8Bit(argv[1]);
    QString doubled = output;
    doubled.insert(output.endsWith(QLatin1String(".png")) ? output.size() - 4 : output.size(), QLatin1String("@2x"));
    for (const auto &[file, scale] : {std::pair{output, 1}, std::pair{doubled, 2}}) {
        // In logical pixels at any scale: the painter maps them onto the image's own.
        QImage image(width * scale, height * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            drawBackground(p);
            drawHandheld(p);
            drawTitle(p);
            drawCredits(p);
            drawCloseHint(p);
        }
        if (!image.save(file, "PNG")) {
            std::fprintf(stderr, "draw_about: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
