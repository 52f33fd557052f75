// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QScrollBar>

#include <functional>

// A scroll bar whose value a screen reader reads as the window's label for it shows the
// value ("2.1 V", "X-Pos: 136"), not as the bare number that the bar holds, and whose
// keys move its thumb as the mouse on its arrows and trough does.
//
// Qt's AT-SPI bridge hands a screen reader only the value's number, never its text, so
// the number too is the label's: the bar's value divided by `stepsPerUnit` (100 for a
// bar of hundredths of a volt, whose label shows volts; 1 for a position in pixels).
class ReadableBar : public QScrollBar {
    Q_OBJECT
public:
    using ValueText = std::function<QString(int value)>;
    ReadableBar(Qt::Orientation orientation, ValueText valueText, QWidget *parent, int stepsPerUnit = 1);

    [[nodiscard]] QString valueText() const { return text(value()); }
    // The value, its range and its arrow step in the label's unit.
    [[nodiscard]] double inUnit(int steps) const { return double(steps) / perUnit; }
    // A value in the label's unit to the nearest step the bar holds.
    [[nodiscard]] int fromUnit(double value) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ValueText text;
    int perUnit;
};

// Makes the window's own controls known to Qt's accessibility: the ReadableBars and the
// two pictures (the preview and the About picture), which show as graphics. Each of
// them calls it; it takes effect once for the program.
void InstallWindowAccessible();
