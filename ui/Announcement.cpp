#include "Announcement.h"

#include <QAccessible>
#include <QWidget>

Announcement::Announcement(QWidget *window) : QObject(window) {}

void Announcement::say(const QString &text)
{
    m_text = text;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
