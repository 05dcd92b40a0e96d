#pragma once

#include "ClickTracker.h"

#include <QLineEdit>

#include <optional>

// A read-only line of plane data that reports clicks and pointer movement.
class PlaneField : public QLineEdit
{
    Q_OBJECT

public:
    explicit PlaneField(QWidget *parent = nullptr);

    // Shows `line` in place of the text; a selection it ends goes quietly.
    void showLine(const QString &line);

signals:
    void clicked();
    void pointerMoved();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void fitWidestLine();
    template <typename Change> void quietly(Change change);
    bool wholeLineSelected() const;

    ClickTracker m_click;
    // A double-click kept the whole line; small jitters before the release
    // must not narrow it. Holds the point of the double-click.
    std::optional<QPoint> m_holding;
    // While fitWidestLine sets the spacing it has just measured.
    bool m_spacing = false;
};
