#pragma once

#include "Layout.h"

#include <QMouseEvent>
#include <QRect>

// A click is a left press inside a control released inside its inner area.
// The second press of a double-click does not start one, and the right
// button never clicks.
//
// Qt pairs two quick presses into a double-click wherever they land, and
// delivers the second as the double-click alone. Only when the first press
// was on this same control is it the second press of a double-click here;
// otherwise it is a press like any other.
class ClickTracker
{
public:
    void press(const QMouseEvent *e)
    {
        if (e->button() != Qt::LeftButton)
            return;
        m_armed = true;
        m_press = ++s_lastPress;
    }
    void doubleClickPress(const QMouseEvent *e)
    {
        if (e->button() != Qt::LeftButton)
            return;
        if (m_press == s_lastPress)
            m_armed = false;
        else
            press(e);
    }

    // True when this release completes a click.
    bool release(const QMouseEvent *e, const QRect &inner)
    {
        if (e->button() != Qt::LeftButton)
            return false;
        const bool armed = m_armed;
        m_armed = false;
        return armed && inner.contains(e->position().toPoint());
    }

private:
    // Left presses on every control that counts clicks, numbered in turn.
    static inline unsigned long s_lastPress = 0;
    unsigned long m_press = 0;
    bool m_armed = false;
};

// The sunken border is two pixels wide; clicks count only inside it.
inline QRect InnerArea(const QRect &r)
{
    return r.adjusted(Layout::BoxBorder, Layout::BoxBorder, -Layout::BoxBorder, -Layout::BoxBorder);
}
