// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window for a user of the keyboard or of a screen reader, and its tooltips: the
// Tab order, the focus shown, the keys on the bars, Escape, the tooltip shown over each
// control, and the names and values that Qt's accessibility hands a screen reader.
#include "aboutbox.h"
#include "batterygroup.h"
#include "guitest.h"
#include "previewpanel.h"
#include "windowwords.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolTip>

#include <limits>

namespace {

// A fixture with every value known: the symbol at 136, 2 (y * 20 + x / 8 = 57).
prc::HackValues knownValues()
{
    prc::HackValues values;
    values.screenOffset = 57;
    return values;
}

// The tooltip that Qt shows when the mouse rests at `at` on `widget`. Qt passes the
// request up to the parents until one shows a tip; a tip left from before is told apart
// by a text no control has.
QString shownTip(QWidget *widget, QPoint at)
{
    const QString before = QStringLiteral("(no new tooltip)");
    QToolTip::showText(widget->mapToGlobal(at), before);
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    const QString shown = QToolTip::text();
    QToolTip::hideText();
    return shown == before ? QString() : shown;
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

QImage look(QWidget *widget)
{
    return widget->grab().toImage();
}

QScrollBar *bar(Main &main, const QString &name)
{
    return main.findChild<QScrollBar *>(name);
}

} // namespace

class AccessTest : public QObject {
    Q_OBJECT
private slots:
    void toolTips_data();
    void toolTips();
    void tabGoesInReadingOrderAndShowsTheFocus();
    void keysMoveTheFocusedBarAsTheMouseDoes_data();
    void keysMoveTheFocusedBarAsTheMouseDoes();
    void escapeClosesHelpAndAbout();
    void tabStaysInTheHelpWhileItIsShown();
    void accessibleNamesAndValues_data();
    void accessibleNamesAndValues();
    void accessibleValuesReadAsTheLabels();
    void settingTheAccessibleValueMovesTheBar();
};

void AccessTest::toolTips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("dpi"); // 120 dpi is the large-font layout, where Frame2 has a tip
    QTest::addColumn<QString>("tip");
    // Over a frame's own area, clear of its controls.
    QTest::newRow("alkwf0") << "alkwf0" << 96.0 << LevelFrameTip(Battery::Alkaline, 0);
    QTest::newRow("nicwf2") << "nicwf2" << 96.0 << LevelFrameTip(Battery::NiCad, 2);
    QTest::newRow("Frame2 large fonts") << "Frame2" << 120.0 << largeFontsTip;
    QTest::newRow("Frame2 small fonts") << "Frame2" << 96.0 << "";
    // The controls with tips of their own.
    QTest::newRow("alkwl0") << "alkwl0" << 96.0 << LevelLabelTip(Battery::Alkaline, 0);
    QTest::newRow("nicwl1") << "nicwl1" << 96.0 << LevelLabelTip(Battery::NiCad, 1);
    QTest::newRow("alkwf1") << "alkwf1" << 96.0 << LevelFrameTip(Battery::Alkaline, 1);
    QTest::newRow("alkwl2") << "alkwl2" << 96.0 << LevelLabelTip(Battery::Alkaline, 2);
    // Bar label k from the top shows bar 7 - k.
    QTest::newRow("alktxt0") << "alktxt0" << 96.0 << BarLabelTip(Battery::Alkaline, 7);
    QTest::newRow("alktxt6") << "alktxt6" << 96.0 << BarLabelTip(Battery::Alkaline, 1);
    QTest::newRow("alktxt7") << "alktxt7" << 96.0 << BarLabelTip(Battery::Alkaline, 0);
    QTest::newRow("nictxt0") << "nictxt0" << 96.0 << BarLabelTip(Battery::NiCad, 7);
    QTest::newRow("nictxt1") << "nictxt1" << 96.0 << BarLabelTip(Battery::NiCad, 6);
    QTest::newRow("nictxt5") << "nictxt5" << 96.0 << BarLabelTip(Battery::NiCad, 2);
    QTest::newRow("pic1") << "pic1" << 96.0 << previewTip;
    // The design gives these none, also where their frame has one.
    for (const char *name : {"alkws0", "alkws1", "alkws2", "nicws0", "nicws2"})
        QTest::newRow(name) << name << 96.0 << "";
    for (const char *name :
         {"vasmax", "vasmin", "vcsmax", "vcsmin", "ablank", "aonce", "nblank", "nonce", "Alk_callab", "Label1"})
        QTest::newRow(name) << name << 96.0 << "";
    QTest::newRow("xs large fonts") << "xs" << 120.0 << "";
    QTest::newRow("ys large fonts") << "ys" << 120.0 << "";
}

void AccessTest::toolTips()
{
    QFETCH(QString, name);
    QFETCH(double, dpi);
    QFETCH(QString, tip);
    Window window(knownValues(), dpi);
    QVERIFY(window.shown());
    auto *widget = window.main->findChild<QWidget *>(name);
    QVERIFY(widget);
    const bool frame = name.contains("wf") || name == "Frame2";
    const QPoint at = frame ? QPoint(4, widget->height() - 5) : widget->rect().center();
    QVERIFY(!frame || widget->childAt(at) == nullptr);
    QCOMPARE(shownTip(widget, at), tip);
}

// One table: the controls in the order Tab reaches them, from the first and round again.
void AccessTest::tabGoesInReadingOrderAndShowsTheFocus()
{
    const QStringList order{"xs",     "ys",     "vasmax", "vasmin", "ablank", "aonce",  "alkws0", "alkws1", "alkws2",
                            "vcsmax", "vcsmin", "nblank", "nonce",  "nicws0", "nicws1", "nicws2", "xs"};
    Window window(knownValues());
    QVERIFY(window.shown());
    window.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.main.get()));
    QVERIFY(focused());
    QCOMPARE(focused()->objectName(), order.first());

    QStringList reached{order.first()};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget *left = focused();
        const QImage withFocus = look(left);
        QTest::keyClick(left, Qt::Key_Tab);
        QVERIFY2(look(left) != withFocus, qPrintable(left->objectName() + " does not show its focus"));
        reached << focused()->objectName();
    }
    QCOMPARE(reached, order);
}

void AccessTest::keysMoveTheFocusedBarAsTheMouseDoes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("click"); // where the mouse does the same
    const std::pair<Qt::Key, const char *> vertical[]{{Qt::Key_Up, "top arrow"},
                                                      {Qt::Key_Down, "bottom arrow"},
                                                      {Qt::Key_PageUp, "above the thumb"},
                                                      {Qt::Key_PageDown, "below the thumb"}};
    for (const char *name : {"vasmax", "vcsmin", "alkws1", "nicws2", "ys"})
        for (const auto &[key, click] : vertical)
            QTest::addRow("%s %s", name, click) << name << int(key) << click;
    const std::pair<Qt::Key, const char *> horizontal[]{{Qt::Key_Left, "top arrow"},
                                                        {Qt::Key_Right, "bottom arrow"},
                                                        {Qt::Key_PageUp, "above the thumb"},
                                                        {Qt::Key_PageDown, "below the thumb"}};
    for (const auto &[key, click] : horizontal)
        QTest::addRow("xs %s", click) << "xs" << int(key) << click;
}

// "top" is the left end of a horizontal bar.
void AccessTest::keysMoveTheFocusedBarAsTheMouseDoes()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(QString, click);
    Window window(knownValues());
    QVERIFY(window.shown());
    window.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.main.get()));
    QScrollBar *scrollBar = bar(*window.main, name);
    QVERIFY(scrollBar);
    // In the middle, on a step, so that no move reaches an end or a neighbour's limit.
    const int start = scrollBar->minimum() + (scrollBar->maximum() - scrollBar->minimum()) / 2 / 40 * 40;

    scrollBar->setValue(start);
    scrollBar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(focused(), Qt::Key(key));
    const int byKey = scrollBar->value();

    scrollBar->setValue(start);
    const bool vertical = scrollBar->orientation() == Qt::Vertical;
    const QRect first = partOf(scrollBar, QStyle::SC_ScrollBarSubLine);
    const QRect second = partOf(scrollBar, QStyle::SC_ScrollBarAddLine);
    const QRect thumb = partOf(scrollBar, QStyle::SC_ScrollBarSlider);
    const QPoint middle = scrollBar->rect().center();
    QPoint at;
    if (click == "top arrow")
        at = first.center();
    else if (click == "bottom arrow")
        at = second.center();
    else if (click == "above the thumb")
        at = vertical ? QPoint(middle.x(), (first.bottom() + thumb.top()) / 2)
                      : QPoint((first.right() + thumb.left()) / 2, middle.y());
    else
        at = vertical ? QPoint(middle.x(), (thumb.bottom() + second.top()) / 2)
                      : QPoint((thumb.right() + second.left()) / 2, middle.y());
    QTest::mouseClick(scrollBar, Qt::LeftButton, {}, at);
    const int byMouse = scrollBar->value();

    QVERIFY(byKey != start);
    QCOMPARE(byKey, byMouse);
}

void AccessTest::escapeClosesHelpAndAbout()
{
    Window window(knownValues());
    QVERIFY(window.shown());
    window.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.main.get()));
    QWidget *before = focused();
    QVERIFY(before);

    window.main->helpAction()->trigger();
    auto *hlp = window.main->findChild<QPlainTextEdit *>("hlp");
    QVERIFY(hlp && hlp->isVisible());
    QCOMPARE(focused(), hlp); // the keys read the page, not a control beneath it
    window.main->aboutAction()->trigger();
    QVERIFY(window.main->about()->isVisible());
    QCOMPARE(focused(), window.main->about()); // so that a screen reader reads it

    // The About picture lies on top and goes first, then the help; each gives the focus
    // straight back to where it was, passing no other control, also from page 2, where
    // PREVIOUS would be next in line.
    QStringList passed;
    connect(qApp, &QApplication::focusChanged, this,
            [&passed](QWidget *, QWidget *now) { passed << (now ? now->objectName() : QString()); });
    QTest::keyClick(focused(), Qt::Key_Escape);
    QVERIFY(!window.main->about()->isVisible());
    QVERIFY(hlp->isVisible());
    QCOMPARE(passed, QStringList{"hlp"});
    window.main->findChild<QPushButton *>("nbut")->click();
    QVERIFY(window.main->findChild<QPushButton *>("bbut")->isVisible());
    passed.clear();
    QTest::keyClick(focused(), Qt::Key_Escape);
    QVERIFY(!hlp->isVisible());
    QVERIFY(window.main->menuTop()->menuAction()->isEnabled());
    QCOMPARE(focused(), before);
    QCOMPARE(passed, QStringList{before->objectName()});
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// The help covers the whole window: Tab goes round its own box and buttons only, as the
// mouse reaches nothing else, and the controls take Tab again once it is closed.
void AccessTest::tabStaysInTheHelpWhileItIsShown()
{
    Window window(knownValues());
    QVERIFY(window.shown());
    window.main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.main.get()));
    window.main->helpAction()->trigger();
    QCOMPARE(focused()->objectName(), QString("hlp"));

    // Page 1 shows OK and NEXT.
    QStringList reached;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        reached << focused()->objectName();
    }
    reached.sort();
    reached.removeDuplicates();
    QCOMPARE(reached, (QStringList{"hbut", "hlp", "nbut"}));

    QTest::keyClick(focused(), Qt::Key_Escape);
    QCOMPARE(focused()->objectName(), QString("xs"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused()->objectName(), QString("ys"));
}

void AccessTest::accessibleNamesAndValues_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("description");
    // A bar's number as the value interface hands it on, in the label's unit: the value,
    // the range and the arrow step.
    QTest::addColumn<QList<double>>("number");
    const int bar = QAccessible::ScrollBar;
    using Numbers = QList<double>;
    // The fixture's calibration: Alkaline 2.1 to 2.8 V, NiCad 2.1 to 2.45 V; levels 2.1,
    // 1.9 and 1.8 V; the symbol at 136, 2.
    QTest::newRow("vasmax") << "vasmax" << bar << CalibrationMaxName(Battery::Alkaline) << "2.8 V"
                            << calibrationMaxDescription << Numbers{2.8, 1.5, 3.5, 0.01};
    QTest::newRow("vasmin") << "vasmin" << bar << CalibrationMinName(Battery::Alkaline) << "2.1 V"
                            << calibrationMinDescription << Numbers{2.1, 1.4, 3.0, 0.01};
    QTest::newRow("vcsmax") << "vcsmax" << bar << CalibrationMaxName(Battery::NiCad) << "2.45 V"
                            << calibrationMaxDescription << Numbers{2.45, 1.5, 3.5, 0.01};
    QTest::newRow("alkws0") << "alkws0" << bar << LevelBarName(Battery::Alkaline, 0) << "2.1 V"
                            << LevelBarDescription(Battery::Alkaline, 0) << Numbers{2.1, 1.6, 2.5, 0.05};
    QTest::newRow("nicws1") << "nicws1" << bar << LevelBarName(Battery::NiCad, 1) << "1.9 V"
                            << LevelBarDescription(Battery::NiCad, 1) << Numbers{1.9, 1.55, 2.45, 0.05};
    QTest::newRow("xs") << "xs" << bar << positionXName << "X-Pos: 136" << positionXDescription
                        << Numbers{136, 0, 152, 8};
    QTest::newRow("ys") << "ys" << bar << positionYName << "Y-Pos: 2" << positionYDescription << Numbers{2, 0, 147, 1};
    QTest::newRow("ablank") << "ablank" << int(QAccessible::CheckBox) << CheckBoxName(Battery::Alkaline, hideCaption)
                            << "" << hideDescription << Numbers{};
    QTest::newRow("nonce") << "nonce" << int(QAccessible::CheckBox) << CheckBoxName(Battery::NiCad, onceCaption) << ""
                           << onceDescription << Numbers{};
    QTest::newRow("Label1") << "Label1" << int(QAccessible::StaticText) << CalibrationName(Battery::NiCad) << ""
                            << "" << Numbers{};
    QTest::newRow("alkwl0") << "alkwl0" << int(QAccessible::StaticText) << "2.1 V"
                            << "" << LevelLabelTip(Battery::Alkaline, 0) << Numbers{};
    QTest::newRow("alktxt0") << "alktxt0" << int(QAccessible::StaticText) << "2.8"
                             << "" << BarLabelTip(Battery::Alkaline, 7) << Numbers{};
    QTest::newRow("Alk_Frame") << "Alk_Frame" << int(QAccessible::Grouping) << "Alkaline"
                               << ""
                               << "" << Numbers{};
    // Not "Alkaline", as Qt names a frame inside another.
    QTest::newRow("alkwf0") << "alkwf0" << int(QAccessible::Grouping) << LevelFrameCaption(0) << ""
                            << LevelFrameTip(Battery::Alkaline, 0) << Numbers{};
    QTest::newRow("nicwf2") << "nicwf2" << int(QAccessible::Grouping) << LevelFrameCaption(2) << ""
                            << LevelFrameTip(Battery::NiCad, 2) << Numbers{};
    QTest::newRow("pic1") << "pic1" << int(QAccessible::Graphic) << previewName << ""
                          << PreviewDescription("X-Pos: 136", "Y-Pos: 2") << Numbers{};
    QTest::newRow("apic") << "apic" << int(QAccessible::Graphic) << aboutName << "" << AboutDescription("3.0")
                          << Numbers{};
}

void AccessTest::accessibleNamesAndValues()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, description);
    QFETCH(QList<double>, number);
    Window window(knownValues());
    QVERIFY(window.shown());
    window.main->aboutAction()->trigger(); // the About picture tells its version once shown
    auto *widget = window.main->findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(int(accessible->role()), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Value), value);
    QVERIFY2(accessible->text(QAccessible::Description).contains(description),
             qPrintable(accessible->text(QAccessible::Description)));
    QAccessibleValueInterface *numeric = accessible->valueInterface();
    QCOMPARE(numeric != nullptr, !number.isEmpty());
    if (numeric) {
        const QList<double> handed{numeric->currentValue().toDouble(), numeric->minimumValue().toDouble(),
                                   numeric->maximumValue().toDouble(), numeric->minimumStepSize().toDouble()};
        for (int k = 0; k < number.size(); ++k)
            QVERIFY2(qAbs(handed[k] - number[k]) < 1e-9, qPrintable(QString::number(handed[k])));
    }
}

// A screen reader that sets a value in the label's unit moves the bar to it, and its
// handler runs as for a click: the label follows. What lies outside the range, or is no
// number, goes to the nearest end or changes nothing.
void AccessTest::settingTheAccessibleValueMovesTheBar()
{
    Window window(knownValues());
    QVERIFY(window.shown());
    BatteryGroup *alkaline = window.main->alkGroup();
    const auto numeric = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->valueInterface();
    };

    numeric(alkaline->levelBar(0))->setCurrentValue(2.35);
    QCOMPARE(alkaline->levelBar(0)->value(), 235);
    QCOMPARE(alkaline->levelLabel(0)->text(), QString("2.35 V"));
    QCOMPARE(window.main->patchSettings().alkLevel[0], 235);

    numeric(alkaline->maxBar())->setCurrentValue(2.57);
    QCOMPARE(alkaline->maxBar()->value(), 257);
    numeric(alkaline->maxBar())->setCurrentValue(99.0);
    QCOMPARE(alkaline->maxBar()->value(), alkaline->maxBar()->maximum());
    numeric(alkaline->maxBar())->setCurrentValue(std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(alkaline->maxBar()->value(), alkaline->maxBar()->maximum());

    numeric(window.main->preview()->xs())->setCurrentValue(48);
    QCOMPARE(window.main->preview()->xs()->value(), 48);
}

// Moved, a bar reads its new value as the window's label for it shows it, also where the
// locale writes a decimal comma.
void AccessTest::accessibleValuesReadAsTheLabels()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Window window(knownValues());
    QVERIFY(window.shown());
    const auto valueOf = [](QWidget *widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Value);
    };
    for (BatteryGroup *group : {window.main->alkGroup(), window.main->nicGroup()}) {
        for (int i = 0; i < 3; ++i) {
            group->levelBar(i)->setValue(group->levelBar(i)->value() + 5);
            QCOMPARE(valueOf(group->levelBar(i)), group->levelLabel(i)->text());
        }
        group->maxBar()->setValue(289);
        QCOMPARE(valueOf(group->maxBar()), group->barLabel(0)->text() + " V");
        group->minBar()->setValue(143);
        QCOMPARE(valueOf(group->minBar()), group->barLabel(7)->text() + " V");
    }
    PreviewPanel *preview = window.main->preview();
    preview->xs()->setValue(48);
    preview->ys()->setValue(97);
    QCOMPARE(valueOf(preview->xs()), preview->lastTexts()[0].trimmed());
    QCOMPARE(valueOf(preview->ys()), preview->lastTexts()[1].trimmed());
    QCOMPARE(preview->lastTexts()[0].trimmed(), "X-Pos: 48");
    QLocale::setDefault(QLocale::c());
}

QTEST_MAIN(AccessTest)
#include "tst_access.moc"
