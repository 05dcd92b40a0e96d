#pragma once

#include <QObject>
#include <QString>

class QWidget;

// A short text for assistive technology alone, never drawn: the result of a
// command, such as "Undone". Screen readers speak a notification as it shows,
// where they pass over name changes of controls that do not have the focus.
class Announcement : public QObject
{
    Q_OBJECT

public:
    explicit Announcement(QWidget *window);

    const QString &text() const { return m_text; }
    void say(const QString &text);

private:
    QString m_text;
};
