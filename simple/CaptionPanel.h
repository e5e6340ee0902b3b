// TCaptionPanel: the caption beside an option's check box; a click on it toggles that check box.
#pragma once

#include <QLabel>

class TCaptionPanel : public QLabel {
    Q_OBJECT
public:
    explicit TCaptionPanel(const QString& caption, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
