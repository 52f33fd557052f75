// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The stored picture `name` (":/device") for a screen of pixel ratio `ratio`: above 1 the
// one drawn at twice the pixels, "name@2x.png", which Qt loads with a pixel ratio of 2 and
// so the same logical size; a ratio between 1 and 2 scales it down, which stays sharper
// than the single one scaled up.
[[nodiscard]] inline QString PictureFor(const QString &name, double ratio)
{
    return name + (ratio > 1.0 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
}
