// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPalette>
#include <QProxyStyle>
#include <QString>

class QWidget;

// The toolkit's styles where they part from the window's design, on top of the style the
// application runs with (Fusion, Windows, ...; see InsideStyleName):
// - a frame's caption sits on its top line, which runs through the caption's middle and
//   stops either side of it, so controls placed below the caption leave the line free
//   (Fusion draws the line below the caption, where the design has its controls);
// - scroll bar thumbs have a fixed size, as long as the bar is thick, so a short bar
//   with many values still has travel;
// - a bar that shows its highest value at the top (inverted appearance) raises the
//   value from its top arrow and from the trough above the thumb;
// - a scroll bar with keyboard focus shows it on its thumb;
// - the focus shows as a solid line in the text colour, which stands out 3:1 and more
//   from the design's greys, where a style's faint highlight tint does not.
class WindowStyle : public QProxyStyle {
public:
    WindowStyle();

    // Draws `root` and every widget in it with the WindowStyle of root's window, made at
    // the first call for that window.
    static void Apply(QWidget *root);

    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option, const QPoint &point,
                                     const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;

private:
    void drawFrameWithCaption(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
    void drawScrollBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const;
};

// The colours the window paints with wherever the design names none: Qt's own light
// ones, in every role and colour group, so that no system theme (a dark one, a
// high-contrast one, GTK's under GNOME, whose colours become the styles' standard
// palette) reaches anything inside the window.
[[nodiscard]] QPalette DesignPalette();

// The style that draws the inside of the window under the application's style, by name:
// that style where it draws the design's controls (scroll bars with arrows and a track,
// frames with their lines), Fusion where it does not (Adwaita draws a scroll bar as a thin
// line, for one). The menu bar keeps the application's style.
[[nodiscard]] QString InsideStyleName(const QString &applicationStyle);

// Qt shows a parent's tooltip over a child that has none; over `control` only its own
// tooltip shows, and none when it has none.
void ShowOwnToolTipOnly(QWidget *control);
