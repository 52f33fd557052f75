// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Helpers shared by the core tests: images and places made straight from fixture bytes,
// so a test of the scan does not lean on the loader.
#pragma once

#include "hackformat.h"
#include "patchsettings.h"
#include "prcbuilder.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <ostream>

inline HackImage ImageOf(const QByteArray &bytes)
{
    HackImage image;
    std::copy(bytes.cbegin(), bytes.cbegin() + std::min<qsizetype>(bytes.size(), imageSize), image.hackData.begin());
    image.lastIndex = static_cast<qint16>(bytes.size() - 1);
    return image;
}

inline FieldPlaces PlacesOf(const prc::HackLayout &layout)
{
    return {static_cast<qint16>(layout.calibPos()), static_cast<qint16>(layout.levelPos()),
            static_cast<qint16>(layout.posPos1()), static_cast<qint16>(layout.posPos2())};
}

// Preset 0 with its bars, as the window holds it after the first refresh.
inline PatchSettings Preset0Settings()
{
    PatchSettings s;
    ApplyPreset(s, 0);
    ComputeAlkBars(s);
    ComputeNicBars(s);
    return s;
}

// The bytes of `bytes` from `at`, for comparing with a literal.
inline QByteArray BytesAt(const QByteArray &bytes, int at, int count)
{
    return bytes.mid(at, count);
}

inline std::ostream &operator<<(std::ostream &out, const FieldPlaces &p)
{
    return out << "{calibPos " << p.calibPos << ", levelPos " << p.levelPos << ", posPos1 " << p.posPos1 << ", posPos2 "
               << p.posPos2 << "}";
}

inline std::ostream &operator<<(std::ostream &out, HackKind kind)
{
    return out << "kind " << int(kind);
}

QT_BEGIN_NAMESPACE
inline void PrintTo(const QByteArray &bytes, std::ostream *out)
{
    *out << bytes.toHex(' ').constData();
}
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

// Test names from a table's `name` column.
struct RowName {
    template<class Info> std::string operator()(const Info &info) const { return info.param.name; }
};
