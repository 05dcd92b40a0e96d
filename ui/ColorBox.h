#pragma once

#include "ClickTracker.h"
#include "Palette.h"

#include <QWidget>

// A flat rectangle filled with one colour inside a sunken two-pixel border:
// the grid cells, the palette swatches and the preview.
class ColorBox : public QWidget
{
    Q_OBJECT

public:
    explicit ColorBox(TColor color, QWidget *parent = nullptr);

    TColor color() const { return m_color; }
    void setColor(TColor color);

signals:
    void clicked();
    void pointerMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    TColor m_color;
    ClickTracker m_click;
};
