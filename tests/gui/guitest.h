// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "batterygroup.h"
#include "desktopdialogs.h"
#include "doubles.h"
#include "mainwindow.h"
#include "messages.h"
#include "prcbuilder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// The bars' values as the window's refresh pushes them: minimum before maximum, the levels
// alternating between the battery types.
inline void PushBarValues(BatteryGroup &alk, BatteryGroup &nic)
{
    alk.pushMin();
    alk.pushMax();
    nic.pushMin();
    nic.pushMax();
    for (int i = 0; i < 3; ++i) {
        alk.pushLevel(i);
        nic.pushLevel(i);
    }
}

// The message boxes' titles, to tell which box came; their words are held by tst_words.
inline QString NotFoundTitle()
{
    return NotFoundMessage().title;
}
inline QString Version1Title()
{
    return Version1Message().title;
}
inline QString OutOfRangeTitle()
{
    return OutOfRangeMessage({}).title;
}
inline QString ReadyTitle()
{
    return ReadyMessage(HackKind::Version3x, {}, {}).title;
}
inline QString NotDoneTitle()
{
    return NotPatchedMessage({}, {}).title;
}
inline QString UnpatchedTitle()
{
    return UnpatchedMessage({}, {}, {}, {}).title;
}

// The user of the window, as a test scripts it, noting the window's caption with each box.
class RecordingDialogs final : public ScriptedDialogs<WindowDialogs> {
public:
    void showOver(QWidget *window) override
    {
        captionNow = [shown = QPointer<QWidget>(window)] { return shown ? shown->windowTitle() : QString(); };
    }
};

// The whole window on a scratch folder of its own: started at once (on a version 3.x hack
// file when one is given), or `later`, once the test has put its files and chosen where.
struct Window {
    struct Later {};
    static constexpr Later later{};

    QTemporaryDir dir;
    RecordingDialogs dialogs;
    std::unique_ptr<Main> main;

    explicit Window(Later) {}
    explicit Window(const std::optional<prc::HackValues> &hack = std::nullopt, double dpi = 96)
    {
        if (hack && !put(prc::MakeVersion3Hack(*hack).bytes))
            qFatal("cannot write the fixture");
        start(environment({1280, 1024}, dpi));
    }

    [[nodiscard]] QString path(const QString &name = QStringLiteral("CWDN.PRC")) const { return dir.filePath(name); }
    // Writes a file into the scratch folder, making the folders of its name first.
    [[nodiscard]] bool put(const QByteArray &bytes, const QString &name = QStringLiteral("CWDN.PRC")) const
    {
        return QDir(dir.path()).mkpath(QFileInfo(name).path()) && prc::WriteFixture(path(name), bytes);
    }
    // The window's machine: a screen, and the scratch folder (or a folder in it) to look in.
    [[nodiscard]] Environment environment(QSize screen = {1280, 1024}, double dpi = 96,
                                          const QString &folder = {}) const
    {
        return {HackLocation::InFolder(folder.isEmpty() ? dir.path() : path(folder)), screen, dpi};
    }

    Main &start(const Environment &env)
    {
        main = std::make_unique<Main>(env, dialogs);
        return *main;
    }
    Main &start() { return start(environment()); }
    // On a folder of the scratch folder, made when it is not there yet.
    Main &start(const QString &folder)
    {
        if (!QDir(dir.path()).mkpath(folder))
            qFatal("cannot make the folder");
        return start(environment({1280, 1024}, 96, folder));
    }

    // Shown on the screen; its first paint may still be to come.
    [[nodiscard]] bool exposed()
    {
        main->show();
        return QTest::qWaitForWindowExposed(main.get());
    }
    // As the user meets it: shown, and the first paint has run the first refresh.
    [[nodiscard]] bool shown()
    {
        return exposed() && QTest::qWaitFor([this] { return main->refreshCount() > 0; });
    }

    // The titles of the message boxes shown so far, first to last.
    [[nodiscard]] QStringList titles() const
    {
        QStringList all;
        for (const auto &message : dialogs.messages)
            all << message.title;
        return all;
    }
};

// Counts the paint events of the widgets it filters.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The refresh count once nothing more makes the window repaint. A repaint that the window
// or a control asked for waits in the event queue, at low priority; a marker queued behind
// it at that priority arrives once it has run, and whatever it made the window ask for in
// turn is queued before the next marker. Settled when three markers in a row arrive with
// no refresh between them; nothing when refreshes still go on after 5 s, as they do in a
// window that repaints itself for ever.
inline std::optional<int> SettledRefreshes(const Main &window)
{
    class Marker : public QObject {
    public:
        int arrived = 0;
        bool event(QEvent *event) override
        {
            if (event->type() != QEvent::User)
                return QObject::event(event);
            ++arrived;
            return true;
        }
    };
    Marker marker;
    const QDeadlineTimer bound(5000);
    int last = window.refreshCount();
    for (int quiet = 0; quiet < 3;) {
        const int before = marker.arrived;
        QCoreApplication::postEvent(&marker, new QEvent(QEvent::User), Qt::LowEventPriority);
        if (!QTest::qWaitFor([&] { return marker.arrived > before; }, 1000) || bound.hasExpired())
            return std::nullopt;
        const int now = window.refreshCount();
        quiet = now == last ? quiet + 1 : 0;
        last = now;
    }
    return last;
}

// Where two pictures differ, `seenAs` and `expectedAs` saying how each was drawn: their
// sizes, or the first pixel that differs and how many do; nothing when none does.
inline QString firstDifference(const QImage &seen, const QImage &expected, const QString &seenAs,
                               const QString &expectedAs)
{
    if (seen.size() != expected.size())
        return QString("%1 x %2 %3, %4 x %5 %6")
            .arg(seen.width())
            .arg(seen.height())
            .arg(seenAs)
            .arg(expected.width())
            .arg(expected.height())
            .arg(expectedAs);
    int count = 0;
    QString first;
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            if (seen.pixel(x, y) != expected.pixel(x, y) && count++ == 0)
                first =
                    QString("pixel %1, %2 is %3 %4, %5 %6")
                        .arg(x)
                        .arg(y)
                        .arg(QColor(seen.pixel(x, y)).name(), seenAs, QColor(expected.pixel(x, y)).name(), expectedAs);
    return count == 0 ? QString() : QString("%1 (%2 pixels differ)").arg(first).arg(count);
}

// The colour most pixels of a picture have: a surface's own colour, whatever is drawn on it.
inline QRgb mostFrequent(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(best))
            best = it.key();
    return best;
}

// Where the style puts a part of the bar, in the bar's pixels.
inline QRect partOf(QScrollBar *bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}
