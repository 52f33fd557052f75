// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Looks at a window on the X display, for the end-to-end tests.
//
//   screen_probe save <window id> <out.png>   the window's pixels as a PNG
//   screen_probe find <window id> <RRGGBB>    prints "left top right bottom" of the pixels
//                                             of exactly that colour, in window pixels;
//                                             exits 1 when there is none
//
// The window id is the decimal one that xdotool prints.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>

#include <cstdio>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: screen_probe save <window id> <out.png>\n"
                         "       screen_probe find <window id> <RRGGBB>\n");
    return 2;
}

QRect Bounds(const QImage &image, QRgb colour)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == colour)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    if (args.size() != 3)
        return Usage();
    bool ok = false;
    const WId window = args[1].toULongLong(&ok);
    if (!ok)
        return Usage();

    const QImage image =
        QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "screen_probe: cannot read window %s\n", qPrintable(args[1]));
        return 1;
    }

    if (args[0] == u"save") {
        if (!image.save(args[2], "PNG")) {
            std::fprintf(stderr, "screen_probe: cannot write %s\n", qPrintable(args[2]));
            return 1;
        }
        return 0;
    }
    if (args[0] == u"find") {
        const QRgb colour = args[2].toUInt(&ok, 16);
        if (!ok || args[2].size() != 6)
            return Usage();
        const QRect bounds = Bounds(image, colour);
        if (bounds.isNull())
            return 1;
        std::printf("%d %d %d %d\n", bounds.left(), bounds.top(), bounds.right(), bounds.bottom());
        return 0;
    }
    return Usage();
}
