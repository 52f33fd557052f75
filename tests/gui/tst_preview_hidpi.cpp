// The position preview on a screen scaled by 2: the picture keeps its logical size, the
// symbol its place, and nothing is clipped.

#include "previewfixture.h"

#include <QApplication>
#include <QTest>

class PreviewHiDpiTest : public QObject {
    Q_OBJECT
private slots:
    void drawsAtTheScreensRatio();
};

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

    // The whole device picture is there at twice its size, its far corner too.
    const QImage device = DevicePicture();
    for (const QPoint at : {QPoint(0, 0), QPoint(218, 332), QPoint(120, 300), QPoint(34, 193)})
        QCOMPARE(drawn.pixel(at * 2 + QPoint(1, 1)), device.pixel(at));

    // Both lines of text are drawn below the screen.
    int lines[2] = {0, 0};
    for (int y = 210 * 2; y < 260 * 2; ++y)
        for (int x = 76 * 2; x < 219 * 2; ++x)
            if (drawn.pixel(x, y) != device.pixel(x / 2, y / 2))
                ++lines[y < 230 * 2 ? 0 : 1];
    QVERIFY(lines[0] > 40);
    QVERIFY(lines[1] > 40);
}

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2"); // read when the application starts
    QApplication app(argc, argv);
    PreviewHiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_preview_hidpi.moc"
