#pragma once

#include "ClickTracker.h"

#include <QLineEdit>

// A read-only line of plane data that reports clicks and pointer movement.
class PlaneField : public QLineEdit
{
    Q_OBJECT

public:
    explicit PlaneField(QWidget *parent = nullptr);

signals:
    void clicked();
    void pointerMoved();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void fitWidestLine();

    ClickTracker m_click;
};
