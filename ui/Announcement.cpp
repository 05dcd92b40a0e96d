#include "Announcement.h"

#include <QAccessible>
#include <QWidget>

void Utterance::say(const QString &text)
{
    m_text = text;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

Announcement::Announcement(QWidget *window) : QObject(window)
{
    for (Utterance *&u : m_ring)
        u = new Utterance(window);
}

void Announcement::say(const QString &text)
{
    m_last = (m_last + 1) % m_ring.size();
    m_ring[m_last]->say(text);
}
