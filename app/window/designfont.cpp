// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "designfont.h"

#include <QFontDatabase>

#include <array>

namespace {

struct StandIn {
    const char *family;
    int stretch;
};

// Look-alikes first; condensed faces fit the design's places best. FreeType's own font
// database (Qt's offscreen platform on Windows) lists DejaVu's condensed faces as a width
// of "DejaVu Sans" rather than as a family of their own: the stretch picks them there.
constexpr std::array<StandIn, 6> standIns{{
    {"Microsoft Sans Serif", QFont::AnyStretch},
    {"Tahoma", QFont::AnyStretch},
    {"DejaVu Sans Condensed", QFont::AnyStretch},
    {"DejaVu Sans", QFont::SemiCondensed},
    {"Liberation Sans", QFont::AnyStretch},
    {"Arial", QFont::AnyStretch},
}};

} // namespace

QFont DesignFace(const QStringList &available, const QString &systemFamily)
{
    const QString design = QStringLiteral("MS Sans Serif");
    QFont face;
    face.setStyleHint(QFont::SansSerif);
    if (available.contains(design, Qt::CaseInsensitive)) {
        face.setFamilies({design});
        return face;
    }
    // The design's face is not named where it is missing: each font resolved would first
    // have the font configuration search for it in vain.
    for (const StandIn &standIn : standIns) {
        const QString family = QString::fromLatin1(standIn.family);
        if (available.contains(family, Qt::CaseInsensitive)) {
            face.setFamilies({family});
            face.setStretch(standIn.stretch);
            return face;
        }
    }
    face.setFamilies({systemFamily});
    return face;
}

QFont SystemDesignFace()
{
    return DesignFace(QFontDatabase::families(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
}

QFont DesignFont(const QFont &face, qreal points, bool bold)
{
    QFont font = face;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
