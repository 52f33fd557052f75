// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as it looks, pixel by pixel, under Fusion and under Windows' own style: the
// frames keep their lines free, the check boxes are grey, and the thumb of the shortest
// bar still travels.
#include "guitest.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QStyleFactory>

namespace {

const QStringList styles{QStringLiteral("Fusion"), QStringLiteral("Windows")};

void useStyle(const QString &name)
{
    QApplication::setStyle(QStyleFactory::create(name));
}

// A row for each style and control.
void styleRows(std::initializer_list<const char *> controls)
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("control");
    for (const QString &style : styles)
        for (const char *control : controls)
            QTest::addRow("%s %s", qPrintable(style), control) << style << control;
}

// Sets the row's style, before the window is built, and gives the control's name.
QString styledControl()
{
    QFETCH(QString, style);
    QFETCH(QString, control);
    useStyle(style);
    return control;
}

// What a widget draws, with or without its children, on a colour it never uses.
QImage picture(QWidget *widget, QWidget::RenderFlags flags)
{
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    widget->render(&image, QPoint(), QRegion(), flags);
    return image;
}

// A horizontal bar's picture turned, its left end up, so that its length goes down.
QImage alongLength(QScrollBar *bar)
{
    const QImage image = picture(bar, QWidget::DrawWindowBackground);
    return bar->orientation() == Qt::Vertical ? image : image.transformed(QTransform().rotate(90));
}

// Where a part of the bar lies along its length, in the rows of alongLength.
std::pair<int, int> rowsOf(QScrollBar *bar, QStyle::SubControl part)
{
    const QRect rect = partOf(bar, part);
    return bar->orientation() == Qt::Vertical ? std::pair{rect.top(), rect.bottom()}
                                              : std::pair{rect.left(), rect.right()};
}

bool sameRow(const QImage &a, const QImage &b, int row)
{
    return std::equal(a.constScanLine(row), a.constScanLine(row) + a.width() * 4, b.constScanLine(row));
}

} // namespace

class LookTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { useStyle(QStringLiteral("Fusion")); }

    void framesKeepTheirLines_data();
    void framesKeepTheirLines();
    void checkBoxesAreGrey_data();
    void checkBoxesAreGrey();
    void thumbsTravel_data();
    void thumbsTravel();
};

void LookTest::framesKeepTheirLines_data()
{
    styleRows({"Frame2", "Alk_Frame", "NiCad_Frame", "alkwf0", "alkwf1", "alkwf2", "nicwf0", "nicwf2"});
}

void LookTest::framesKeepTheirLines()
{
    const QString frame = styledControl();
    const bool caption = frame != "Frame2";
    Window window(prc::HackValues{});
    QVERIFY(window.shown());
    auto *widget = window.main->findChild<QWidget *>(frame);
    QVERIFY(widget);

    const QImage own = picture(widget, QWidget::DrawWindowBackground);
    const QImage whole = picture(widget, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    const QRgb background = widget->palette().color(QPalette::Window).rgb();
    const auto drawn = [&](int x, int y) { return own.pixel(x, y) != background; };
    const int w = own.width();
    const int h = own.height();

    // A line on every side. The top one, found at its right end clear of the caption,
    // lies above the controls, which the design puts 240 twips below the frame's top.
    int top = 0;
    while (top < h / 2 && !drawn(w - 2, top))
        ++top;
    QVERIFY2(top < Twips{}.px(240), qPrintable(QString("top line at %1").arg(top)));
    QVERIFY(drawn(0, h / 2) || drawn(1, h / 2));
    QVERIFY(drawn(w - 1, h / 2) || drawn(w - 2, h / 2));
    QVERIFY(drawn(w / 2, h - 1) || drawn(w / 2, h - 2));
    if (caption) {
        // The caption sits on the line: part of it above the line, part below.
        bool above = false;
        bool below = false;
        for (int y = 0; y < Twips{}.px(240); ++y) {
            for (int x = 0; x < w / 2; ++x) {
                above = above || (y < top && drawn(x, y));
                below = below || (y > top + 1 && drawn(x, y));
            }
        }
        QVERIFY(above && below);
    }

    // Whatever the frame draws itself still shows with its controls in it.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (drawn(x, y) && whole.pixel(x, y) != own.pixel(x, y)) {
                const QWidget *cover = widget->childAt(x, y);
                QFAIL(qPrintable(QString("the frame's pixel %1, %2 is covered by %3")
                                     .arg(x)
                                     .arg(y)
                                     .arg(cover ? cover->objectName() : QString("?"))));
            }
        }
    }
}

void LookTest::checkBoxesAreGrey_data()
{
    styleRows({"ablank", "aonce", "nblank", "nonce"});
}

void LookTest::checkBoxesAreGrey()
{
    const QString box = styledControl();
    Window window;
    QVERIFY(window.shown());
    auto *checkBox = window.main->findChild<QCheckBox *>(box);
    QVERIFY(checkBox);
    const QImage image = picture(checkBox, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    QCOMPARE(QColor(mostFrequent(image)), QColor(192, 192, 192));
}

void LookTest::thumbsTravel_data()
{
    styleRows({"vasmax", "vcsmin", "alkws0", "nicws2", "xs", "ys"});
}

// The thumb is as long as the bar is thick, so even the shortest bars, 65 pixels for 200
// values, move it over at least half the groove.
void LookTest::thumbsTravel()
{
    const QString bar = styledControl();
    Window window;
    QVERIFY(window.shown());
    auto *scrollBar = window.main->findChild<QScrollBar *>(bar);
    QVERIFY(scrollBar);

    // The thumb at the top and at the bottom end of the bar.
    const bool highAtTop = scrollBar->invertedAppearance();
    scrollBar->setValue(highAtTop ? scrollBar->maximum() : scrollBar->minimum());
    const QImage nearPicture = alongLength(scrollBar);
    const auto [nearTop, nearBottom] = rowsOf(scrollBar, QStyle::SC_ScrollBarSlider);
    scrollBar->setValue(highAtTop ? scrollBar->minimum() : scrollBar->maximum());
    const QImage farPicture = alongLength(scrollBar);
    const auto [farTop, farBottom] = rowsOf(scrollBar, QStyle::SC_ScrollBarSlider);
    const auto [grooveTop, grooveBottom] = rowsOf(scrollBar, QStyle::SC_ScrollBarGroove);

    // The thumb shows where the style puts it: each of its rows differs from that row
    // with the thumb at the other end.
    for (int row = nearTop; row <= nearBottom; ++row)
        QVERIFY2(!sameRow(nearPicture, farPicture, row), qPrintable(QString("row %1").arg(row)));
    for (int row = farTop; row <= farBottom; ++row)
        QVERIFY2(!sameRow(nearPicture, farPicture, row), qPrintable(QString("row %1").arg(row)));

    const int groove = grooveBottom - grooveTop + 1;
    const int travel = farTop - nearTop;
    const int thumb = nearBottom - nearTop + 1;
    const int thickness = scrollBar->orientation() == Qt::Vertical ? scrollBar->width() : scrollBar->height();
    QVERIFY2(2 * travel >= groove, qPrintable(QString("travel %1 of a groove of %2").arg(travel).arg(groove)));
    QCOMPARE(thumb, thickness);
}

QTEST_MAIN(LookTest)
#include "tst_look.moc"
