// A label that reports a left click released over it.
#include "simple/CaptionPanel.h"

#include <QMouseEvent>

TCaptionPanel::TCaptionPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setCursor(Qt::PointingHandCursor);
}

void TCaptionPanel::mouseReleaseEvent(QMouseEvent* event) {
    // Like a button: the click counts only when the mouse is released over the panel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(event);
}
