#include "Sprite8unit.h"

#include "ApplicationHint.h"
#include "ColorBox.h"
#include "MenuAccess.h"
#include "PlaneField.h"
#include "PlaneText.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

namespace
{

// The area below the menu bar; the status bar takes its bottom 19 pixels.
constexpr int ClientWidth = 537;
constexpr int ClientHeight = 356;
constexpr int StatusHeight = 19;

QFont WindowFont()
{
    // The classic face where it is installed, else a narrow look-alike, else
    // the desktop's own. Chosen once among the installed families: a missing
    // family costs a fontconfig fallback search at every font lookup.
    static const QString family = [] {
        for (const char *name : {"MS Sans Serif", "Liberation Sans", "DejaVu Sans Condensed"})
            if (QFontDatabase::hasFamily(QString::fromLatin1(name)))
                return QString::fromLatin1(name);
        return QFontInfo(QApplication::font()).family();
    }();
    QFont font(family);
    font.setPixelSize(11);
    return font;
}

QFont LabelFont()
{
    QFont font(QStringLiteral("Copperplate Gothic Light"));
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

QLabel *MakeLabel(QWidget *parent, const char *name, const char *text, QPoint at)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(LabelFont());
    label->move(at);
    label->adjustSize();
    // Labels are controls too: the pointer over one is not over the window.
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

ColorBox *MakeBox(QWidget *parent, const QString &name, TColor color, QRect geometry)
{
    auto *box = new ColorBox(color, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    return box;
}

} // namespace

TSPRT8::TSPRT8(SpriteState &sprite, QWidget *parent) : QMainWindow(parent), m_sprite(sprite)
{
    setObjectName(QStringLiteral("SPRT8"));
    setWindowTitle(QStringLiteral("Tilvarn"));
    setFont(WindowFont());

    m_hint = new ApplicationHint(this);
    createControls();
    createMenu();
    connect(m_hint, &ApplicationHint::changed, this, &TSPRT8::ShowStatus);
    // Coming back from another window of ours counts as activation; coming
    // back from another program does not.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old && now && old->window() != this && now->window() == this)
            FormActivate();
    });

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen *s = screen()) {
        QRect frame = rect();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TSPRT8::createControls()
{
    auto *form = new QWidget(this);
    form->setObjectName(QStringLiteral("Form"));
    form->setFixedSize(ClientWidth, ClientHeight - StatusHeight);
    form->setMouseTracking(true);
    form->installEventFilter(this);
    setCentralWidget(form);

    data_light = new PlaneField(form);
    data_light->setObjectName(QStringLiteral("data_light"));
    data_light->setGeometry(256, 40, 265, 21);
    light_plane = MakeLabel(form, "light_plane", "Data for the Light Plane:", {264, 16});
    dark_plane = MakeLabel(form, "dark_plane", "Data for the Dark Plane:", {264, 88});
    data_dark = new PlaneField(form);
    data_dark->setObjectName(QStringLiteral("data_dark"));
    data_dark->setGeometry(256, 112, 265, 21);
    setTabOrder(data_light, data_dark);

    Bevel1 = new QFrame(form);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 209, 209);
    Bevel1->setAttribute(Qt::WA_NoMousePropagation);

    for (int cell = 0; cell < CellCount; ++cell) {
        const int row = cell / SpriteSide, column = cell % SpriteSide;
        Panel[cell] = MakeBox(form, QStringLiteral("Panel%1").arg(cell + 1), clWhite,
                              {16 + 24 * column, 16 + 24 * row, 25, 25});
        connect(Panel[cell], &ColorBox::clicked, this, [this, cell] { PanelClick(cell); });
    }

    const auto swatch = [&](int index, const char *name, int left) {
        auto *box =
            MakeBox(form, QString::fromLatin1(name), Palette[index].Color, {left, 264, 57, 57});
        box->setCursor(Qt::PointingHandCursor);
        box->setMouseTracking(true);
        ApplicationHint::setHint(box, QString::fromLatin1(Palette[index].Name));
        return box;
    };
    Select_White = swatch(0, "Select_White", 16);
    Select_Lightgray = swatch(1, "Select_Lightgray", 80);
    Select_Darkgray = swatch(2, "Select_Darkgray", 144);
    Select_Black = swatch(3, "Select_Black", 208);
    color_select = MakeLabel(form, "color_select", "Select Color:", {24, 240});
    current_color = MakeLabel(form, "current_color", "Current Color:", {264, 200});
    CView = MakeBox(form, QStringLiteral("CView"), clWhite, {360, 232, 105, 89});
    CView->setMouseTracking(true);
    ApplicationHint::setHint(CView, QStringLiteral("Current Color"));

    connect(Select_White, &ColorBox::clicked, this, &TSPRT8::Select_WhiteClick);
    connect(Select_Lightgray, &ColorBox::clicked, this, &TSPRT8::Select_LightgrayClick);
    connect(Select_Darkgray, &ColorBox::clicked, this, &TSPRT8::Select_DarkgrayClick);
    connect(Select_Black, &ColorBox::clicked, this, &TSPRT8::Select_BlackClick);
    connect(data_light, &PlaneField::clicked, this, &TSPRT8::data_lightClick);
    connect(data_dark, &PlaneField::clicked, this, &TSPRT8::data_darkClick);

    connect(data_light, &PlaneField::pointerMoved, this, &TSPRT8::data_lightMouseMove);
    connect(data_dark, &PlaneField::pointerMoved, this, &TSPRT8::data_darkMouseMove);
    connect(Select_White, &ColorBox::pointerMoved, this, &TSPRT8::Select_WhiteMouseMove);
    connect(Select_Lightgray, &ColorBox::pointerMoved, this, &TSPRT8::Select_LightgrayMouseMove);
    connect(Select_Darkgray, &ColorBox::pointerMoved, this, &TSPRT8::Select_DarkgrayMouseMove);
    connect(Select_Black, &ColorBox::pointerMoved, this, &TSPRT8::Select_BlackMouseMove);
    connect(CView, &ColorBox::pointerMoved, this, &TSPRT8::CViewMouseMove);

    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(StatusHeight);

    data_light->setFocus();
}

void TSPRT8::createMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    m_hint->followMenu(MainMenu1);

    const auto menu = [&](const char *name, const char *caption) {
        QMenu *m = MainMenu1->addMenu(QString::fromLatin1(caption));
        m->setObjectName(QString::fromLatin1(name));
        m_hint->followMenu(m);
        return m;
    };
    const auto item = [&](QMenu *m, const char *name, const char *caption, QKeySequence key,
                          void (TSPRT8::*handler)()) {
        QAction *a = m->addAction(QString::fromLatin1(caption), this, handler);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        // Shortcuts still work while the About window has the focus.
        a->setShortcutContext(Qt::ApplicationShortcut);
        return a;
    };

    File1 = menu("File1", "&File");
    New1 = item(File1, "New1", "&New", QKeySequence(Qt::CTRL | Qt::Key_N), &TSPRT8::New1Click);
    Exit1 = item(File1, "Exit1", "Exit", {}, &TSPRT8::Exit1Click);
    Format1 = menu("Format1", "F&ormat");
    z801 = item(Format1, "z801", "&z80", QKeySequence(Qt::Key_F6), &TSPRT8::z801Click);
    N68kdcb1 =
        item(Format1, "N68kdcb1", "&68k (dc.b)", QKeySequence(Qt::Key_F7), &TSPRT8::N68kdcb1Click);
    N68kArray1 = item(Format1, "N68kArray1", "68k (%Array)", QKeySequence(Qt::Key_F8),
                      &TSPRT8::N68kArray1Click);
    N1 = menu("N1", "&?");
    About1 = item(N1, "About1", "&About", {}, &TSPRT8::About1Click);

    for (QMenu *m : {File1, Format1, N1})
        AssignAccessLetters(m);
    AssignAccessLetters(MainMenu1);
}

bool TSPRT8::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // The first showing is the first activation: the lines must be there
        // even where no window manager ever activates the window.
        if (!m_activatedBefore)
            FormActivate();
        break;
    case QEvent::StatusTip:
        // The status bar shows the application hint, never Qt's status tips.
        return true;
    default:
        break;
    }
    return QMainWindow::event(event);
}

bool TSPRT8::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::MouseMove)
        FormMouseMove();
    return QMainWindow::eventFilter(watched, event);
}

// --- Editing and copying ----------------------------------------------------

void TSPRT8::FormActivate()
{
    RefreshPlaneData();
    if (!m_activatedBefore) {
        m_activatedBefore = true;
        data_light->selectAll();
    }
}

void TSPRT8::PanelClick(int cell)
{
    Panel[cell]->setColor(m_sprite.DrawColor);
    PaintPixel(m_sprite, cell);
    RefreshPlaneData();
}

void TSPRT8::Select_WhiteClick()
{
    ChooseGrey(0);
}
void TSPRT8::Select_LightgrayClick()
{
    ChooseGrey(1);
}
void TSPRT8::Select_DarkgrayClick()
{
    ChooseGrey(2);
}
void TSPRT8::Select_BlackClick()
{
    ChooseGrey(3);
}

void TSPRT8::data_lightClick()
{
    CopyLine(data_light);
}
void TSPRT8::data_darkClick()
{
    CopyLine(data_dark);
}

void TSPRT8::New1Click()
{
    ClearSprite(m_sprite);
    for (ColorBox *cell : Panel)
        cell->setColor(clWhite);
    RefreshPlaneData();
}

void TSPRT8::Exit1Click()
{
    close();
}

void TSPRT8::z801Click()
{
    ChooseFormat(0);
}
void TSPRT8::N68kdcb1Click()
{
    ChooseFormat(1);
}
void TSPRT8::N68kArray1Click()
{
    ChooseFormat(2);
}

void TSPRT8::About1Click()
{
    emit aboutRequested();
}

// --- Status-bar guidance ----------------------------------------------------

void TSPRT8::data_lightMouseMove()
{
    ShowStatus(QStringLiteral("Click to copy the data for the Light Plane"));
}
void TSPRT8::data_darkMouseMove()
{
    ShowStatus(QStringLiteral("Click to copy the data for the Dark Plane"));
}
void TSPRT8::Select_WhiteMouseMove()
{
    ShowStatus(QStringLiteral("Click to draw in White"));
}
void TSPRT8::Select_LightgrayMouseMove()
{
    ShowStatus(QStringLiteral("Click to draw in Light Gray"));
}
void TSPRT8::Select_DarkgrayMouseMove()
{
    ShowStatus(QStringLiteral("Click to draw in Dark Gray"));
}
void TSPRT8::Select_BlackMouseMove()
{
    ShowStatus(QStringLiteral("Click to draw in Black"));
}

void TSPRT8::CViewMouseMove()
{
    ShowStatus(QStringLiteral("Current Color: ") +
               QString::fromLatin1(PaletteRow(m_sprite.ColorIndex).Name));
}

void TSPRT8::FormMouseMove()
{
    ShowStatus(QString());
}

// --- Shared routines --------------------------------------------------------

void TSPRT8::RefreshPlaneData()
{
    // Only a changed line replaces the text, so an unchanged field keeps its selection.
    const auto show = [](PlaneField *field, const Plane &plane, int format) {
        const QString line = QString::fromLatin1(BuildPlaneLine(plane, format));
        if (field->text() != line)
            field->setText(line);
    };
    show(data_light, m_sprite.LightPlane, m_sprite.FormatIndex);
    show(data_dark, m_sprite.DarkPlane, m_sprite.FormatIndex);
}

void TSPRT8::ShowCurrentColor()
{
    CView->setColor(PaletteRow(m_sprite.ColorIndex).Color);
}

void TSPRT8::ChooseGrey(int index)
{
    SelectColor(m_sprite, index);
    ShowCurrentColor();
}

void TSPRT8::ChooseFormat(int index)
{
    SetFormat(m_sprite, index);
    RefreshPlaneData();
}

void TSPRT8::CopyLine(PlaneField *field)
{
    field->selectAll();
    field->copy();
}

void TSPRT8::ShowStatus(const QString &text)
{
    if (StatusBar1->currentMessage() != text)
        StatusBar1->showMessage(text);
}
