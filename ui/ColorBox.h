#pragma once

#include "ClickTracker.h"
#include "Palette.h"

#include <QWidget>

class QPainter;

// A rectangle filled with `fill` inside the platform's two-pixel sunken border.
void DrawSunkenBox(QPainter &painter, const QRect &rect, const QPalette &palette,
                   const QColor &fill);

// A flat rectangle filled with one colour inside a sunken two-pixel border:
// the grid cells, the palette swatches and the preview.
class ColorBox : public QWidget
{
    Q_OBJECT

public:
    explicit ColorBox(TColor color, QWidget *parent = nullptr);

    TColor color() const { return m_color; }
    void setColor(TColor color);
    // What a screen reader hears after the grey's name: the colour it is
    // shown in, unless that is the grey itself.
    QString shownAs() const;

    // What the box stands for, so that assistive technology can tell a grid
    // cell from a swatch or the preview. A plain box keeps Qt's defaults.
    enum class Role { Plain, Cell, Swatch, Preview };
    Role role() const { return m_role; }
    int cell() const { return m_cell; } // 0..63, row by row, for a cell
    void setRole(Role role, int cell = -1);

    // The keyboard's cell cursor: a two-tone dashed frame inside the border
    // that leaves the colour around and within it, so it reads on every grey.
    bool cursorShown() const { return m_cursorShown; }
    void showCursor(bool shown);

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
    Role m_role = Role::Plain;
    int m_cell = -1;
    bool m_cursorShown = false;
    ClickTracker m_click;
};
