// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "patchsettings.h"
#include "previewpanel.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

// The preview on a plain parent, placed as the window places it in the small-font
// layout at 96 dpi, with settings of its own.
struct PreviewFixture {
    PatchSettings settings;
    QWidget window;
    QLabel *pilmem = nullptr;
    PreviewPanel *panel = nullptr;

    PreviewFixture()
    {
        window.resize(560, 380);
        pilmem = new QLabel(&window);
        pilmem->setGeometry(500, 184, 45, 17);
        pilmem->hide();
        panel = new PreviewPanel(settings, pilmem, &window);
        panel->setGeometry(4, 0, 257, 377);
        panel->pic1()->setGeometry(12, 32, 221, 337);
        panel->xs()->setGeometry(28, 16, 193, 17);
        panel->ys()->setGeometry(232, 52, 17, 189);
    }

    // The window's refresh, as far as the preview takes part in it.
    void refresh()
    {
        panel->pushPosition();
        panel->DrawPreview();
    }

    void placeSymbol(qint16 x, qint16 y)
    {
        settings.symX = x;
        settings.symY = y;
        refresh();
    }

    [[nodiscard]] const QImage &drawn() const { return panel->pic1()->image(); }

    // A mouse event with a point between pixels, as the platform may deliver it.
    void send(QEvent::Type type, QPointF at, Qt::MouseButtons held)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, panel->pic1()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(panel->pic1(), &event);
    }
};

inline QImage DevicePicture()
{
    return QImage(QStringLiteral(":/drawn/device.png")).convertToFormat(QImage::Format_RGB32);
}
