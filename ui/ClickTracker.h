#pragma once

#include <QMouseEvent>
#include <QRect>

// A click is a left press inside a control released inside its inner area.
// The second press of a double-click does not start one, and the right
// button never clicks.
class ClickTracker
{
public:
    void press(const QMouseEvent *e)
    {
        if (e->button() == Qt::LeftButton)
            m_armed = true;
    }
    void doubleClickPress() { m_armed = false; }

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
    bool m_armed = false;
};

// The sunken border is two pixels wide; clicks count only inside it.
inline QRect InnerArea(const QRect &r)
{
    return r.adjusted(2, 2, -2, -2);
}
