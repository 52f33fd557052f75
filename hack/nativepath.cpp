// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "nativepath.h"

#include <QDir>
#include <QFile>

NativePath NativePathOf(const QString &text)
{
#ifdef _WIN32
    return NativePath(text.toStdWString());
#else
    // FirstPresent compares this result with listed names, so an exact match there means equal
    // bytes.
    return NativePath(QFile::encodeName(text).toStdString());
#endif
}

QString DisplayText(const NativePath &path)
{
#ifdef _WIN32
    return QDir::toNativeSeparators(QString::fromStdWString(path.native()));
#else
    // Decoding can lose invalid bytes, so encoding this text again may name another file.
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}
