#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// The About window: a single modeless window, created hidden at start-up and
// only hidden again when closed.
class TAboutForm : public QWidget
{
    Q_OBJECT

public:
    explicit TAboutForm(QWidget *parent = nullptr);

    void setVisible(bool visible) override;

public slots:
    // Shows the window, or brings it to the front if it is already shown.
    void ShowInFront();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BitBtn1Click();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QPushButton *BitBtn1 = nullptr;

    QPointer<QWidget> m_opener;
};
