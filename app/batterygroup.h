#pragma once

#include "patchsettings.h"
#include "twips.h"

#include <QGroupBox>

#include <array>

class QCheckBox;
class QLabel;
class QScrollBar;

enum class Battery { Alkaline, NiCad };

// Alk_Frame or NiCad_Frame: one battery type's calibration bars with their column of
// bar labels, the three warning levels with their labels, and the two check boxes.
// Each control stores its value into the shared PatchSettings in its change handler.
// The window places the frame and styles its caption; this class fills it.
class BatteryGroup : public QGroupBox {
    Q_OBJECT
public:
    BatteryGroup(Battery battery, PatchSettings &settings, const Twips &twips, QWidget *parent);

    // The window's refresh sets the controls from the settings one by one, in its order.
    void pushMin();              // vasmin := alkMin
    void pushMax();              // vasmax := alkMax
    void pushLevel(int index);   // alkws(index) := alkLevel(index + 1)
    void pushOnce();             // aonce := alkOnce
    void pushHide();             // ablank := alkHide
    void computeBars();          // ComputeAlkBars and the alktxt texts
    void colourBarLabels();      // white on blue, set again at start-up

    // The warning levels as the scroll bars show them, for the patch.
    [[nodiscard]] std::array<qint16, 3> levelValues() const;

    // The controls, for the window's tests and layout (objectNames as in the design).
    [[nodiscard]] QScrollBar *maxBar() const { return calMax; }
    [[nodiscard]] QScrollBar *minBar() const { return calMin; }
    [[nodiscard]] QScrollBar *levelBar(int index) const { return levelBars[index]; }
    [[nodiscard]] QLabel *levelLabel(int index) const { return levelLabels[index]; }
    [[nodiscard]] QLabel *barLabel(int k) const { return barLabels[k]; }
    [[nodiscard]] QCheckBox *hideBox() const { return hide; }
    [[nodiscard]] QCheckBox *onceBox() const { return once; }

private:
    Battery battery;
    PatchSettings &settings;
    Twips twips;

    QScrollBar *calMax = nullptr;
    QScrollBar *calMin = nullptr;
    std::array<QScrollBar *, 3> levelBars{};
    std::array<QLabel *, 3> levelLabels{};
    std::array<QLabel *, 8> barLabels{};
    QCheckBox *hide = nullptr;
    QCheckBox *once = nullptr;
};
