// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dialogs.h"
#include "mainwindow.h"
#include "prcbuilder.h"

#include <QHash>
#include <QImage>
#include <QList>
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

// Records what the window would show and whether it ended the program.
class RecordingDialogs final : public Dialogs {
public:
    struct Message {
        QString title;
        QString text;
        QString caption; // the window's caption while the box was up, to tell the order
    };
    QList<Message> messages;
    int ends = 0;
    QList<bool> answers;   // what ask() answers, first to last; once used up: no
    QStringList questions; // the buttons of each ask(), "yes|no"
    QList<int> choices;    // the button offer() answers, first to last; once used up: its OK
    QList<QStringList> offers; // the buttons of each offer()
    QList<NativePath> files;   // what the file dialog gives, first to last; once used up: cancelled
    QList<NativePath> folders; // where each file dialog started
    std::function<void()> whileAsking; // what happens on the disk while a question is up

    void inform(QWidget *parent, const QString &title, const QString &text) override
    {
        messages.append({title, text, parent ? parent->window()->windowTitle() : QString()});
    }
    bool ask(QWidget *parent, const QString &title, const QString &text, const QString &yes, const QString &no) override
    {
        inform(parent, title, text);
        questions << yes + "|" + no;
        if (whileAsking)
            whileAsking();
        return !answers.isEmpty() && answers.takeFirst();
    }
    int offer(QWidget *parent, const QString &title, const QString &text, const QStringList &buttons,
              int okIndex) override
    {
        inform(parent, title, text);
        offers << buttons;
        return choices.isEmpty() ? okIndex : choices.takeFirst();
    }
    NativePath chooseHackFile(QWidget *, const NativePath &folder) override
    {
        folders << folder;
        return files.isEmpty() ? NativePath() : files.takeFirst();
    }
    void endProgram() override { ++ends; }
};

// The whole window on a folder of its own, optionally holding a version 3.x hack file.
struct Window {
    QTemporaryDir dir;
    RecordingDialogs dialogs;
    std::unique_ptr<Main> main;

    explicit Window(const std::optional<prc::HackValues> &hack = std::nullopt, double dpi = 96)
    {
        if (hack && !prc::WriteFixture(dir.filePath("CWDN.PRC"), prc::MakeVersion3Hack(*hack).bytes))
            qFatal("cannot write the fixture");
        main = std::make_unique<Main>(
            Environment{HackLocation::InFolder(dir.path()), QSize(1280, 1024), dpi, RealWriteSteps()}, dialogs);
    }
    // The first paint runs the first refresh.
    [[nodiscard]] bool shown()
    {
        main->show();
        return QTest::qWaitForWindowExposed(main.get()) && main->refreshCount() > 0;
    }
};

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
