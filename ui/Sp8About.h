#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class TSPRT8;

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

// Opens `about` whenever `main` asks for it, building it on the first request
// if it is not there yet: most sessions never show it, so start-up does not pay
// for it. `about` must outlive `main`.
void ConnectAboutForm(TSPRT8 &main, std::unique_ptr<TAboutForm> &about);
