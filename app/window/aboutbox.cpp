// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "aboutbox.h"

#include "accessibility.h"
#include "helpview.h"
#include "pictures.h"
#include "version.h"
#include "windowstyle.h"
#include "windowwords.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

AboutBox::AboutBox(bool smallScreen, QAction *menuTop, QWidget *parent)
    : QFrame(parent), small(smallScreen), menuTop(menuTop)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setVisible(false);
    InstallWindowAccessible();
    setAccessibleName(aboutName);
    // It takes the focus when it opens, so that a screen reader reads it.
    setFocusPolicy(Qt::StrongFocus);
    WindowStyle::Apply(this); // its border as the frames' are, whatever the desktop's style
}

// The size is fixed, the face is ours. Wide faces (DejaVu Sans: 117 pixels at 16 points)
// would run past the picture's right edge, so such a face is narrowed to fit.
QFont AboutBox::versionFont(const QString &text, int points, QPaintDevice *device) const
{
    QFont face = font();
    face.setPointSize(points);
    const int room = int(picture.deviceIndependentSize().width()) - versionAt.x() - 4; // a little short of the edge
    const int advance = QFontMetrics(face, device).horizontalAdvance(text);
    if (advance > room)
        face.setStretch(100 * room / advance);
    return face;
}

void AboutBox::ShowAbout()
{
    resize(outerSize);

    // Centred by its inner size, so the box as a whole sits 2 pixels right of and below
    // the exact centre.
    const QSize inner = contentsRect().size();
    const QSize window = parentWidget()->size();
    const float top = static_cast<float>(window.height() - inner.height()) / 2.0f;
    const float left = static_cast<float>(window.width() - inner.width()) / 2.0f;
    move(ToPixel(left), ToPixel(top));
    setVisible(true);

    // Decoded at the first showing: few users open it, and at start-up it cost 0.6 MB and
    // some 3 ms before the window showed.
    if (picture.isNull()) {
        picture.load(PictureFor(QStringLiteral(":/about"), devicePixelRatioF()));
        Q_ASSERT(picture.deviceIndependentSize().toSize() == QSize(480, 320));
    }

    // Start from the stored picture, so the text of an earlier showing never stays under
    // the new one. Points map to pixels as on this screen.
    drawn = picture;
    const int dotsPerMeter = qRound(logicalDpiY() / 0.0254);
    drawn.setDotsPerMeterX(dotsPerMeter);
    drawn.setDotsPerMeterY(dotsPerMeter);
    {
        const QString text = AboutVersionText(versionText);
        QPainter painter(&drawn);
        painter.setFont(versionFont(text, small ? 12 : 16, &drawn));
        painter.setPen(Qt::black);
        painter.drawText(QRect(versionAt, drawn.deviceIndependentSize().toSize()),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    ++draws;
    update();
    // What the picture says, for those who cannot see it.
    setAccessibleDescription(AboutDescription(versionText));

    menuTop->setEnabled(false);
    if (!hasFocus())
        focusBefore = QApplication::focusWidget();
    setFocus(Qt::OtherFocusReason);
}

void AboutBox::HideAbout()
{
    // Straight back to where the focus was, before a hidden box would pass it on.
    if (hasFocus() && focusBefore)
        focusBefore->setFocus(Qt::OtherFocusReason);
    setVisible(false);
    menuTop->setEnabled(true);
}

void AboutBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event); // the border
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), drawn);
}

void AboutBox::mousePressEvent(QMouseEvent *event)
{
    pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void AboutBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed = false;
    event->accept();
    if (click)
        HideAbout();
}
