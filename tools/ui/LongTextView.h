// TLongTextView: a read-only plain-text field for results of a million digits and more. It keeps the text as
// one string and lays out only the rows in view, so showing and scrolling cost the same at any length.
#pragma once

#include <QAbstractScrollArea>
#include <QString>

class TLongTextView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TLongTextView(QWidget* parent = nullptr);

    void setPlainText(QString text);
    const QString& toPlainText() const { return FText; }
    // The selected characters, or the whole text when nothing is selected.
    QString selectedOrAll() const;
    void selectAll();
    void copy() const;

    // Characters per row at the current width (the text wraps anywhere: it is one long number).
    int charactersPerRow() const;
    int rowCount() const;
    // The advance of one digit, fractional as the font has it.
    qreal characterWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void updateScrollBar();
    qsizetype positionAt(const QPoint& point) const;

    QString FText;
    qsizetype FAnchor = 0;
    qsizetype FCursor = 0;
};
