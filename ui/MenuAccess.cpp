#include "MenuAccess.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace
{

// The character after a single '&', or a null QChar; "&&" is a literal ampersand.
QChar MarkedLetter(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return caption[i + 1].toUpper();
        ++i;
    }
    return {};
}

void ApplyTo(const QList<QAction *> &actions)
{
    QStringList captions;
    for (const QAction *a : actions)
        captions << a->text();
    const QStringList marked = WithAccessLetters(captions);
    for (qsizetype i = 0; i < actions.size(); ++i)
        actions[i]->setText(marked[i]);
}

} // namespace

QStringList WithAccessLetters(const QStringList &captions)
{
    QString used;
    for (const QString &caption : captions) {
        const QChar letter = MarkedLetter(caption);
        if (!letter.isNull())
            used += letter;
    }

    QStringList result = captions;
    for (QString &caption : result) {
        if (caption.isEmpty() || !MarkedLetter(caption).isNull())
            continue;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar c = caption[i].toUpper();
            if (c.isLetterOrNumber() && !used.contains(c)) {
                used += c;
                caption.insert(i, u'&');
                break;
            }
        }
    }
    return result;
}

void AssignAccessLetters(QMenu *menu)
{
    ApplyTo(menu->actions());
}

void AssignAccessLetters(QMenuBar *bar)
{
    ApplyTo(bar->actions());
}
