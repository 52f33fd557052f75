// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "patchsettings.h"
#include "twips.h"

#include <QGroupBox>

#include <array>

class QCheckBox;
class QLabel;
class QScrollBar;

// Alk_Frame or NiCad_Frame: one battery type's calibration bars with their column of
// bar labels, the three warning levels with their labels, and the two check boxes.
// Each control stores its value into the shared PatchSettings in its change handler.
// The window places the frame and styles its caption; this class fills it.
//
// A handler that finds a neighbouring value out of line sets that neighbour's scroll
// bar; Qt runs the neighbour's handler inside that setValue, so it has stored its
// value before the first handler goes on. Every consistency test reads PatchSettings.
class BatteryGroup : public QGroupBox {
    Q_OBJECT
public:
    BatteryGroup(Battery battery, PatchSettings &settings, const Twips &twips, QWidget *parent);

    // The window's refresh sets the controls from the settings one by one, in its order.
    // A control that already shows its value is left alone, so a repaint changes nothing.
    void pushMin();            // vasmin := alkMin
    void pushMax();            // vasmax := alkMax
    void pushLevel(int index); // alkws(index) := alkLevel(index + 1)
    void pushOnce();           // aonce := alkOnce
    void pushHide();           // ablank := alkHide
    void computeBars();        // ComputeAlkBars and the alktxt texts
    void colourBarLabels();    // white on blue, set again at start-up

    // The controls, for the window's tests and layout (objectNames as in the design).
    [[nodiscard]] QScrollBar *maxBar() const { return calMax; }
    [[nodiscard]] QScrollBar *minBar() const { return calMin; }
    [[nodiscard]] QScrollBar *levelBar(int index) const { return levelBars[index]; }
    [[nodiscard]] QLabel *levelLabel(int index) const { return levelLabels[index]; }
    [[nodiscard]] QLabel *barLabel(int k) const { return barLabels[k]; }
    [[nodiscard]] QCheckBox *hideBox() const { return hide; }
    [[nodiscard]] QCheckBox *onceBox() const { return once; }
    [[nodiscard]] QGroupBox *levelFrame(int index) const { return levelFrames[index]; }
    [[nodiscard]] QLabel *heading() const { return calHeading; }
    // The controls that take the focus, in reading order: calibration, check boxes, levels.
    [[nodiscard]] std::array<QWidget *, 7> focusOrder() const;

    // Which PatchSettings fields and which names and texts a battery type uses.
    struct Design;

private:
    void buildCalibration();
    void buildLevels();
    void buildCheckBoxes();
    void connectHandlers();

    // Change and Click handlers.
    void maxChanged();
    void minChanged();
    void levelChanged(int index);
    void hideClicked();
    void onceClicked();

    void showLevel(int index);

    [[nodiscard]] qint16 &maxValue() const;
    [[nodiscard]] qint16 &minValue() const;
    [[nodiscard]] std::array<qint16, 3> &levels() const;
    [[nodiscard]] qint16 &hideValue() const;
    [[nodiscard]] qint16 &onceValue() const;

    const Design &design;
    PatchSettings &settings;
    Twips twips;

    QLabel *calHeading = nullptr;
    QScrollBar *calMax = nullptr;
    QScrollBar *calMin = nullptr;
    std::array<QGroupBox *, 3> levelFrames{};
    std::array<QScrollBar *, 3> levelBars{};
    std::array<QLabel *, 3> levelLabels{};
    std::array<QLabel *, 8> barLabels{};
    QCheckBox *hide = nullptr;
    QCheckBox *once = nullptr;
};
