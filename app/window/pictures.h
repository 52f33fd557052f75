// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QResource>
#include <QString>
#include <QtEndian>

#include <memory>

// The stored picture `name` (":/device") for a screen of pixel ratio `ratio`: above 1 the
// one drawn at twice the pixels, "name@2x.png", which is shown with a pixel ratio of 2 and
// so the same logical size; a ratio between 1 and 2 scales it down, which stays sharper
// than the single one scaled up. `type` is the stored file's ending.
[[nodiscard]] inline QString PictureFor(const QString &name, double ratio, const QString &type = QStringLiteral("png"))
{
    return name + (ratio > 1.0 ? QStringLiteral("@2x.") : QStringLiteral(".")) + type;
}

// A picture stored as its pixels (tools/store_pixels.cpp: the width and the height, then
// the rows of 32-bit pixels), as the one PictureFor names with the type "pixels": taken as
// it lies in the program when stored unpacked, nothing decoded. Null when the resource is
// not such a picture.
[[nodiscard]] inline QImage StoredPixels(const QString &name, double ratio)
{
    const QResource stored(PictureFor(name, ratio, QStringLiteral("pixels")));
    if (!stored.isValid())
        return {};
    auto bytes = std::make_unique<QByteArray>(stored.uncompressedData());
    constexpr qsizetype header = 8;
    const auto *data = reinterpret_cast<const uchar *>(bytes->constData());
    const quint32 width = bytes->size() >= header ? qFromLittleEndian<quint32>(data) : 0;
    const quint32 height = bytes->size() >= header ? qFromLittleEndian<quint32>(data + 4) : 0;
    if (width == 0 || height == 0 || width > 4096 || height > 4096 ||
        bytes->size() != header + qsizetype(width) * height * 4)
        return {};
    // The image keeps the bytes, the resource's own or a packed one's unpacked copy, for as
    // long as it lives.
    QImage picture(
        data + header, int(width), int(height), qsizetype(width) * 4, QImage::Format_RGB32,
        [](void *owned) { delete static_cast<QByteArray *>(owned); }, bytes.get());
    bytes.release();
    picture.setDevicePixelRatio(ratio > 1.0 ? 2.0 : 1.0);
    return picture;
}
