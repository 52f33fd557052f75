// SPDX-FileCopyrightText: 2026 The Wardtune developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowstyle.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolTip>
#include <QWidget>
#include <qdrawutil.h>

#include <algorithm>
#include <array>

namespace {

bool isRisingBar(QStyle::ComplexControl control, const QStyleOptionComplex *option)
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    return control == QStyle::CC_ScrollBar && slider && slider->upsideDown;
}

// Qt maps a bar's top arrow and the trough above its thumb to "subtract" even when the
// top shows the highest value; swapped, they move the thumb towards the click.
QStyle::SubControl mirrored(QStyle::SubControl part)
{
    switch (part) {
    case QStyle::SC_ScrollBarAddLine:
        return QStyle::SC_ScrollBarSubLine;
    case QStyle::SC_ScrollBarSubLine:
        return QStyle::SC_ScrollBarAddLine;
    case QStyle::SC_ScrollBarAddPage:
        return QStyle::SC_ScrollBarSubPage;
    case QStyle::SC_ScrollBarSubPage:
        return QStyle::SC_ScrollBarAddPage;
    default:
        return part;
    }
}

int thickness(const QStyleOptionSlider &bar)
{
    return bar.orientation == Qt::Vertical ? bar.rect.width() : bar.rect.height();
}

// Where a frame's caption sits: from the top edge, a little in from the left, with two
// pixels of room either side where the line stops, and the line's corner left free.
QRect captionRect(const QStyleOptionGroupBox &box)
{
    if (box.text.isEmpty())
        return {};
    const QFontMetrics &metrics = box.fontMetrics;
    const int width = metrics.horizontalAdvance(box.text) + 4;
    const int inset = std::clamp(box.rect.width() - width - 4, 0, metrics.height() / 2);
    return {box.rect.left() + inset, box.rect.top(), std::min(width, box.rect.width()), metrics.height()};
}

// Hides a tooltip that a parent would show over a control that has none of its own.
class ToolTipStop : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || !static_cast<QWidget *>(watched)->toolTip().isEmpty())
            return false;
        QToolTip::hideText();
        event->accept();
        return true;
    }
};

} // namespace

QString InsideStyleName(const QString &applicationStyle)
{
    static const QStringList drawn{QStringLiteral("fusion"), QStringLiteral("windows"), QStringLiteral("windowsvista")};
    return drawn.contains(applicationStyle, Qt::CaseInsensitive) ? applicationStyle.toLower()
                                                                 : QStringLiteral("fusion");
}

// On the application's style by name: a proxy without a base would take the platform's
// default style instead of one the application chose.
WindowStyle::WindowStyle() : QProxyStyle(InsideStyleName(QApplication::style()->name())) {}

void WindowStyle::Apply(QWidget *root)
{
    // One style for the whole window, made by the first of its parts to ask and owned by
    // the window, which it outlives: its other children go first.
    QWidget *window = root->window();
    auto *style = window->findChild<WindowStyle *>(QString(), Qt::FindDirectChildrenOnly);
    if (!style) {
        style = new WindowStyle;
        style->setParent(window);
    }
    root->setStyle(style);
    const auto widgets = root->findChildren<QWidget *>();
    for (QWidget *widget : widgets)
        widget->setStyle(style);
}

QStyle::SubControl WindowStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                      const QPoint &point, const QWidget *widget) const
{
    const SubControl hit = QProxyStyle::hitTestComplexControl(control, option, point, widget);
    return isRisingBar(control, option) ? mirrored(hit) : hit;
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                     const QWidget *widget) const
{
    if (control == CC_GroupBox && qstyleoption_cast<const QStyleOptionGroupBox *>(option))
        drawFrameWithCaption(option, painter, widget);
    else if (control == CC_ScrollBar && qstyleoption_cast<const QStyleOptionSlider *>(option))
        drawScrollBar(option, painter, widget);
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void WindowStyle::drawScrollBar(const QStyleOptionComplex *option, QPainter *painter, const QWidget *widget) const
{
    QStyleOptionSlider look = *qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (isRisingBar(CC_ScrollBar, option)) {
        // The pressed look follows the part that the hit test swapped.
        SubControls active = SC_None;
        for (SubControl part : {SC_ScrollBarAddLine, SC_ScrollBarSubLine, SC_ScrollBarAddPage, SC_ScrollBarSubPage,
                                SC_ScrollBarSlider, SC_ScrollBarFirst, SC_ScrollBarLast}) {
            if (look.activeSubControls & part)
                active |= mirrored(part);
        }
        look.activeSubControls = active;
    }
    QProxyStyle::drawComplexControl(CC_ScrollBar, &look, painter, widget);

    // Most styles show no focus on a scroll bar; a keyboard user needs to see which bar
    // the arrow keys move.
    if (look.state & State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(look);
        focus.state |= State_KeyboardFocusChange;
        focus.rect = subControlRect(CC_ScrollBar, &look, SC_ScrollBarSlider, widget).adjusted(2, 2, -2, -2);
        focus.backgroundColor = look.palette.color(QPalette::Button);
        proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

// An etched line around the frame, its top through the caption's middle; the caption
// breaks it, on the frame's own background.
void WindowStyle::drawFrameWithCaption(const QStyleOptionComplex *option, QPainter *painter,
                                       const QWidget *widget) const
{
    const auto &box = *qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    const QRect frame = subControlRect(CC_GroupBox, option, SC_GroupBoxFrame, widget);
    qDrawShadeRect(painter, frame, box.palette, true, 1, 0);
    if (box.text.isEmpty())
        return;
    const QRect caption = subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
    painter->fillRect(caption, box.palette.brush(QPalette::Window));
    proxy()->drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextHideMnemonic, box.palette,
                          box.state & State_Enabled, box.text, QPalette::WindowText);
}

QRect WindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                                  const QWidget *widget) const
{
    if (control == CC_ScrollBar) {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            // With no page, every style makes the thumb its least length, which
            // pixelMetric gives as the bar's thickness.
            QStyleOptionSlider fixed = *bar;
            fixed.pageStep = 0;
            return QProxyStyle::subControlRect(control, &fixed, part, widget);
        }
    }
    if (control == CC_GroupBox) {
        if (const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(option)) {
            const int middle = box->text.isEmpty() ? 0 : box->fontMetrics.height() / 2;
            switch (part) {
            case SC_GroupBoxFrame:
                return box->rect.adjusted(0, middle, 0, 0);
            case SC_GroupBoxLabel:
                return captionRect(*box);
            case SC_GroupBoxContents:
                return box->rect.adjusted(2, std::max(2, box->fontMetrics.height()), -2, -2);
            default:
                return {};
            }
        }
    }
    return QProxyStyle::subControlRect(control, option, part, widget);
}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    if (metric == PM_ScrollBarSliderMin) {
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option))
            return thickness(*bar);
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

// A one-pixel line inside the rectangle, in the text colour of the control it marks.
void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(option->palette.color(QPalette::WindowText), 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

void WindowStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    // Fusion marks a focused button by a tinted outline only; the line goes inside it,
    // where the style itself would put a focus rectangle.
    if (element == CE_PushButton && (option->state & State_HasFocus) &&
        baseStyle()->name() == QLatin1String("fusion")) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*option);
        focus.palette.setColor(QPalette::WindowText, option->palette.color(QPalette::ButtonText));
        focus.rect = option->rect.adjusted(3, 3, -3, -3);
        proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

QPalette DesignPalette()
{
    struct Role {
        QPalette::ColorRole role;
        QColor normal;   // active and inactive
        QColor disabled; // greyed out
    };
    // Qt's own light colours, as its Fusion style has them where no desktop theme sets
    // others: the window the design was drawn with.
    const QColor text(0, 0, 0);
    const QColor grey(239, 239, 239);
    const QColor white(255, 255, 255);
    const QColor greyedText(190, 190, 190);
    const std::array<Role, QPalette::NColorRoles> roles{{
        {QPalette::WindowText, text, greyedText},
        {QPalette::Button, grey, grey},
        {QPalette::Light, white, white},
        {QPalette::Midlight, QColor(202, 202, 202), QColor(202, 202, 202)},
        {QPalette::Dark, QColor(159, 159, 159), greyedText},
        {QPalette::Mid, QColor(184, 184, 184), QColor(184, 184, 184)},
        {QPalette::Text, text, greyedText},
        {QPalette::BrightText, white, white},
        {QPalette::ButtonText, text, greyedText},
        {QPalette::Base, white, grey},
        {QPalette::Window, grey, grey},
        {QPalette::Shadow, QColor(118, 118, 118), QColor(177, 177, 177)},
        {QPalette::Highlight, QColor(48, 140, 198), QColor(145, 145, 145)},
        {QPalette::HighlightedText, white, white},
        {QPalette::Link, QColor(0, 0, 255), QColor(0, 0, 255)},
        {QPalette::LinkVisited, QColor(255, 0, 255), QColor(255, 0, 255)},
        {QPalette::AlternateBase, QColor(247, 247, 247), QColor(247, 247, 247)},
        {QPalette::NoRole, text, text},
        {QPalette::ToolTipBase, QColor(255, 255, 220), QColor(255, 255, 220)},
        {QPalette::ToolTipText, text, text},
        {QPalette::PlaceholderText, QColor(0, 0, 0, 128), QColor(0, 0, 0, 128)},
    }};
    QPalette colours;
    for (const Role &role : roles) {
        colours.setColor(QPalette::Active, role.role, role.normal);
        colours.setColor(QPalette::Inactive, role.role, role.normal);
        colours.setColor(QPalette::Disabled, role.role, role.disabled);
    }
    colours.setResolveMask(~QPalette::ResolveMask(0));
    return colours;
}

void ShowOwnToolTipOnly(QWidget *control)
{
    control->installEventFilter(new ToolTipStop(control));
}
