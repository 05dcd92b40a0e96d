#pragma once

#include <QObject>
#include <QString>

// The child of `root` called `name`. A missing control is a broken test
// set-up, not a finding, so it stops the run at once.
template <typename T = QWidget> T *Named(const QObject *root, const QString &name)
{
    T *child = root->findChild<T *>(name);
    if (!child)
        qFatal("no control named %s", qPrintable(name));
    return child;
}
