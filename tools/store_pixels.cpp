// SPDX-FileCopyrightText: 2027 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// store_pixels <picture.png> <stored>: the picture's pixels as the window keeps them in its
// resources (StoredPixels in app/window/pictures.h), so that it shows them without
// decoding a PNG while it starts: the width and the height (32 bits each, little-endian),
// then every row of 32-bit pixels, 0xffRRGGBB, in the machine's own byte order.
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: store_pixels <picture.png> <stored>\n");
        return 2;
    }
    const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) {
        std::fprintf(stderr, "store_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "store_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    const quint32 size[2] = {qToLittleEndian(quint32(picture.width())), qToLittleEndian(quint32(picture.height()))};
    bool written = out.write(reinterpret_cast<const char *>(size), sizeof size) == qint64(sizeof size);
    for (int y = 0; written && y < picture.height(); ++y) {
        const qint64 row = qint64(picture.width()) * 4;
        written = out.write(reinterpret_cast<const char *>(picture.constScanLine(y)), row) == row;
    }
    if (!written || !out.flush()) {
        std::fprintf(stderr, "store_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
