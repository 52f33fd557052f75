// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The position preview and the About picture on a screen scaled by 2: the pictures keep
// their logical size and are the ones drawn at twice the pixels, not the single ones
// doubled; the symbol keeps its place, and nothing is clipped.

#include "aboutbox.h"
#include "previewfixture.h"

#include <QAction>

#include <QApplication>
#include <QTest>

class PreviewHiDpiTest : public QObject {
    Q_OBJECT
private slots:
    void drawsAtTheScreensRatio();
    void aboutIsDrawnAtTheScreensRatio();
};

namespace {

// Where a picture drawn at 2x differs from the single one with each pixel doubled: its
// rounded corners and slanted lines, which doubling turns into steps.
int stepsSmoothed(const QImage &doubleSized, const QImage &single, const QRect &area)
{
    int differ = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            differ += doubleSized.pixel(x, y) != single.pixel(x / 2, y / 2) ? 1 : 0;
    return differ;
}

} // namespace

void PreviewHiDpiTest::drawsAtTheScreensRatio()
{
    PreviewFixture f;
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    PreviewBox *pic1 = f.panel->pic1();
    QCOMPARE(pic1->devicePixelRatioF(), 2.0);
    f.placeSymbol(16, 18);

    QCOMPARE(pic1->geometry(), QRect(12, 32, 221, 337));
    const QImage drawn = f.drawn().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.devicePixelRatio(), 2.0);
    QCOMPARE(drawn.size(), QSize(442, 674));

    // The symbol's corners, (50, 52) and (57, 64) in the box's pixels, each pixel now 2 x 2.
    const QColor green(0, 192, 0);
    for (const QPoint at : {QPoint(100, 104), QPoint(101, 105), QPoint(114, 128), QPoint(115, 129)})
        QCOMPARE(QColor(drawn.pixel(at)), green);
    for (const QPoint at : {QPoint(99, 104), QPoint(100, 103), QPoint(116, 129), QPoint(115, 130)})
        QVERIFY(QColor(drawn.pixel(at)) != green);

    // The whole device picture is there at twice its size, its far corner too; below the
    // text it is the one drawn at 2x, pixel for pixel, whose rounded case and buttons are
    // no doubled steps.
    const QImage device = DevicePicture();
    for (const QPoint at : {QPoint(0, 0), QPoint(218, 332), QPoint(120, 300), QPoint(34, 193)})
        QCOMPARE(drawn.pixel(at * 2 + QPoint(1, 1)), device.pixel(at));
    const QImage device2x = QImage(QStringLiteral(":/drawn/device@2x.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(device2x.size(), QSize(438, 666));
    const QRect below(0, 262 * 2, 438, 666 - 262 * 2);
    for (int y = below.top(); y <= below.bottom(); ++y)
        for (int x = below.left(); x <= below.right(); ++x)
            QCOMPARE(drawn.pixel(x, y), device2x.pixel(x, y));
    QVERIFY(stepsSmoothed(device2x, device, below) > 500);

    // Both lines of text are drawn below the screen.
    int lines[2] = {0, 0};
    for (int y = 210 * 2; y < 260 * 2; ++y)
        for (int x = 76 * 2; x < 219 * 2; ++x)
            if (drawn.pixel(x, y) != device.pixel(x / 2, y / 2))
                ++lines[y < 230 * 2 ? 0 : 1];
    QVERIFY(lines[0] > 40);
    QVERIFY(lines[1] > 40);
}

void PreviewHiDpiTest::aboutIsDrawnAtTheScreensRatio()
{
    QAction menu;
    QWidget window;
    window.resize(800, 600);
    auto *about = new AboutBox(false, &menu, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    about->ShowAbout();
    QCOMPARE(about->asset().devicePixelRatio(), 2.0);
    QCOMPARE(about->asset().size(), QSize(960, 640));
    QCOMPARE(about->asset().deviceIndependentSize(), QSizeF(480, 320));

    // On the screen, the 2x picture as stored, left of the version text.
    const QImage shown = about->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage stored = about->asset().convertToFormat(QImage::Format_RGB32);
    const QImage single = QImage(QStringLiteral(":/about.png")).convertToFormat(QImage::Format_RGB32);
    const QRect left(0, 0, AboutBox::versionAt.x() * 2, 640);
    for (int y = left.top(); y <= left.bottom(); y += 3)
        for (int x = left.left(); x <= left.right(); x += 3)
            QCOMPARE(shown.pixel(x + 4, y + 4), stored.pixel(x, y)); // inside the 2-pixel border
    QVERIFY(stepsSmoothed(stored, single, left) > 5000);
    // The version text drawn at 2x too, in its place.
    QVERIFY(about->image().copy(QRect(AboutBox::versionAt * 2, QSize(100, 40))) !=
            stored.copy(QRect(AboutBox::versionAt * 2, QSize(100, 40))));
}

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2"); // read when the application starts
    QApplication app(argc, argv);
    PreviewHiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preview_hidpi.moc"
