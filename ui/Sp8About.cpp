#include "Sp8About.h"

#include "Accessibility.h"
#include "Artwork.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace
{

// The title and the web address are maroon.
constexpr QColor Maroon(0x80, 0x00, 0x00);

constexpr int ClientWidth = 270;
constexpr int ClientHeight = 173;

QFont MakeFont(const char *family, int pixelSize, bool bold = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void SetTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(w->foregroundRole(), colour);
    w->setPalette(p);
}

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &text, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

} // namespace

TAboutForm::TAboutForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("Tilvarn - About"));
    const QIcon artwork = ArtworkIcon();
    setWindowIcon(WithNavyCorners(artwork));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(MakeFont("MS Sans Serif", 11));
    // Closing the main window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Only the first showing goes here; afterwards it reappears where it was left.
    move(313, 238);

    QFont title = MakeFont("Copperplate Gothic Bold", 27, true);
    title.setItalic(true);
    title.setUnderline(true);
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Tilvarn v" TILVARN_VERSION), title);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Starts above the window on purpose: the centred text lands near the top.
    Label1->setGeometry(16, -56, 258, 173);
    SetTextColour(Label1, Maroon);

    Label2 = MakeLabel(this, "Label2", QStringLiteral("made by Kervast"),
                       MakeFont("Copperplate Gothic Light", 15));
    Label2->move(40, 56);
    Label2->adjustSize();

    Label3 = MakeLabel(this, "Label3", QStringLiteral("kervast.net/tilvarn"),
                       MakeFont("Copperplate Gothic Bold", 12, true));
    Label3->move(69, 88);
    Label3->adjustSize();
    SetTextColour(Label3, Maroon);

    BitBtn1 = new QPushButton(QStringLiteral("  &Back"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFont(MakeFont("Copperplate Gothic Light", 12));
    BitBtn1->setIcon(artwork);
    BitBtn1->setIconSize({32, 32});
    BitBtn1->setGeometry(80, 120, 105, 41);
    // Not a dialog, so Enter presses the button only when it is made the default.
    BitBtn1->setDefault(true);
    BitBtn1->setFocus();
    connect(BitBtn1, &QPushButton::clicked, this, &TAboutForm::BitBtn1Click);
    // Screen readers pass over a window's lines of fewer than three words;
    // these read in words that also say better what they are.
    Label1->setAccessibleName(tr("Tilvarn version %1").arg(QStringLiteral(TILVARN_VERSION)));
    Label3->setAccessibleName(tr("Web address: %1").arg(Label3->text()));
    MakeAccessible(this, AccessibleKind::Dialog);
}

void TAboutForm::ShowInFront()
{
    if (QWidget *active = QApplication::activeWindow(); active && active != this)
        m_opener = active;
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void TAboutForm::setVisible(bool visible)
{
    const bool handBack = !visible && isActiveWindow();
    QWidget::setVisible(visible);
    // Not every platform picks the next window itself; the user goes back to
    // where About was opened from.
    if (handBack && m_opener && m_opener->isVisible())
        m_opener->activateWindow();
}

void TAboutForm::keyPressEvent(QKeyEvent *event)
{
    // As in a dialog, the access letter alone presses the button when nothing
    // else wants the key.
    const auto mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::NoModifier && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z &&
        QKeySequence(Qt::ALT | Qt::Key(event->key())) == QKeySequence::mnemonic(BitBtn1->text())) {
        BitBtn1->animateClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TAboutForm::BitBtn1Click()
{
    close();
}
