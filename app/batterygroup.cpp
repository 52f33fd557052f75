#include "batterygroup.h"

// In progress: the controls are built by the calibration and levels work.
BatteryGroup::BatteryGroup(Battery battery, PatchSettings &settings, const Twips &twips, QWidget *parent)
    : QGroupBox(parent), battery(battery), settings(settings), twips(twips)
{
}
void BatteryGroup::pushMin() {}
void BatteryGroup::pushMax() {}
void BatteryGroup::pushLevel(int) {}
void BatteryGroup::pushOnce() {}
void BatteryGroup::pushHide() {}
void BatteryGroup::computeBars() {}
void BatteryGroup::colourBarLabels() {}
std::array<qint16, 3> BatteryGroup::levelValues() const { return {}; }
