// Where a new window goes on its screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>

// Centred on the screen's available area; a window too large for it starts at
// its top or left edge instead, so that the title and menu bars stay in reach.
inline QPoint CentredPlacement(QSize window, QRect available)
{
    QRect placed(QPoint(), window);
    placed.moveCenter(available.center());
    return {std::max(placed.left(), available.left()), std::max(placed.top(), available.top())};
}
