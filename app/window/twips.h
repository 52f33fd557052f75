// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QtMath>

// Places and sizes of the window's design are in twips (1/1440 inch); widgets want pixels.
struct Twips {
    double dpi = 96.0; // the screen's logical dots per inch: 15 twips a pixel at 96

    [[nodiscard]] int px(int twips) const { return qRound(twips * dpi / 1440.0); }
    [[nodiscard]] QRect rect(int left, int top, int width, int height) const
    {
        return {px(left), px(top), px(width), px(height)};
    }
};
