#include "previewpanel.h"

#include <QLabel>
#include <QScrollBar>

// In progress: the preview is built by the preview work.
PreviewBox::PreviewBox(QWidget *parent) : QFrame(parent) {}
void PreviewBox::setImage(const QImage &image) { drawn = image; update(); }
void PreviewBox::paintEvent(QPaintEvent *) {}
void PreviewBox::mousePressEvent(QMouseEvent *) {}
void PreviewBox::mouseMoveEvent(QMouseEvent *) {}
void PreviewBox::mouseReleaseEvent(QMouseEvent *) {}

PreviewPanel::PreviewPanel(PatchSettings &settings, const ModuleValues &values, QLabel *pilmem, QWidget *parent)
    : QFrame(parent), settings(settings), values(values), pilmem(pilmem), picture(new PreviewBox(this)),
      xBar(new QScrollBar(Qt::Horizontal, this)), yBar(new QScrollBar(Qt::Vertical, this))
{
}
void PreviewPanel::pushPosition() {}
void PreviewPanel::DrawPreview() {}
void PreviewPanel::DragSymbol() {}
