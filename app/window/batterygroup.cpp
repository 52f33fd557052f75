// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "batterygroup.h"

#include "accessibility.h"
#include "designfont.h"
#include "editrules.h"
#include "numbertext.h"
#include "windowstyle.h"
#include "windowwords.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>

// The names, texts and settings fields that tell the two battery frames apart.
struct BatteryGroup::Design {
    const char *frameName;
    const char *caption;
    const char *headingName;
    const char *maxName;
    const char *minName;
    const char *levelBarName;   // + index
    const char *levelLabelName; // + index
    const char *levelFrameName; // + index
    const char *barLabelName;   // + index
    const char *hideName;
    const char *onceName;
    int onceWidth; // twips; the two designs differ here

    Battery battery; // which fields of PatchSettings
    // Level bars before the first refresh: the two designs differ for levels 2 and 3.
    std::array<int, 3> levelStart;
};

namespace {

// clang-format off
const BatteryGroup::Design alkalineDesign{
    .frameName = "Alk_Frame", .caption = BatteryCaption(Battery::Alkaline), .headingName = "Alk_callab",
    .maxName = "vasmax", .minName = "vasmin",
    .levelBarName = "alkws", .levelLabelName = "alkwl", .levelFrameName = "alkwf", .barLabelName = "alktxt",
    .hideName = "ablank", .onceName = "aonce", .onceWidth = 2835,
    .battery = Battery::Alkaline, .levelStart = {160, 155, 150}};

const BatteryGroup::Design nicadDesign{
    .frameName = "NiCad_Frame", .caption = BatteryCaption(Battery::NiCad), .headingName = "Label1",
    .maxName = "vcsmax", .minName = "vcsmin",
    .levelBarName = "nicws", .levelLabelName = "nicwl", .levelFrameName = "nicwf", .barLabelName = "nictxt",
    .hideName = "nblank", .onceName = "nonce", .onceWidth = 2895,
    .battery = Battery::NiCad, .levelStart = {160, 160, 160}};
// clang-format on

const QColor labelBlue(64, 128, 255);
const QColor labelWhite(255, 255, 255);
const QColor panelGrey(192, 192, 192);
const QColor captionBlue(0, 0, 192);

// The design's captions were measured in its own face; a wider face standing in for it
// is made just small enough that the caption shows whole in its place.
void FitCaption(QCheckBox *box)
{
    QFont font = box->font();
    // Every attribute its own, so that the frame's bold caption font does not reach it.
    font.setResolveMask(QFont::AllPropertiesResolved);
    while (box->sizeHint().width() > box->width() && font.pointSizeF() > 6.0) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
        box->setFont(font);
    }
}

// A vertical bar with `high` at its top. The value changes on arrow and trough clicks
// and when a dragged thumb is released, not while it moves, and from the keys when the
// bar has the focus. A screen reader reads the value as `valueText` gives it.
QScrollBar *makeVoltageBar(QWidget *parent, const QString &name, int low, int high, int smallStep, int largeStep,
                           int start, ReadableBar::ValueText valueText)
{
    // Hundredths of a volt, which the labels show in volts.
    auto *bar = new ReadableBar(Qt::Vertical, std::move(valueText), parent, 100);
    bar->setObjectName(name);
    bar->setRange(low, high);
    bar->setInvertedAppearance(true);
    // QScrollBar inverts its keys and wheel by default; with the top showing the highest
    // value, Up and a wheel turned up must raise it, as the top arrow does.
    bar->setInvertedControls(false);
    bar->setSingleStep(smallStep);
    bar->setPageStep(largeStep);
    bar->setTracking(false);
    bar->setValue(start);
    bar->setFocusPolicy(Qt::StrongFocus);
    ShowOwnToolTipOnly(bar);
    return bar;
}

QString levelText(int value)
{
    return LevelLabelText(qint16(value));
}

void colourValueLabel(QLabel *label)
{
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, labelBlue);
    colours.setColor(QPalette::WindowText, labelWhite);
    label->setPalette(colours);
}

// White bold text on blue in a sunken single border: the level and bar labels, in `font`
// (the design's face, 7.8 points bold).
QLabel *makeValueLabel(QWidget *parent, const QString &name, const QString &tip, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    label->setAutoFillBackground(true);
    colourValueLabel(label);
    label->setToolTip(tip);
    return label;
}

// Grey background and dark blue text: the check boxes and the level frames. A check box
// fills its background with the Button colour, a frame with the Window colour.
void paintPanel(QWidget *widget)
{
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, panelGrey);
    colours.setColor(widget->backgroundRole(), panelGrey);
    colours.setColor(QPalette::WindowText, captionBlue);
    widget->setPalette(colours);
}

QString indexed(const char *name, int index)
{
    return QLatin1String(name) + QString::number(index);
}

void setTextIfChanged(QLabel *label, const QString &text)
{
    // Every repaint refreshes the labels; an unchanged text must not schedule another.
    if (label->text() != text)
        label->setText(text);
}

} // namespace

BatteryGroup::BatteryGroup(Battery battery, PatchSettings &settings, const Twips &twips, QWidget *parent)
    : QGroupBox(parent), design(battery == Battery::Alkaline ? alkalineDesign : nicadDesign), settings(settings),
      twips(twips)
{
    setObjectName(QLatin1String(design.frameName));
    setTitle(QLatin1String(design.caption));
    buildCalibration();
    buildLevels();
    buildCheckBoxes();
    // Only now: the controls' start values must not reach the settings before the
    // first refresh has put the settings into the controls.
    connectHandlers();
    WindowStyle::Apply(this);
    // Measured with the style that draws them, whatever the desktop's is.
    FitCaption(hide);
    FitCaption(once);
}

void BatteryGroup::buildCalibration()
{
    calHeading = new QLabel(calibrationHeading, this);
    calHeading->setObjectName(QLatin1String(design.headingName));
    calHeading->setGeometry(twips.rect(180, 240, 915, 375));
    // Two lines high: the caption breaks after "Symbol", as a label of the design does.
    calHeading->setWordWrap(true);
    calHeading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    calHeading->setAutoFillBackground(true);
    QPalette colours = calHeading->palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Base));
    colours.setColor(QPalette::WindowText, captionBlue);
    calHeading->setPalette(colours);

    ShowOwnToolTipOnly(calHeading);
    calHeading->setAccessibleName(CalibrationName(design.battery));

    calMax = makeVoltageBar(this, QLatin1String(design.maxName), calibMaxRange.low, calibMaxRange.high, 1, 10, 200,
                            CalibrationValueText);
    calMax->setGeometry(twips.rect(840, 660, 195, 975));
    calMax->setAccessibleName(CalibrationMaxName(design.battery));
    calMax->setAccessibleDescription(calibrationMaxDescription);
    calMin = makeVoltageBar(this, QLatin1String(design.minName), calibMinRange.low, calibMinRange.high, 1, 10, 150,
                            CalibrationValueText);
    calMin->setGeometry(twips.rect(840, 1620, 195, 975));
    calMin->setAccessibleName(CalibrationMinName(design.battery));
    calMin->setAccessibleDescription(calibrationMinDescription);

    const QFont valueFont = DesignFont(SystemDesignFace(), 7.8, true);
    for (int k = 0; k < int(barLabels.size()); ++k) {
        const int bar = 7 - k; // the top label shows the top bar
        barLabels[k] =
            makeValueLabel(this, indexed(design.barLabelName, k), BarLabelTip(design.battery, bar), valueFont);
        barLabels[k]->setGeometry(twips.rect(120, 660 + 240 * k, 675, 255));
    }
}

void BatteryGroup::buildLevels()
{
    const QFont valueFont = DesignFont(SystemDesignFace(), 7.8, true);
    for (int i = 0; i < int(levelBars.size()); ++i) {
        auto *frame = new QGroupBox(LevelFrameCaption(i), this);
        frame->setObjectName(indexed(design.levelFrameName, i));
        frame->setGeometry(twips.rect(1140 + 1020 * i, 840, 1035, 1755));
        frame->setToolTip(LevelFrameTip(design.battery, i));
        paintPanel(frame);
        levelFrames[i] = frame;

        const ValueRange range = levelRanges[i];
        levelBars[i] = makeVoltageBar(frame, indexed(design.levelBarName, i), range.low, range.high, 5, 10,
                                      design.levelStart[i], levelText);
        levelBars[i]->setGeometry(twips.rect(420, 540, 195, 1095));
        // The frame's caption colour is not the bar's: its arrows and focus keep the
        // toolkit's text colour, as every other bar's do.
        QPalette barColours = levelBars[i]->palette();
        barColours.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
        levelBars[i]->setPalette(barColours);
        levelBars[i]->setAccessibleName(LevelBarName(design.battery, i));
        levelBars[i]->setAccessibleDescription(LevelBarDescription(design.battery, i));
        // Qt would name a frame inside another after the outer one's caption.
        frame->setAccessibleName(frame->title());
        frame->setAccessibleDescription(frame->toolTip());

        levelLabels[i] =
            makeValueLabel(frame, indexed(design.levelLabelName, i), LevelLabelTip(design.battery, i), valueFont);
        levelLabels[i]->setGeometry(twips.rect(180, 240, 675, 255));
        levelLabels[i]->setText(QLatin1String(levelStartTexts[i]));
    }
}

void BatteryGroup::buildCheckBoxes()
{
    hide = new QCheckBox(hideCaption, this);
    hide->setObjectName(QLatin1String(design.hideName));
    hide->setGeometry(twips.rect(1320, 240, 2895, 195));
    paintPanel(hide);

    once = new QCheckBox(onceCaption, this);
    once->setObjectName(QLatin1String(design.onceName));
    once->setGeometry(twips.rect(1320, 540, design.onceWidth, 195));
    paintPanel(once);

    // The captions are the same in both frames; the name says which battery type.
    for (QCheckBox *box : {hide, once}) {
        box->setAccessibleName(CheckBoxName(design.battery, box->text()));
        ShowOwnToolTipOnly(box);
    }
    hide->setAccessibleDescription(hideDescription);
    once->setAccessibleDescription(onceDescription);
}

void BatteryGroup::connectHandlers()
{
    connect(calMax, &QScrollBar::valueChanged, this, &BatteryGroup::maxChanged);
    connect(calMin, &QScrollBar::valueChanged, this, &BatteryGroup::minChanged);
    for (int i = 0; i < int(levelBars.size()); ++i)
        connect(levelBars[i], &QScrollBar::valueChanged, this, [this, i] { levelChanged(i); });
    connect(hide, &QCheckBox::toggled, this, &BatteryGroup::hideClicked);
    connect(once, &QCheckBox::toggled, this, &BatteryGroup::onceClicked);
}

qint16 &BatteryGroup::maxValue() const
{
    return settings.*FieldsOf(design.battery).max;
}
qint16 &BatteryGroup::minValue() const
{
    return settings.*FieldsOf(design.battery).min;
}
std::array<qint16, 3> &BatteryGroup::levels() const
{
    return settings.*FieldsOf(design.battery).level;
}
qint16 &BatteryGroup::hideValue() const
{
    return settings.*FieldsOf(design.battery).hide;
}
qint16 &BatteryGroup::onceValue() const
{
    return settings.*FieldsOf(design.battery).once;
}

// The calibration keeps its span (editrules.h): the bar that moved pushes the other.
void BatteryGroup::maxChanged()
{
    maxValue() = qint16(calMax->value());
    if (!CalibrationApart(maxValue(), minValue()))
        calMin->setValue(MinimumBelow(maxValue()));
    computeBars();
}

void BatteryGroup::minChanged()
{
    minValue() = qint16(calMin->value());
    if (!CalibrationApart(maxValue(), minValue()))
        calMax->setValue(MaximumAbove(minValue()));
    computeBars();
}

// The levels keep their gaps (editrules.h). The order of the two tests depends on which
// level moved; each reads the levels a nested handler left.
void BatteryGroup::levelChanged(int index)
{
    std::array<qint16, 3> &level = levels();
    level[index] = qint16(levelBars[index]->value());
    const auto crowdsAbove = [&level](int lower) { return !LevelsApart(level[lower - 1], level[lower]); };
    switch (index) {
    case 0:
        if (crowdsAbove(1))
            levelBars[1]->setValue(LevelBelow(level[0]));
        if (crowdsAbove(2))
            levelBars[2]->setValue(LevelBelow(level[1]));
        break;
    case 1:
        if (crowdsAbove(1))
            levelBars[0]->setValue(LevelAbove(level[1]));
        if (crowdsAbove(2))
            levelBars[2]->setValue(LevelBelow(level[1]));
        break;
    case 2:
        if (crowdsAbove(2))
            levelBars[1]->setValue(LevelAbove(level[2]));
        if (crowdsAbove(1))
            levelBars[0]->setValue(LevelAbove(level[1]));
        break;
    }
    showLevel(index);
}

void BatteryGroup::hideClicked()
{
    hideValue() = hide->isChecked() ? 1 : 0;
}
void BatteryGroup::onceClicked()
{
    onceValue() = once->isChecked() ? 1 : 0;
}

void BatteryGroup::showLevel(int index)
{
    setTextIfChanged(levelLabels[index], LevelLabelText(qint16(levelBars[index]->value())));
}

// QScrollBar::setValue brings a value outside the range to the nearest end. A damaged
// file can hold such a value; when the bar already shows that end no handler runs, so
// it is run here, and the settings take what the bar shows and the patch will write.
void BatteryGroup::pushMin()
{
    calMin->setValue(minValue());
    if (minValue() != calMin->value())
        minChanged();
}

void BatteryGroup::pushMax()
{
    calMax->setValue(maxValue());
    if (maxValue() != calMax->value())
        maxChanged();
}

void BatteryGroup::pushLevel(int index)
{
    levelBars[index]->setValue(levels()[index]);
    if (levels()[index] != levelBars[index]->value())
        levelChanged(index);
    // From the first refresh on the label shows its bar, also when the value was kept.
    showLevel(index);
}

void BatteryGroup::pushOnce()
{
    once->setChecked(onceValue() != 0);
}
void BatteryGroup::pushHide()
{
    hide->setChecked(hideValue() != 0);
}

void BatteryGroup::computeBars()
{
    ComputeBatteryBars(settings, design.battery);
    const std::array<QString, 8> texts = BarLabelTexts(settings.*FieldsOf(design.battery).bars);
    for (int k = 0; k < int(barLabels.size()); ++k)
        setTextIfChanged(barLabels[k], texts[k]);
}

void BatteryGroup::colourBarLabels()
{
    for (QLabel *label : barLabels)
        colourValueLabel(label);
}

std::array<QWidget *, 7> BatteryGroup::focusOrder() const
{
    return {calMax, calMin, hide, once, levelBars[0], levelBars[1], levelBars[2]};
}
