// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// What a screen reader gets from a ReadableBar: its name and description, its value as
// text and as a number it can set.
class ReadableBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ReadableBarAccessible(ReadableBar *bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? bar()->valueText() : QAccessibleWidget::text(kind);
    }

    [[nodiscard]] QVariant currentValue() const override { return bar()->inUnit(bar()->value()); }
    void setCurrentValue(const QVariant &value) override { bar()->setValue(bar()->fromUnit(value.toDouble())); }
    [[nodiscard]] QVariant maximumValue() const override { return bar()->inUnit(bar()->maximum()); }
    [[nodiscard]] QVariant minimumValue() const override { return bar()->inUnit(bar()->minimum()); }
    [[nodiscard]] QVariant minimumStepSize() const override { return bar()->inUnit(bar()->singleStep()); }

private:
    [[nodiscard]] ReadableBar *bar() const { return static_cast<ReadableBar *>(widget()); }
};

// The window's own controls that Qt's accessibility does not know: the bars that read
// their values as labels, and the two pictures. Qt asks by the class's name, then by each
// of its bases' names in turn.
QAccessibleInterface *WindowAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("ReadableBar"))
        return new ReadableBarAccessible(static_cast<ReadableBar *>(object));
    if (className == QLatin1String("PreviewBox") || className == QLatin1String("AboutBox"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

void InstallWindowAccessible()
{
    // Once for the program, however many windows it builds.
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(&WindowAccessible);
        return true;
    }();
}

ReadableBar::ReadableBar(Qt::Orientation orientation, ValueText valueText, QWidget *parent, int stepsPerUnit)
    : QScrollBar(orientation, parent), text(std::move(valueText)), perUnit(stepsPerUnit)
{
    InstallWindowAccessible();
    // Qt tells no screen reader of a scroll bar's new value; a bar moved by its keys is
    // announced with the value as its label shows it.
    connect(this, &QAbstractSlider::valueChanged, this, [this](int now) {
        QAccessibleValueChangeEvent changed(this, inUnit(now));
        QAccessible::updateAccessibility(&changed);
    });
}

int ReadableBar::fromUnit(double value) const
{
    // A screen reader may send any number; one that is none leaves the bar as it is.
    if (!std::isfinite(value))
        return this->value();
    const double low = inUnit(minimum());
    const double high = inUnit(maximum());
    // 2.1 V is 210.00000000000003 hundredths: to the nearest whole step.
    return int(std::lround(std::clamp(value, low, high) * perUnit));
}

void ReadableBar::keyPressEvent(QKeyEvent *event)
{
    // Qt moves a horizontal bar right on Left when its keys are inverted, as they are by
    // default so that Up and PgUp go up a vertical one. Here Left and PgUp go left, as
    // the left arrow and the trough left of the thumb do.
    if (orientation() == Qt::Horizontal && !invertedAppearance()) {
        const auto action = [key = event->key()]() -> std::optional<SliderAction> {
            switch (key) {
            case Qt::Key_Left:
                return SliderSingleStepSub;
            case Qt::Key_Right:
                return SliderSingleStepAdd;
            case Qt::Key_PageUp:
                return SliderPageStepSub;
            case Qt::Key_PageDown:
                return SliderPageStepAdd;
            default:
                return std::nullopt;
            }
        }();
        if (action) {
            triggerAction(*action);
            event->accept();
            return;
        }
    }
    QScrollBar::keyPressEvent(event);
}
