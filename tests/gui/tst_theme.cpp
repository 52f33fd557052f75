// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window under the system's default palette and under a dark one, pixel by pixel:
// inside the window nothing changes, the texts stay readable, every bar's arrows have the
// one colour, and the focus stands out.
#include "batterygroup.h"
#include "dialogs.h"
#include "guitest.h"
#include "messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>

namespace {

// A dark theme as qt6ct's "darker" scheme or a desktop's dark mode sets it.
QPalette darkPalette()
{
    QPalette dark(QColor(240, 240, 240), QColor(53, 53, 53), QColor(80, 80, 80), QColor(25, 25, 25), QColor(40, 40, 40),
                  QColor(240, 240, 240), Qt::white, QColor(35, 35, 35), QColor(48, 48, 48));
    dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Link, QColor(80, 160, 255));
    return dark;
}

void usePalette(bool dark)
{
    QApplication::setPalette(dark ? darkPalette() : QApplication::style()->standardPalette());
}

double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// WCAG's contrast ratio, 1 to 21.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text's contrast: the pixel that stands out most from the background, the most
// frequent colour. Anti-aliased edges lie between; the glyphs' cores reach the text colour.
double textContrast(const QImage &image)
{
    const QRgb background = mostFrequent(image);
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, contrast(image.pixel(x, y), background));
    return best;
}

QImage look(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void paletteRows()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("default palette") << false;
    QTest::newRow("dark palette") << true;
}

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { usePalette(false); }

    void windowIgnoresTheSystemPalette_data();
    void windowIgnoresTheSystemPalette();
    void textsStayReadable_data() { paletteRows(); }
    void textsStayReadable();
    void messageBoxesStayReadable_data() { paletteRows(); }
    void messageBoxesStayReadable();
    void everyBarHasTheToolkitsArrows_data();
    void everyBarHasTheToolkitsArrows();
    void focusStandsOut_data();
    void focusStandsOut();
    void captionsAndBarsKeepTheirColours();
    void selectedHelpTextKeepsTheDesignsHighlight();
};

void ThemeTest::windowIgnoresTheSystemPalette_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("help");
    for (const char *style : {"Fusion", "Windows"}) {
        QTest::addRow("%s controls", style) << style << false;
        QTest::addRow("%s help", style) << style << true;
    }
}

// What the window shows below its menu, the help open or not, is the same under both.
void ThemeTest::windowIgnoresTheSystemPalette()
{
    QFETCH(QString, style);
    QFETCH(bool, help);
    QApplication::setStyle(QStyleFactory::create(style));
    const auto inner = [help](bool dark) {
        usePalette(dark);
        Window window(prc::HackValues{});
        if (!window.shown())
            return QImage();
        if (help)
            window.main->findChild<QAction *>("menu_tell")->trigger();
        return look(window.main->centralWidget());
    };
    const QImage light = inner(false);
    const QImage dark = inner(true);
    QVERIFY(!light.isNull());
    QCOMPARE(dark.size(), light.size());
    for (int y = 0; y < light.height(); ++y)
        for (int x = 0; x < light.width(); ++x)
            if (dark.pixel(x, y) != light.pixel(x, y))
                QFAIL(qPrintable(QString("pixel %1, %2 is %3 under the dark palette, %4 under the default")
                                     .arg(x)
                                     .arg(y)
                                     .arg(QColor(dark.pixel(x, y)).name(), QColor(light.pixel(x, y)).name())));
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

// The calibration headings, dark blue on the white of the system's window colour, and
// the help text, at least 4.5:1.
void ThemeTest::textsStayReadable()
{
    QFETCH(bool, dark);
    usePalette(dark);
    Window window(prc::HackValues{});
    QVERIFY(window.shown());
    for (const char *name : {"Alk_callab", "Label1"}) {
        const QImage heading = look(window.main->findChild<QLabel *>(name));
        QCOMPARE(QColor(mostFrequent(heading)), QColor(Qt::white));
        QVERIFY2(textContrast(heading) >= 4.5, qPrintable(QString::number(textContrast(heading))));
    }
    window.main->findChild<QAction *>("menu_tell")->trigger();
    const QImage help = look(window.main->findChild<QPlainTextEdit *>("hlp")->viewport());
    QCOMPARE(QColor(mostFrequent(help)), QColor(192, 192, 192));
    QVERIFY2(textContrast(help) >= 4.5, qPrintable(QString::number(textContrast(help))));
}

// A message box takes the system's colours, and its text stands out from them.
void ThemeTest::messageBoxesStayReadable()
{
    QFETCH(bool, dark);
    usePalette(dark);
    QImage text;
    QTimer::singleShot(0, [&text] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            text = look(box->findChild<QLabel *>("qt_msgbox_label"));
            box->accept();
        }
    });
    const Message message = NotFoundMessage("\r\n");
    DesktopDialogs().inform(nullptr, message.title, message.text);
    QVERIFY(!text.isNull());
    QVERIFY2(textContrast(text) >= 4.5, qPrintable(QString::number(textContrast(text))));
}

void ThemeTest::everyBarHasTheToolkitsArrows_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("dark");
    for (const char *style : {"Fusion", "Windows"})
        for (const bool dark : {false, true})
            QTest::addRow("%s %s", style, dark ? "dark" : "default") << QString(style) << dark;
}

// The arrows of the bars in the level frames look as those of the calibration bars, the
// toolkit's, and not in the frame's caption blue.
void ThemeTest::everyBarHasTheToolkitsArrows()
{
    QFETCH(QString, style);
    QFETCH(bool, dark);
    QApplication::setStyle(QStyleFactory::create(style));
    usePalette(dark);
    Window window(prc::HackValues{});
    QVERIFY(window.shown());
    const auto arrows = [&window](const char *name) {
        QScrollBar *bar = window.main->findChild<QScrollBar *>(name);
        const QImage image = look(bar);
        return QList<QImage>{image.copy(partOf(bar, QStyle::SC_ScrollBarSubLine)),
                             image.copy(partOf(bar, QStyle::SC_ScrollBarAddLine))};
    };
    const QList<QImage> toolkit = arrows("vasmax");
    QVERIFY(!toolkit[0].isNull());
    for (const char *name : {"vasmin", "vcsmax", "alkws0", "alkws1", "alkws2", "nicws0", "nicws1", "nicws2"})
        QVERIFY2(arrows(name) == toolkit, name);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
}

void ThemeTest::focusStandsOut_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("control");
    for (const bool dark : {false, true})
        for (const char *control : {"xs", "ys", "vasmax", "alkws0", "nicws2", "ablank", "nonce", "hbut", "nbut"})
            QTest::addRow("%s %s", dark ? "dark" : "default", control) << dark << control;
}

// The focus changes the control's look by a closed line that stands out at least 3:1
// from what was there before.
void ThemeTest::focusStandsOut()
{
    QFETCH(bool, dark);
    QFETCH(QString, control);
    usePalette(dark);
    Window window(prc::HackValues{});
    QVERIFY(window.shown());
    window.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.main.get()));
    auto *widget = window.main->findChild<QWidget *>(control);
    QVERIFY(widget);
    const bool inHelp = control.endsWith("but");
    if (inHelp)
        window.main->findChild<QAction *>("menu_tell")->trigger();
    window.main->findChild<QWidget *>(inHelp ? "hlp" : control == "xs" ? "ys" : "xs")->setFocus(Qt::TabFocusReason);
    const QImage before = look(widget);
    widget->setFocus(Qt::TabFocusReason);
    QVERIFY(widget->hasFocus());
    const QImage after = look(widget);

    QRect line;
    const auto marked = [&](int x, int y) { return contrast(after.pixel(x, y), before.pixel(x, y)) >= 3.0; };
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (marked(x, y))
                line |= QRect(x, y, 1, 1);
    QVERIFY2(line.width() >= 4 && line.height() >= 4, qPrintable(control + " shows no focus that stands out"));
    for (int x = line.left(); x <= line.right(); ++x)
        QVERIFY2(marked(x, line.top()) && marked(x, line.bottom()), qPrintable(QString("column %1").arg(x)));
    for (int y = line.top(); y <= line.bottom(); ++y)
        QVERIFY2(marked(line.left(), y) && marked(line.right(), y), qPrintable(QString("row %1").arg(y)));
}

// A frame's caption lies on the frame's own colour, and the bars inside the window keep
// the toolkit's text colour, whatever colour a frame's caption has.
void ThemeTest::captionsAndBarsKeepTheirColours()
{
    usePalette(true);
    Window window(prc::HackValues{});
    QVERIFY(window.shown());
    const QColor text = window.main->centralWidget()->palette().color(QPalette::WindowText);
    QCOMPARE(text, QApplication::style()->standardPalette().color(QPalette::WindowText));
    const auto bars = window.main->centralWidget()->findChildren<QScrollBar *>();
    QCOMPARE(bars.size(), 14);
    for (QScrollBar *bar : bars)
        QVERIFY2(bar->palette().color(QPalette::WindowText) == text, qPrintable(bar->objectName()));

    for (const char *name : {"Alk_Frame", "NiCad_Frame", "alkwf0", "nicwf2"}) {
        auto *frame = window.main->findChild<QGroupBox *>(name);
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect caption =
            frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
        const QImage image = look(frame).copy(caption);
        QCOMPARE(QColor(mostFrequent(image)), frame->palette().color(QPalette::Window));
        QCOMPARE(frame->palette().color(QPalette::Window), QColor(192, 192, 192));
    }
}

// Every role of the window's palette is its own, so no colour of a dark theme reaches the
// help's selected text: the Windows style paints the selection in the palette's highlight
// colours, which the help does not set.
void ThemeTest::selectedHelpTextKeepsTheDesignsHighlight()
{
    QApplication::setStyle(QStyleFactory::create("Windows"));
    const QPalette design = QApplication::style()->standardPalette();
    const auto selected = [](bool dark) {
        usePalette(dark);
        Window window(prc::HackValues{});
        if (!window.shown())
            return QImage();
        window.main->findChild<QAction *>("menu_tell")->trigger();
        auto *help = window.main->findChild<QPlainTextEdit *>("hlp");
        help->selectAll();
        return look(help->viewport());
    };
    const QImage light = selected(false);
    const QImage dark = selected(true);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QVERIFY(!light.isNull());
    QCOMPARE(dark.size(), light.size());
    int highlighted = 0;
    for (int y = 0; y < light.height(); ++y) {
        for (int x = 0; x < light.width(); ++x) {
            const QRgb pixel = light.pixel(x, y);
            highlighted += pixel == design.color(QPalette::Active, QPalette::Highlight).rgb() ||
                           pixel == design.color(QPalette::Inactive, QPalette::Highlight).rgb();
            if (dark.pixel(x, y) != pixel)
                QFAIL(qPrintable(QString("pixel %1, %2 of the selected help is %3 under the dark palette, %4 under "
                                         "the default")
                                     .arg(x)
                                     .arg(y)
                                     .arg(QColor(dark.pixel(x, y)).name(), QColor(pixel).name())));
        }
    }
    QVERIFY2(highlighted > light.width() * light.height() / 10, "the selection shows in the design's highlight");
}

QTEST_MAIN(ThemeTest)
#include "tst_theme.moc"
