// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Patch-Board window as a whole: start-up and its messages, the frame and the menu,
// the presets, the refresh on repaint, and the patch from the menu, with the file on
// disk compared with files that the fixture builder makes.

#include "aboutbox.h"
#include "batterygroup.h"
#include "commandline.h"
#include "designfont.h"
#include "guitest.h"
#include "helpview.h"
#include "mainwindow.h"
#include "messages.h"
#include "prcbuilder.h"
#include "previewpanel.h"
#include "windowwords.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

const QString titleText = QStringLiteral("Cellwarden Patch-Board - v3.0 --- ");
// The messages the window shows for each outcome; their words are held by tst_words.
const QString notFoundTitle = NotFoundTitle();

QString NotFoundText()
{
    return NotFoundMessage().text;
}

QString Version1Text()
{
    return Version1Message().text;
}

// After a patch that found a place for every field.
QString ReadyText(bool version3, const QString &hackFile)
{
    return ReadyMessage(version3 ? HackKind::Version3x : HackKind::Version1x, hackFile, {true, false, true, true}).text;
}

prc::HackFile MakeHackOfVersion(bool version3, const prc::HackValues &values)
{
    return version3 ? prc::MakeVersion3Hack(values) : prc::MakeVersion1Hack(values);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startUpReportsWhatWasFound_data();
    void startUpReportsWhatWasFound();
    void startsOnTheFileOrFolderGiven_data();
    void startsOnTheFileOrFolderGiven();
    void namesShownAsTheSystemSpellsThem_data();
    void namesShownAsTheSystemSpellsThem();
    void firstPaintShowsTheLoadedValues();
    void loadedValuesOutOfRangeAreReported();
    void windowFrameAndPlaces();
    void controlsDrawnInFacesTheyName();
    void menuEntriesInOrder();
    void smallScreenBoundary();
    void smallScreenFromTheScreen_data();
    void smallScreenFromTheScreen();
    void layoutFollowsFontSize_data();
    void layoutFollowsFontSize();
    void presetWithoutFile();
    void refreshGoesIdleOnceShown();
    void repaintOfTheWindowRefreshes();
    void patchWritesTheFile_data();
    void patchWritesTheFile();
    void patchWithoutPatchableFileEnds();
    void refusedPatchKeepsTheWindow();
    void changedFileCanBePatchedAsItIsNow_data();
    void changedFileCanBePatchedAsItIsNow();
    void exitWithoutPatchLeavesTheFile();
    void helpAndAboutFromTheMenu();
};

// Start-up's load through the window: its caption, its patch entry and its boxes, with
// the caption each box came under.
void TestMainWindow::startUpReportsWhatWasFound_data()
{
    QTest::addColumn<QString>("fileName"); // empty: no file
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("patchEnabled");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("captionsDuring"); // the caption while each box was up

    const QString found3 = titleText + "Version 3.x  CWDN.PRC file found";
    QTest::newRow("3.x CWDN.PRC: no message") << "CWDN.PRC" << prc::MakeVersion3Hack().bytes << found3 << true
                                              << QStringList() << QStringList() << QStringList();

    const QString found1 = titleText + "Version 1.x  ZELK_V2.PRC file found";
    QTest::newRow("1.x ZELK_V2.PRC: caption, then message")
        << "ZELK_V2.PRC" << prc::MakeVersion1Hack().bytes << found1 << true << QStringList{Version1Title()}
        << QStringList{Version1Text()} << QStringList{found1};

    QTest::newRow("no file: message, then caption")
        << QString() << QByteArray() << titleText + "NO PATCHABLE CWDN.PRC OR CWDN_REG.PRC FILE FOUND" << false
        << QStringList{notFoundTitle} << QStringList{NotFoundText()} << QStringList{firstCaption};
    // The other kinds and their order: the controller's load table.
}

void TestMainWindow::startUpReportsWhatWasFound()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, caption);
    QFETCH(bool, patchEnabled);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, captionsDuring);

    Window rig{Window::later};
    if (!fileName.isEmpty())
        QVERIFY(rig.put(bytes, fileName));
    Main &window = rig.start();

    QCOMPARE(window.windowTitle(), caption);
    QCOMPARE(window.patchAction()->isEnabled(), patchEnabled);
    QCOMPARE(rig.titles(), titles);
    for (qsizetype k = 0; k < texts.size(); ++k) {
        QCOMPARE(rig.dialogs.messages[k].text, texts[k]);
        QCOMPARE(rig.dialogs.messages[k].caption, captionsDuring[k]);
    }
    QCOMPARE(rig.dialogs.ends, 0);
    QVERIFY(window.menuTop()->menuAction()->isEnabled());
}

void TestMainWindow::startsOnTheFileOrFolderGiven_data()
{
    QTest::addColumn<QString>("given"); // relative to the scratch folder
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("titles");

    QTest::newRow("a file of another name, beside a CWDN.PRC")
        << "other/CWDN_v3.prc" << titleText + "Version 3.x  CWDN_v3.prc file found" << QStringList();
    QTest::newRow("a folder") << "other" << titleText + "Version 1.x  ZELK_V2.PRC file found"
                              << QStringList{Version1Title()};
}

void TestMainWindow::startsOnTheFileOrFolderGiven()
{
    QFETCH(QString, given);
    QFETCH(QString, caption);
    QFETCH(QStringList, titles);

    // The scratch folder holds a CWDN.PRC of its own, which neither line must touch.
    Window rig{Window::later};
    const QByteArray ownBytes = prc::MakeVersion3Hack().bytes;
    QVERIFY(rig.put(ownBytes));
    QVERIFY(QDir(rig.dir.path()).mkdir("other"));
    QVERIFY(rig.put(prc::MakeVersion3Hack().bytes, "other/CWDN_v3.prc"));
    QVERIFY(rig.put(prc::MakeVersion1Hack().bytes, "other/ZELK_V2.PRC"));

    const CommandLine line = ParseCommandLine({NativePathOf(rig.path(given))});
    QCOMPARE(line.action, CommandLine::Action::Window);
    Environment env = rig.environment();
    env.location = line.location;
    Main &window = rig.start(env);
    QCOMPARE(window.windowTitle(), caption);
    QCOMPARE(rig.titles(), titles);
    QVERIFY(window.patchAction()->isEnabled());
    QVERIFY(rig.exposed());

    // The patch goes to the file the caption names.
    const QString written = rig.path(given.endsWith(".prc") ? given : given + "/ZELK_V2.PRC");
    window.preview()->xs()->setValue(16);
    window.patchAction()->trigger();
    QCOMPARE(rig.dialogs.messages.last().title, ReadyTitle());
    prc::HackValues moved;
    moved.screenOffset = 16 / 8;
    QCOMPARE(ReadAll(written), MakeHackOfVersion(written.endsWith(".prc"), moved).bytes);
    QCOMPARE(ReadAll(rig.path()), ownBytes);
}

void TestMainWindow::namesShownAsTheSystemSpellsThem_data()
{
    QTest::addColumn<QByteArray>("name"); // the system's bytes of the name (on Windows, its UTF-8)
    QTest::addColumn<bool>("given");      // named on the command line, or found by the lookup
    QTest::addColumn<QString>("shown");
    for (const SpelledName &name : NamesTheSystemSpells())
        QTest::newRow(name.row) << name.bytes << name.given << name.shown;
}

// The caption and the messages show a name as the system spells it, decoded only to be
// shown; the patch goes to the file of that name, not to one spelled as the text reads.
void TestMainWindow::namesShownAsTheSystemSpellsThem()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, given);
    QFETCH(QString, shown);

    Window rig{Window::later};
#ifdef Q_OS_WIN
    const NativePath file = NativePathOf(rig.dir.path()) / NativePathOf(QString::fromUtf8(name));
#else
    const NativePath file = NativePathOf(rig.dir.path()) / NativePath(name.toStdString());
#endif
    // Made, read and removed through the name itself: QDir cannot remove a name that is not UTF-8.
    const auto remove = [](const NativePath *path) {
        std::error_code ignored;
        std::filesystem::remove(*path, ignored);
    };
    const std::unique_ptr<const NativePath, decltype(remove)> removal(&file, remove);
    const auto bytesOf = [&file] {
        std::ifstream in(file, std::ios::binary);
        return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
    };
    const QByteArray original = prc::MakeVersion3Hack().bytes;
    {
        std::ofstream out(file, std::ios::binary);
        QVERIFY(out.write(original.constData(), original.size()).flush());
    }

    Environment env = rig.environment();
    if (given) {
        const CommandLine line = ParseCommandLine({file});
        QCOMPARE(line.action, CommandLine::Action::Window);
        env.location = line.location;
    }
    Main &window = rig.start(env);
    QCOMPARE(window.windowTitle(), titleText + "Version 3.x  " + shown + " file found");
    QVERIFY(rig.exposed());
    window.preview()->xs()->setValue(16);
    window.patchAction()->trigger();
    QCOMPARE(rig.titles(), QStringList{ReadyTitle()});
    QCOMPARE(rig.dialogs.messages.last().text, ReadyText(true, shown));
    prc::HackValues moved;
    moved.screenOffset = 16 / 8;
    QCOMPARE(bytesOf(), prc::MakeVersion3Hack(moved).bytes);
}

void TestMainWindow::firstPaintShowsTheLoadedValues()
{
    // The values of preset 7 with the symbol at (16, 3), as a 3.x file stores them.
    prc::HackValues stored;
    stored.alkBars = {290, 283, 276, 269, 261, 254, 247, 240};
    stored.nicBars = {280, 273, 266, 259, 251, 244, 237, 230};
    stored.hideFlags = 0x03;
    stored.alkLevels = {250, 240, 230};
    stored.nicLevels = {240, 230, 220};
    stored.onceFlags = 0x0003;
    stored.screenOffset = 3 * 20 + 16 / 8;
    Window rig{Window::later};
    QVERIFY(rig.put(prc::MakeVersion3Hack(stored).bytes));
    Main &window = rig.start();

    // Until the window is shown, the controls keep their own start values.
    QCOMPARE(window.alkGroup()->maxBar()->value(), 200);
    QCOMPARE(window.refreshCount(), 0);

    QVERIFY(rig.exposed());
    PatchSettings expected;
    ApplyPreset(expected, 7);
    expected.symX = 16;
    expected.symY = 3;
    ComputeAlkBars(expected);
    ComputeNicBars(expected);
    QCOMPARE(window.patchSettings(), expected);

    QCOMPARE(window.preview()->xs()->value(), 16);
    QCOMPARE(window.preview()->ys()->value(), 3);
    const BatteryGroup *alk = window.alkGroup();
    const BatteryGroup *nic = window.nicGroup();
    QCOMPARE(alk->maxBar()->value(), 290);
    QCOMPARE(alk->minBar()->value(), 240);
    QCOMPARE(nic->maxBar()->value(), 280);
    QCOMPARE(nic->minBar()->value(), 230);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(alk->levelBar(i)->value(), stored.alkLevels[i]);
        QCOMPARE(nic->levelBar(i)->value(), stored.nicLevels[i]);
    }
    for (const BatteryGroup *group : {alk, nic}) {
        QVERIFY(group->hideBox()->isChecked());
        QVERIFY(group->onceBox()->isChecked());
    }
    QCOMPARE(alk->barLabel(0)->text(), QStringLiteral("2.9"));
    QCOMPARE(alk->levelLabel(0)->text(), QStringLiteral("2.5 V"));
}

void TestMainWindow::loadedValuesOutOfRangeAreReported()
{
    prc::HackValues damaged;
    damaged.alkBars[0] = 400; // alkMax above the 350 its bar can show
    Window rig{Window::later};
    QVERIFY(rig.put(prc::MakeVersion1Hack(damaged).bytes));
    Main &window = rig.start();

    QCOMPARE(rig.titles(), (QStringList{Version1Title(), OutOfRangeTitle()}));
    QVERIFY(rig.dialogs.messages[1].text.contains(QStringLiteral("CWDN.PRC")));
    QVERIFY(rig.dialogs.messages[1].text.endsWith(QLatin1Char('\n')));

    // What the controls show is what a patch would write.
    QVERIFY(rig.exposed());
    QVERIFY(InsideControlRanges(window.patchSettings()));
    QCOMPARE(window.patchSettings().alkMax, window.alkGroup()->maxBar()->value());
}

void TestMainWindow::windowFrameAndPlaces()
{
    Window rig{Window::later};
    Main &window = rig.start(rig.environment({1280, 1024}, 96));
    QCOMPARE(rig.dialogs.messages.size(), 1); // no file

    // 15 twips a pixel at 96 dpi.
    QCOMPARE(window.inner()->size(), QSize(562, 381));
    // Centred by the outer size: the offscreen platform gives the window a frame of 2
    // pixels a side, which centring by the inner size would leave out.
    const QRect outer = window.frameGeometry();
    QVERIFY(outer.size() != window.size());
    QCOMPARE(outer.topLeft(), QPoint((1280 - outer.width()) / 2, (1024 - outer.height()) / 2));
    QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    const QList<QSize> iconSizes = window.windowIcon().availableSizes();
    for (const int size : {16, 32, 48, 64})
        QVERIFY2(iconSizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    QCOMPARE(window.palette().color(QPalette::Window), QColor(192, 192, 192));
    QCOMPARE(window.palette().color(QPalette::WindowText), QColor(128, 128, 128));

    QCOMPARE(window.preview()->geometry(), QRect(4, 0, 257, 377));
    QCOMPARE(window.alkGroup()->geometry(), QRect(268, 0, 289, 181));
    QCOMPARE(window.nicGroup()->geometry(), QRect(268, 196, 289, 181));
    QCOMPARE(window.alkGroup()->title(), QStringLiteral("Alkaline"));
    QCOMPARE(window.nicGroup()->title(), QStringLiteral("NiCad"));
    for (const BatteryGroup *group : {window.alkGroup(), window.nicGroup()}) {
        QCOMPARE(group->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(group->font().bold());
        QCOMPARE(group->font().pointSizeF(), 7.8);
        // The caption's font and colour stay on the caption.
        QVERIFY(!group->hideBox()->font().bold());
        QCOMPARE(group->onceBox()->font().pointSizeF(), window.font().pointSizeF());
        // A caption wider than its place in the stand-in face is set a little smaller.
        QVERIFY(group->hideBox()->font().pointSizeF() <= window.font().pointSizeF());
        QVERIFY(group->levelFrame(0)->palette().color(QPalette::WindowText) != QColor(255, 0, 0));
    }

    QVERIFY(rig.exposed());
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.size(), window.minimumSize());

    // Bottom first: the frames, then hlp, hbut, nbut, bbut and apic on top; all hidden.
    // The help's controls are built when it first opens, as if built before apic: the
    // same stacking, and the same place in the focus chain, after the frames' controls.
    const QStringList helpControls{"hlp", "hbut", "nbut", "bbut"};
    for (const QString &name : helpControls)
        QVERIFY2(!window.inner()->findChild<QWidget *>(name), qPrintable(name));
    window.helpAction()->trigger();
    window.inner()->findChild<QPushButton *>("hbut")->click();
    const QObjectList stack = window.inner()->children();
    QList<QWidget *> chain;
    for (QWidget *w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
        chain << w;
    const QStringList hidden = helpControls + QStringList{"apic"};
    qsizetype below = -1;
    qsizetype before = chain.indexOf(window.nicGroup()->levelLabel(2)); // the frames' last
    QVERIFY(before >= 0);
    for (const QString &name : QStringList{"Frame2", "Alk_Frame", "NiCad_Frame"} + hidden) {
        auto *widget = window.inner()->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
        QVERIFY2(widget, qPrintable(name));
        QVERIFY2(stack.indexOf(widget) > below, qPrintable(name));
        below = stack.indexOf(widget);
        QCOMPARE(widget->isVisible(), !hidden.contains(name));
        if (hidden.contains(name)) {
            QVERIFY2(chain.indexOf(widget) > before, qPrintable(name));
            before = chain.indexOf(widget);
        }
    }
    QCOMPARE(chain.size() - 1, before); // apic last, as the last built
    QVERIFY(!window.inner()->findChild<QLabel *>("pilmem")->isVisible());
    QCOMPARE(window.inner()->findChild<QPushButton *>("hbut")->text(), QStringLiteral("OK"));
    QCOMPARE(window.inner()->findChild<QPushButton *>("nbut")->text(), QStringLiteral("NEXT"));
    QCOMPARE(window.inner()->findChild<QPushButton *>("bbut")->text(), QStringLiteral("PREVIOUS"));
}

// Every control in the design's face is drawn in one of the faces its font names: where
// a family is missing, Qt's own fallback may be a serif face (under Wine, a mathematical
// one). Mended: the value labels and the preview named the design's face alone. The menus
// keep the system's own font.
void TestMainWindow::controlsDrawnInFacesTheyName()
{
    const QStringList design = SystemDesignFace().families();
    Window rig{Window::later};
    QVERIFY(rig.put(prc::MakeVersion3Hack().bytes));
    Main &window = rig.start();
    QVERIFY(rig.exposed());
    const auto controls = window.findChildren<QWidget *>();
    int designed = 0;
    for (const QWidget *control : controls) {
        const QFont font = control->font();
        const QStringList named = font.families().isEmpty() ? QStringList{font.family()} : font.families();
        if (named != design)
            continue;
        ++designed;
        const QString drawn = QFontInfo(font).family();
        QVERIFY2(named.contains(drawn, Qt::CaseInsensitive),
                 qPrintable(QStringLiteral("%1 is drawn in %2, not in one of %3")
                                .arg(control->objectName(), drawn, named.join(QStringLiteral(", ")))));
    }
    QVERIFY(designed > 20);
}

void TestMainWindow::menuEntriesInOrder()
{
    // The captions are the words' (tst_words holds them); here their order, names and keys.
    struct Entry {
        const char *name;
        QString caption; // empty for a separator
        const char *shortcut;
    };
    const auto preset = [](int i) { return QString::fromUtf8(presetCaptions[std::size_t(i)]); };
    const Entry expected[] = {
        {"openfile", openEntry, "Ctrl+O"},
        {"patch", patchEntry, "Ctrl+X"},
        {"menu_dummy_0", {}, ""},
        {"dodefaults0", preset(0), ""},
        {"dodefaults1", preset(1), ""},
        {"dodefaults2", preset(2), ""},
        {"dodefaults3", preset(3), ""},
        {"dodefaults4", preset(4), ""},
        {"dodefaults5", preset(5), ""},
        {"dodefaults6", preset(6), ""},
        {"dodefaults7", preset(7), ""},
        {"dodefaults8", preset(8), ""},
        {"dodefaults9", preset(9), ""},
        {"menu_dummy1", {}, ""},
        {"menu_tell", helpEntry, "Ctrl+H"},
        {"menu_dummy2", {}, ""},
        {"exitonly", exitEntry, "Ctrl+Q"},
        {"menu_dummy3", {}, ""},
        {"menu_about", aboutEntry, "Ctrl+A"},
    };
    Window rig{Window::later};
    Main &window = rig.start();
    QCOMPARE(window.menuTop()->title(), menuTitle);
    QCOMPARE(window.menuTop()->objectName(), QStringLiteral("menu_top"));
    const QList<QAction *> actions = window.menuTop()->actions();
    QCOMPARE(actions.size(), qsizetype(std::size(expected)));
    for (qsizetype k = 0; k < actions.size(); ++k) {
        const Entry &entry = expected[k];
        QCOMPARE(actions[k]->objectName(), QLatin1String(entry.name));
        QCOMPARE(actions[k]->isSeparator(), entry.caption.isEmpty());
        QCOMPARE(actions[k]->text(), entry.caption);
        QCOMPARE(actions[k]->shortcut(), QKeySequence(QLatin1String(entry.shortcut)));
    }
    QCOMPARE(window.presetAction(9), actions[12]);
}

void TestMainWindow::smallScreenBoundary()
{
    QCOMPARE(SmallScreenFlag(13499), qint16(1));
    QCOMPARE(SmallScreenFlag(13500), qint16(0));
}

void TestMainWindow::smallScreenFromTheScreen_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("smallScreen");
    QTest::newRow("899 px at 96 dpi: 13485 twips") << 899 << 96.0 << 1;
    QTest::newRow("900 px at 96 dpi: 13500 twips") << 900 << 96.0 << 0;
    QTest::newRow("1124 px at 120 dpi: 13488 twips") << 1124 << 120.0 << 1;
    QTest::newRow("1125 px at 120 dpi: 13500 twips") << 1125 << 120.0 << 0;
}

void TestMainWindow::smallScreenFromTheScreen()
{
    QFETCH(int, screenWidth);
    QFETCH(double, dpi);
    QFETCH(int, smallScreen);
    Window rig{Window::later};
    const Main &window = rig.start(rig.environment({screenWidth, 1024}, dpi));
    QCOMPARE(window.about()->smallScreen(), smallScreen == 1);
}

void TestMainWindow::layoutFollowsFontSize_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QRect>("pic1");
    QTest::addColumn<QRect>("xs"); // the thickness is the style's: compared apart
    QTest::addColumn<QRect>("ys");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("toolTip");

    QCOMPARE(UseLargeFontLayout(250), false);
    QCOMPARE(UseLargeFontLayout(251), true);

    // 3315 twips are 221 pixels at 96 dpi and 276 at 120.
    QTest::newRow("96 dpi: small fonts") << 96.0 << QRect(12, 32, 221, 337) << QRect(28, 16, 193, 0)
                                         << QRect(232, 52, 0, 189) << 10 << QString();
    QTest::newRow("120 dpi: large fonts")
        << 120.0 << QRect(46, 67, 225, 342) << QRect(59, 46, 200, 0) << QRect(267, 79, 0, 200) << 8
        << "There's alot of space when you use large fonts!";
}

void TestMainWindow::layoutFollowsFontSize()
{
    QFETCH(double, dpi);
    QFETCH(QRect, pic1);
    QFETCH(QRect, xs);
    QFETCH(QRect, ys);
    QFETCH(int, points);
    QFETCH(QString, toolTip);
    Window rig{Window::later};
    const Main &window = rig.start(rig.environment({1600, 1200}, dpi));
    const PreviewPanel *preview = window.preview();

    QCOMPARE(preview->pic1()->geometry(), pic1);
    const QRect xsAt = preview->xs()->geometry();
    QCOMPARE(QRect(xsAt.x(), xsAt.y(), xsAt.width(), 0), xs);
    QVERIFY(xsAt.height() > 0);
    const QRect ysAt = preview->ys()->geometry();
    QCOMPARE(QRect(ysAt.x(), ysAt.y(), 0, ysAt.height()), ys);
    QVERIFY(ysAt.width() > 0);
    QCOMPARE(preview->pic1()->font().pointSize(), points);
    QCOMPARE(preview->toolTip(), toolTip);
}

void TestMainWindow::presetWithoutFile()
{
    Window rig{Window::later};
    Main &window = rig.start();
    QVERIFY(rig.exposed());
    const int before = window.refreshCount();

    window.presetAction(6)->trigger(); // "Renewal set #1"

    PatchSettings expected;
    ApplyPreset(expected, 6);
    ComputeAlkBars(expected);
    ComputeNicBars(expected);
    QCOMPARE(window.patchSettings(), expected); // the position stays at 0, 0
    QVERIFY(window.refreshCount() > before);
    const BatteryGroup *alk = window.alkGroup();
    QCOMPARE(alk->maxBar()->value(), 290);
    QCOMPARE(alk->minBar()->value(), 240);
    QCOMPARE(alk->levelBar(0)->value(), 250);
    QCOMPARE(alk->levelBar(2)->value(), 230);
    QCOMPARE(window.nicGroup()->levelBar(1)->value(), 230);
    QVERIFY(alk->hideBox()->isChecked());
    QCOMPARE(window.preview()->xs()->value(), 0);

    QVERIFY(!window.patchAction()->isEnabled());
    QCOMPARE(rig.dialogs.messages.size(), 1);
    QCOMPARE(rig.dialogs.ends, 0);
}

void TestMainWindow::refreshGoesIdleOnceShown()
{
    Window rig{Window::later};
    QVERIFY(rig.put(prc::MakeVersion3Hack().bytes));
    Main &window = rig.start();
    QVERIFY(rig.exposed());
    const std::optional<int> settled = SettledRefreshes(window);
    QVERIFY2(settled, "the window goes on refreshing");
    QVERIFY2(*settled >= 1 && *settled <= 3, qPrintable(QString::number(*settled)));

    // Controls that redraw themselves, or that the user moves, do not repaint the window.
    window.preview()->pic1()->update();
    window.alkGroup()->levelLabel(0)->update();
    window.nicGroup()->maxBar()->repaint();
    window.alkGroup()->hideBox()->repaint();
    window.preview()->xs()->setValue(24);
    window.alkGroup()->levelBar(0)->setValue(200);
    QCOMPARE(SettledRefreshes(window).value_or(-1), *settled);
    QCOMPARE(window.patchSettings().symX, 24);
    QCOMPARE(window.patchSettings().alkLevel[0], 200);
}

void TestMainWindow::repaintOfTheWindowRefreshes()
{
    Window rig{Window::later};
    QVERIFY(rig.put(prc::MakeVersion3Hack().bytes));
    Main &window = rig.start();
    QVERIFY(rig.exposed());
    const std::optional<int> settled = SettledRefreshes(window);
    QVERIFY(settled);
    window.alkGroup()->levelBar(1)->setValue(170); // the user's value survives a repaint

    window.update();
    QTRY_VERIFY(window.refreshCount() > *settled);
    const std::optional<int> afterRepaint = SettledRefreshes(window);
    QVERIFY(afterRepaint && *afterRepaint <= *settled + 3);
    QCOMPARE(window.alkGroup()->levelBar(1)->value(), 170);
    QCOMPARE(window.patchSettings().alkLevel[1], 170);

    // Hiding the help box uncovers the window, which then repaints and refreshes. (The
    // box is built when the help first opens.)
    window.helpAction()->trigger();
    window.inner()->findChild<QPushButton *>("hbut")->click();
    QVERIFY(SettledRefreshes(window));
    auto *hlp = window.inner()->findChild<QPlainTextEdit *>("hlp");
    hlp->show();
    const std::optional<int> covered = SettledRefreshes(window);
    QVERIFY(covered);
    hlp->hide();
    QTRY_VERIFY(window.refreshCount() > *covered);
    const std::optional<int> uncovered = SettledRefreshes(window);
    QVERIFY(uncovered && *uncovered <= *covered + 3);
}

void TestMainWindow::patchWritesTheFile_data()
{
    QTest::addColumn<bool>("version3");
    QTest::newRow("3.x") << true;
    QTest::newRow("1.x") << false;
}

void TestMainWindow::patchWritesTheFile()
{
    QFETCH(bool, version3);
    prc::HackValues before;
    before.hideFlags = 0xFD; // Alkaline hide set, NiCad clear, and bits nobody reads
    Window rig{Window::later};
    QVERIFY(rig.put(MakeHackOfVersion(version3, before).bytes));
    Main &window = rig.start();
    QVERIFY(rig.exposed());

    // The user moves the symbol to (16, 18), lowers Alkaline level 1 to 2.00 V, ticks
    // the NiCad hide box and raises the Alkaline maximum to 3.00 V.
    window.preview()->xs()->setValue(16);
    window.preview()->ys()->setValue(18);
    window.alkGroup()->levelBar(0)->setValue(200);
    window.nicGroup()->hideBox()->setChecked(true);
    window.alkGroup()->maxBar()->setValue(300);
    window.patchAction()->trigger();

    prc::HackValues after = before;
    after.screenOffset = 18 * 20 + 16 / 8;
    after.alkBars = {300, 287, 274, 261, 249, 236, 223, 210};
    after.alkLevels = {200, 190, 180};
    // A 1.x file keeps its hide-flags byte; a 3.x file gets the byte replaced whole.
    after.hideFlags = version3 ? 0x03 : 0xFD;
    QCOMPARE(ReadAll(rig.path()), MakeHackOfVersion(version3, after).bytes);

    QCOMPARE(rig.titles(), (version3 ? QStringList{ReadyTitle()} : QStringList{Version1Title(), ReadyTitle()}));
    QCOMPARE(rig.dialogs.messages.last().text, ReadyText(version3, "CWDN.PRC"));
    QCOMPARE(rig.dialogs.ends, 1);
}

// Nothing to patch: the patch writes nothing (the controller's tests hold the file) and
// the program ends.
void TestMainWindow::patchWithoutPatchableFileEnds()
{
    Window rig{Window::later};
    Main &window = rig.start();
    QVERIFY(rig.exposed());
    QVERIFY(!window.patchAction()->isEnabled());

    window.PatchAndExit();

    QCOMPARE(rig.dialogs.ends, 1);
    QCOMPARE(rig.titles(), QStringList{notFoundTitle});
    QVERIFY(QDir(rig.dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A refused patch says why and leaves the window open on the user's settings (the
// controller's tests hold the file and the retry).
void TestMainWindow::refusedPatchKeepsTheWindow()
{
    Window rig{Window::later};
    const QByteArray original = prc::MakeVersion3Hack().bytes;
    QVERIFY(rig.put(original));
    QVERIFY(QFile::setPermissions(rig.path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    Main &window = rig.start();
    QVERIFY(rig.exposed());
    window.alkGroup()->levelBar(0)->setValue(200);
    window.patchAction()->trigger();

    QCOMPARE(rig.titles(), QStringList{NotDoneTitle()});
    QCOMPARE(rig.dialogs.ends, 0);
    QVERIFY(window.isVisible());
    QCOMPARE(ReadAll(rig.path()), original);
    QCOMPARE(window.alkGroup()->levelBar(0)->value(), 200);
    QCOMPARE(window.patchSettings().alkLevel[0], 200);
}

// The question after another program changed the file, through the window: patched as
// it is now, the program ends; left, the window stays (the controller's tests hold the
// other ways and the bytes of each).
void TestMainWindow::changedFileCanBePatchedAsItIsNow_data()
{
    QTest::addColumn<bool>("agree"); // "Patch the file as it is now"?
    QTest::newRow("leave it") << false;
    QTest::newRow("patch as it is now") << true;
}

void TestMainWindow::changedFileCanBePatchedAsItIsNow()
{
    QFETCH(bool, agree);
    Window rig{Window::later};
    QVERIFY(rig.put(prc::MakeVersion3Hack().bytes));
    Main &window = rig.start();
    QVERIFY(rig.exposed());
    window.alkGroup()->levelBar(0)->setValue(200);

    prc::HackValues other;
    other.alkLevels = {230, 200, 190};
    const QByteArray theirBytes = prc::MakeVersion3Hack(other).bytes;
    QVERIFY(rig.put(theirBytes));
    rig.dialogs.answers = {agree};
    window.patchAction()->trigger();

    QCOMPARE(rig.dialogs.questions, QStringList{patchAsItIsNow + "|" + leaveIt});
    QCOMPARE(rig.titles(), (agree ? QStringList{NotDoneTitle(), ReadyTitle()} : QStringList{NotDoneTitle()}));
    prc::HackValues mine;
    mine.alkLevels = {200, 190, 180};
    QCOMPARE(ReadAll(rig.path()), agree ? prc::MakeVersion3Hack(mine).bytes : theirBytes);
    QCOMPARE(rig.dialogs.ends, agree ? 1 : 0);
    if (!agree)
        QVERIFY(window.isVisible());
}

void TestMainWindow::exitWithoutPatchLeavesTheFile()
{
    Window rig{Window::later};
    const QByteArray original = prc::MakeVersion3Hack().bytes;
    QVERIFY(rig.put(original));
    QVERIFY(SetOld(rig.path()));
    Main &window = rig.start();
    QVERIFY(rig.exposed());
    window.alkGroup()->levelBar(0)->setValue(220);

    window.exitAction()->trigger();
    QCOMPARE(rig.dialogs.ends, 1);
    window.close(); // the close box
    QCOMPARE(rig.dialogs.ends, 2);

    QVERIFY(rig.dialogs.messages.isEmpty());
    QCOMPARE(ReadAll(rig.path()), original);
    QCOMPARE(Modified(rig.path()), longAgo);
}

void TestMainWindow::helpAndAboutFromTheMenu()
{
    Window rig{Window::later};
    Main &window = rig.start();
    QVERIFY(rig.exposed());
    window.helpAction()->trigger();
    auto *hlp = window.inner()->findChild<QPlainTextEdit *>("hlp");
    auto *hbut = window.inner()->findChild<QPushButton *>("hbut");
    QVERIFY(hlp && hbut);
    QVERIFY(hlp->isVisible());
    QCOMPARE(hlp->geometry(), window.inner()->rect());
    QVERIFY(!window.menuTop()->menuAction()->isEnabled());
    hbut->click();
    QVERIFY(!hlp->isVisible());
    QVERIFY(window.menuTop()->menuAction()->isEnabled());

    window.aboutAction()->trigger();
    QVERIFY(window.about()->isVisible());
    QVERIFY(!window.menuTop()->menuAction()->isEnabled());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
