// SPDX-FileCopyrightText: 2026 The Wardtune developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window under the system's default palette and under a dark one, pixel by pixel:
// inside the window nothing changes, the texts stay readable, every bar's arrows have the
// one colour, and the focus stands out. tests/gui/CMakeLists.txt runs this once more under
// each style and platform theme that Debian ships for Qt 6 (QT_STYLE_OVERRIDE,
// QT_QPA_PLATFORMTHEME), where the inside must look as it does by default.
#include "batterygroup.h"
#include "desktopdialogs.h"
#include "guitest.h"
#include "messages.h"
#include "windowstyle.h"
#include "windowwords.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStyleFactory>
#include <QTimer>

#include <array>
#include <cstring>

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

// What the run started with, its environment's style and palette: the first call takes them.
const QString &startStyle()
{
    static const QString name = QApplication::style()->name();
    return name;
}
const QPalette &startPalette()
{
    static const QPalette colours = QApplication::palette();
    return colours;
}

void usePalette(bool dark)
{
    QApplication::setPalette(dark ? darkPalette() : startPalette());
}

// What a style or platform theme of the environment needs, by the name Qt knows it by.
struct Extra {
    const char *name;
    const char *plugin; // for a platform theme, its plugin's file
    const char *package;
};
constexpr std::array<Extra, 4> extras{{
    {"adwaita", nullptr, "adwaita-qt6"},
    {"adwaita-dark", nullptr, "adwaita-qt6"},
    {"gtk3", "libqgtk3.so", "qt6-gtk-platformtheme"},
    {"qt6ct", "libqt6ct.so", "qt6ct"},
}};

// " (Debian package ...)" for a name the table knows.
QString packageOf(const QString &name)
{
    for (const Extra &extra : extras)
        if (name.compare(QLatin1String(extra.name), Qt::CaseInsensitive) == 0)
            return QString(" (Debian package %1)").arg(QLatin1String(extra.package));
    return {};
}

// Why the environment's style or platform theme is not there, or nothing when it is.
QString missingExtra()
{
    const QString style = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    if (!style.isEmpty() && !QStyleFactory::keys().contains(style, Qt::CaseInsensitive))
        return QString("the style %1 is not installed%2").arg(style, packageOf(style));
    const QString theme = qEnvironmentVariable("QT_QPA_PLATFORMTHEME");
    if (theme.isEmpty())
        return {};
    const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platformthemes");
    for (const Extra &extra : extras)
        if (extra.plugin && theme.compare(QLatin1String(extra.name), Qt::CaseInsensitive) == 0 &&
            !plugins.exists(QLatin1String(extra.plugin)))
            return QString("the platform theme %1 is not installed%2").arg(theme, packageOf(theme));
    return {};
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

// The inside of the window on a version 3.x file, its help open or not.
QImage inside(bool help)
{
    Window window(prc::HackValues{});
    if (!window.shown())
        return QImage();
    if (help)
        window.main->findChild<QAction *>("menu_tell")->trigger();
    return look(window.main->centralWidget());
}

// The option that makes this program draw the inside and save it instead of testing.
constexpr const char *drawInsideOption = "--draw-inside";

// The inside as it looks by default under `style`: drawn by this program run again
// without the environment's style and platform theme, which Qt chooses once at start.
QImage defaultInside(const QString &style, bool help)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("inside.png");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME", "GTK_THEME"})
        environment.remove(name);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {drawInsideOption, style, help ? "help" : "controls", file});
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return QImage();
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

int drawInside(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (argc != 5)
        return 2;
    QApplication::setStyle(QStyleFactory::create(argv[2]));
    const QImage image = inside(std::strcmp(argv[3], "help") == 0);
    return !image.isNull() && image.save(argv[4], "PNG") ? 0 : 1;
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
    void initTestCase();
    void cleanup();

    void insideLooksAsByDefault_data();
    void insideLooksAsByDefault();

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
    void unfocusedWindowKeepsItsColours_data() { paletteRows(); }
    void unfocusedWindowKeepsItsColours();
    void menuBarFollowsTheStyleAcross_data() { paletteRows(); }
    void menuBarFollowsTheStyleAcross();
};

void ThemeTest::initTestCase()
{
    const QString missing = missingExtra();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    // A platform theme may apply its settings once the event loop runs (qt6ct does).
    QCoreApplication::sendPostedEvents();
    (void)startStyle();
    (void)startPalette();
    // A run under a dark theme that came out light would test nothing.
    if (qEnvironmentVariableIsSet("WARDTUNE_TEST_DARK_THEME"))
        QVERIFY2(startPalette().color(QPalette::Window).lightness() < 128,
                 qPrintable("the dark theme did not take: the window colour is " +
                            startPalette().color(QPalette::Window).name()));
}

void ThemeTest::cleanup()
{
    if (QApplication::style()->name() != startStyle())
        QApplication::setStyle(startStyle());
    usePalette(false);
}

void ThemeTest::insideLooksAsByDefault_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("help");
    QStringList styles{startStyle()};
    for (const QString &style : {QStringLiteral("fusion"), QStringLiteral("windows")})
        if (!styles.contains(style))
            styles << style;
    for (const QString &style : styles) {
        QTest::addRow("%s controls", qPrintable(style)) << style << false;
        QTest::addRow("%s help", qPrintable(style)) << style << true;
    }
}

// Under the environment's style and platform theme, and under Fusion and Windows in it,
// the inside looks as it does by default: in the design's colours, with the scroll bars,
// frames and check boxes of Fusion wherever the style is neither.
void ThemeTest::insideLooksAsByDefault()
{
    QFETCH(QString, style);
    QFETCH(bool, help);
    if (style != startStyle())
        QApplication::setStyle(style);
    const QImage seen = inside(help);
    const QImage expected = defaultInside(InsideStyleName(style), help);
    QVERIFY(!seen.isNull());
    QVERIFY2(!expected.isNull(), "the default run drew nothing");
    const QString difference = firstDifference(seen, expected, "here", "by default");
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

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
    usePalette(false);
    const QImage light = inside(help);
    usePalette(true);
    const QImage dark = inside(help);
    QVERIFY(!light.isNull());
    const QString difference = firstDifference(dark, light, "under the dark palette", "under the default");
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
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
            // As the user sees it: active (Adwaita greys the text of a window in the
            // background).
            if (QTest::qWaitForWindowActive(box))
                text = look(box->findChild<QLabel *>("qt_msgbox_label"));
            box->accept();
        }
    });
    const Message message = NotFoundMessage();
    DesktopDialogs().inform(message.title, message.text);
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
    const bool inHelp = control.endsWith("but");
    if (inHelp) // its controls are built as it first opens
        window.main->findChild<QAction *>("menu_tell")->trigger();
    auto *widget = window.main->findChild<QWidget *>(control);
    QVERIFY(widget);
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
    QCOMPARE(text, DesignPalette().color(QPalette::WindowText));
    // The help box's bars too, which it has once it has been opened.
    window.main->findChild<QAction *>("menu_tell")->trigger();
    window.main->findChild<QAbstractButton *>("hbut")->click();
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
    const QPalette design = DesignPalette();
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

// A window in the background is drawn as one in front: no colour of the theme reaches it
// through the colours of an unfocused window.
void ThemeTest::unfocusedWindowKeepsItsColours()
{
    QFETCH(bool, dark);
    usePalette(dark);
    Window window(prc::HackValues{});
    QVERIFY(window.shown());
    window.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.main.get()));
    // No control's focus line, which only a window in front shows.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    const QImage inFront = look(window.main->centralWidget());

    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!window.main->isActiveWindow());
    const QImage behind = look(window.main->centralWidget());
    const QString difference = firstDifference(behind, inFront, "in the background", "in front");
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

// The menu bar is the style's across the whole row, as in a plain window of Qt's with a
// menu: right of its one entry it has the colour a plain window's menu bar has there,
// never the grey of the window's design.
void ThemeTest::menuBarFollowsTheStyleAcross()
{
    QFETCH(bool, dark);
    usePalette(dark);
    // Right of the entry, the first pixel column left out: the entry's edge. From a picture
    // of the whole window, as the screen shows the row: a grab of the bar alone would draw
    // a background the bar may not have.
    const auto emptyPart = [](QMainWindow &window) {
        QMenuBar *bar = window.menuBar();
        const QRect row = bar->geometry();
        const int from = bar->actionGeometry(bar->actions().constFirst()).right() + 2;
        return look(&window).copy(row.left() + from, row.top(), row.width() - from, row.height());
    };
    QImage plainEmpty;
    {
        QMainWindow plain;
        plain.menuBar()->addMenu(menuTitle);
        plain.setCentralWidget(new QWidget);
        plain.resize(560, 400);
        plain.show();
        plain.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&plain));
        plainEmpty = emptyPart(plain);
    }
    Window window(prc::HackValues{});
    QVERIFY(window.shown());
    window.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.main.get()));
    const QImage empty = emptyPart(*window.main);
    QVERIFY(empty.width() > 200 && plainEmpty.width() > 200);
    QCOMPARE(QColor(mostFrequent(empty)), QColor(mostFrequent(plainEmpty)));
    QVERIFY(QColor(mostFrequent(empty)) != QColor(192, 192, 192));
}

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], drawInsideOption) == 0)
        return drawInside(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    ThemeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_theme.moc"
