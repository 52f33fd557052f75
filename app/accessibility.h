#pragma once

#include <QScrollBar>

#include <functional>

// A scroll bar whose value a screen reader reads as the window's label for it shows the
// value ("2.1 V", "X-Pos: 136"), not as the bare number that the bar holds, and whose
// keys move its thumb as the mouse on its arrows and trough does.
class ReadableBar : public QScrollBar {
    Q_OBJECT
public:
    using ValueText = std::function<QString(int value)>;
    ReadableBar(Qt::Orientation orientation, ValueText valueText, QWidget *parent);

    [[nodiscard]] QString valueText() const { return text(value()); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ValueText text;
};

// Makes the window's own controls known to Qt's accessibility: the ReadableBars and the
// two pictures (the preview and the About picture), which show as graphics. Each of
// them calls it; it takes effect once for the program.
void InstallWindowAccessible();
