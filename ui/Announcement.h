#pragma once

#include <QObject>
#include <QString>

#include <array>

class QWidget;

// One text for assistive technology alone, never drawn, that keeps its words
// once said.
class Utterance : public QObject
{
    Q_OBJECT

public:
    explicit Utterance(QObject *window) : QObject(window) {}

    const QString &text() const { return m_text; }
    void say(const QString &text);

private:
    QString m_text;
};

// The results of commands, such as "Undone", told to assistive technology.
// Screen readers speak a notification as it shows, where they pass over name
// changes of controls that do not have the focus. A reader may ask for the
// words well after they were shown, so each result is a notification of its
// own, not overwritten by the results that follow it soon after.
class Announcement : public QObject
{
    Q_OBJECT

public:
    explicit Announcement(QWidget *window);

    const QString &text() const { return m_ring[m_last]->text(); }
    void say(const QString &text);

private:
    std::array<Utterance *, 16> m_ring{};
    std::size_t m_last = 0;
};
