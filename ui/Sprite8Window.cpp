// The window put together: its controls and menus made and connected, and
// the events that reach the window itself passed on to the handlers.
#include "Sprite8unit.h"

#include "Colors.h"

#include "Accessibility.h"
#include "ApplicationHint.h"
#include "ClipboardReader.h"
#include "ColorBox.h"
#include "Fonts.h"
#include "KindSettings.h"
#include "Layout.h"
#include "Placement.h"
#include "PlaneField.h"
#include "Sp8About.h"
#include "Spoken.h"
#include "StatusLine.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStatusBar>

#include <cmath>

namespace
{

// A length of the layout in a window grown by `scale` with the desktop's text.
int Scaled(int length, qreal scale)
{
    return qRound(length * scale);
}

// Edges scaled, so that neighbours still meet.
QRect ToRect(const Place &p, qreal scale)
{
    const int left = Scaled(p.Left, scale), top = Scaled(p.Top, scale);
    return {left, top, Scaled(p.Left + p.Width, scale) - left,
            Scaled(p.Top + p.Height, scale) - top};
}

QLabel *MakeLabel(QWidget *parent, const Place &place, const QString &text, qreal scale)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(place.Name));
    label->setFont(LabelFont(scale));
    // Sized to its one line of text, as adjustSize() would, from a single
    // measurement instead of the three a label's size hint takes; in the font
    // a style sheet may give it.
    label->ensurePolished();
    const QFontMetricsF metrics(label->font());
    label->setGeometry(Scaled(place.Left, scale), Scaled(place.Top, scale),
                       static_cast<int>(std::ceil(metrics.horizontalAdvance(label->text()))),
                       static_cast<int>(std::ceil(metrics.height())));
    // Labels are controls too: the pointer over one is not over the window.
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

ColorBox *MakeBox(QWidget *parent, const QString &name, TColor color, const Place &place,
                  qreal scale)
{
    auto *box = new ColorBox(color, parent);
    box->setObjectName(name);
    box->setGeometry(ToRect(place, scale));
    return box;
}

PlaneField *MakeField(QWidget *parent, const Place &place, qreal scale)
{
    auto *field = new PlaneField(parent);
    field->setObjectName(QString::fromLatin1(place.Name));
    field->setGeometry(ToRect(place, scale));
    return field;
}

} // namespace

TSPRT8::TSPRT8(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("SPRT8"));
    setWindowTitle(tr("Tilvarn"));
    m_scale = DesktopTextScale();
    setFont(WindowFont(m_scale));

    // The window is built for the remembered kind of tile, in the colours.
    const RememberedChoices remembered = LoadChoices();
    m_document.SetTileKind(remembered.Kind);
    SetShownColours(remembered.Colours);
    InstallAccessibleInterfaces();
    m_hint = new ApplicationHint(this);
    m_clipboard = new ClipboardReader(this);
    createControls();
    createMenu();
    // Quits as elsewhere on the desktop, with no caption of its own.
    auto *quit = new QAction(this);
    // Where the platform's scheme has no Quit key, as on Windows, Ctrl+Q.
    QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (!quitKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Q)))
        quitKeys << QKeySequence(Qt::CTRL | Qt::Key_Q);
    quit->setShortcuts(quitKeys);
    connect(quit, &QAction::triggered, this, &TSPRT8::Exit1Click);
    addAction(quit);
    MakeAccessible(this);
    // Heard with the window until it is first left or F9 is found.
    setAccessibleDescription(Spoken::startHint());
    connect(m_hint, &ApplicationHint::changed, this, &TSPRT8::ShowStatus);
    // A change of kind reshapes the window before it is drawn from the document.
    const auto show = [this](unsigned aspects) {
        if (aspects & SpriteDocument::Kind)
            ShowHeight();
        ShowDocument(aspects);
        ShowBank(aspects);
    };
    m_document.SetListener(show);
    // A remembered kind other than the default changes the window built for it.
    if (m_document.ChosenKind() != TileKind{})
        show(SpriteDocument::Kind);
    setAcceptDrops(true);
    // Coming back from another window of ours counts as activation; coming
    // back from another program does not.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old && now && old->window() != this && now->window() == this)
            FormActivate();
    });

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    if (const QScreen *s = screen())
        move(CentredPlacement(size(), s->availableGeometry()));
}

TSPRT8::~TSPRT8() = default;

void TSPRT8::createControls()
{
    auto *form = new QWidget(this);
    form->setObjectName(QStringLiteral("Form"));
    form->setFixedSize(Scaled(Layout::ClientWidth, m_scale), Scaled(Layout::FormHeight, m_scale));
    form->setMouseTracking(true);
    form->installEventFilter(this);
    setCentralWidget(form);

    data_light = MakeField(form, Layout::DataLight, m_scale);
    light_plane = MakeLabel(form, Layout::LightLabel, tr("Data for the Light Plane:"), m_scale);
    dark_plane = MakeLabel(form, Layout::DarkLabel, tr("Data for the Dark Plane:"), m_scale);
    data_dark = MakeField(form, Layout::DataDark, m_scale);
    setTabOrder(data_light, data_dark);
    m_lastField = data_light;
    data_light->installEventFilter(this);
    data_dark->installEventFilter(this);
    // The labels name the fields for assistive technology.
    light_plane->setBuddy(data_light);
    dark_plane->setBuddy(data_dark);

    Bevel1 = new QFrame(form);
    Bevel1->setObjectName(QString::fromLatin1(Layout::Bevel.Name));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(ToRect(Layout::Bevel, m_scale));
    Bevel1->setAttribute(Qt::WA_NoMousePropagation);

    createCells(0, CellCount);
    MakeTable(Bevel1, {Panel.begin(), Panel.begin() + CellCount}, SpriteSide);

    const auto swatch = [&](int index, const char *name) {
        auto *box = MakeBox(form, QString::fromLatin1(name), Palette[index].Color,
                            Layout::Swatch(index), m_scale);
        box->setRole(ColorBox::Role::Swatch);
        box->setCursor(Qt::PointingHandCursor);
        box->setMouseTracking(true);
        ApplicationHint::setHint(box, GreyName(index));
        return box;
    };
    Select_White = swatch(GreyWhite, "Select_White");
    Select_Lightgray = swatch(GreyLightGray, "Select_Lightgray");
    Select_Darkgray = swatch(GreyDarkGray, "Select_Darkgray");
    Select_Black = swatch(GreyBlack, "Select_Black");
    color_select = MakeLabel(form, Layout::ColorSelectLabel, tr("Select Color:"), m_scale);
    current_color = MakeLabel(form, Layout::CurrentColorLabel, tr("Current Color:"), m_scale);
    CView =
        MakeBox(form, QString::fromLatin1(Layout::Preview.Name), clWhite, Layout::Preview, m_scale);
    CView->setRole(ColorBox::Role::Preview);
    current_color->setBuddy(CView);
    CView->setMouseTracking(true);
    ApplicationHint::setHint(CView, tr("Current Color"));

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

    StatusBar1 = new StatusLine(this);
    setStatusBar(StatusBar1);
    StatusBar1->setObjectName(QString::fromLatin1(Layout::StatusBar.Name));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(Scaled(Layout::StatusHeight, m_scale));

    data_light->setFocus();
}

void TSPRT8::createCells(int first, int last)
{
    for (int cell = first; cell < last; ++cell) {
        // Named without arg(), whose scan of the pattern costs more than
        // the 64 boxes' names are worth at every start.
        Panel[cell] = MakeBox(centralWidget(), QStringLiteral("Panel") + QString::number(cell + 1),
                              clWhite, Layout::Cell(cell), m_scale);
        Panel[cell]->setRole(ColorBox::Role::Cell, cell);
        connect(Panel[cell], &ColorBox::clicked, this, [this, cell] { PanelClick(cell); });
    }
}

void TSPRT8::createLowerLines()
{
    QWidget *form = centralWidget();
    data_lower_light = MakeField(form, Layout::DataLowerLight, m_scale);
    lower_light_plane =
        MakeLabel(form, Layout::LowerLightLabel, tr("Data for the Lower Light Plane:"), m_scale);
    lower_dark_plane =
        MakeLabel(form, Layout::LowerDarkLabel, tr("Data for the Lower Dark Plane:"), m_scale);
    data_lower_dark = MakeField(form, Layout::DataLowerDark, m_scale);
    setTabOrder(data_dark, data_lower_light);
    setTabOrder(data_lower_light, data_lower_dark);
    const std::pair<PlaneField *, QLabel *> lines[] = {{data_lower_light, lower_light_plane},
                                                       {data_lower_dark, lower_dark_plane}};
    for (const auto &[field, label] : lines) {
        field->installEventFilter(this);
        label->setBuddy(field);
        field->setAccessibleName(ShownWords(label->text()));
    }
    connect(data_lower_light, &PlaneField::clicked, this, &TSPRT8::data_lower_lightClick);
    connect(data_lower_dark, &PlaneField::clicked, this, &TSPRT8::data_lower_darkClick);
    connect(data_lower_light, &PlaneField::pointerMoved, this, &TSPRT8::data_lower_lightMouseMove);
    connect(data_lower_dark, &PlaneField::pointerMoved, this, &TSPRT8::data_lower_darkMouseMove);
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
    case QEvent::WindowDeactivate:
        ForgetStartHint();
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
    if (event->type() == QEvent::KeyPress && IsDataField(watched) &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        // Told as the field is about to copy: its selection, or its whole line.
        auto *field = static_cast<PlaneField *>(watched);
        const bool part = field->hasSelectedText() && field->selectedText() != field->text();
        Announce((part ? tr("Copied part of the %1 line") : tr("Copied the %1 line"))
                     .arg(PlaneName(field)));
    }
    if (event->type() == QEvent::KeyPress && IsDataField(watched))
        SayHistoryEnd(*static_cast<QKeyEvent *>(event));
    if (event->type() == QEvent::FocusIn && IsDataField(watched)) {
        m_lastField = static_cast<PlaneField *>(watched);
        // A click on a field, or anything else that gives it the focus,
        // ends painting with the keyboard there.
        if (keyboardPainting())
            EndKeyboardPainting(m_lastField);
    }
    return QMainWindow::eventFilter(watched, event);
}

// The grid and the window grown or shrunk for the sprite's height.
void TSPRT8::ShowHeight()
{
    const bool tall = m_document.ChosenKind().Tall;
    if (tall && !Panel[CellCount]) {
        createCells(CellCount, MostTiles * CellCount);
        createLowerLines();
    }
    // Never tall: the window stays as it was built.
    if (!Panel[CellCount])
        return;
    // A line about to go hands the keyboard to its upper counterpart.
    if (!tall && TargetTile() == 1) {
        PlaneField *upper = DarkFieldFocused() ? data_dark : data_light;
        if (m_lastField->hasFocus())
            upper->setFocus();
        m_lastField = upper;
    }
    for (int cell = CellCount; cell < MostTiles * CellCount; ++cell)
        Panel[cell]->setVisible(tall);
    for (QWidget *w :
         {static_cast<QWidget *>(data_lower_light), static_cast<QWidget *>(data_lower_dark),
          static_cast<QWidget *>(lower_light_plane), static_cast<QWidget *>(lower_dark_plane)})
        w->setVisible(tall);
    const int growth = tall ? Layout::TallGrowth : 0;
    for (int cell = 0; cell < MostTiles * CellCount; ++cell)
        Panel[cell]->setGeometry(
            ToRect(tall ? Layout::TallCell(cell) : Layout::Cell(cell), m_scale));
    Bevel1->setGeometry(ToRect(tall ? Layout::TallBevel : Layout::Bevel, m_scale));
    // Moved by whole places, so that each lands where it would at that top.
    const auto moveTo = [this](QWidget *w, Place place, int drop) {
        place.Top += drop;
        w->move(ToRect(place, m_scale).topLeft());
    };
    moveTo(color_select, Layout::ColorSelectLabel, growth);
    ColorBox *const swatches[] = {Select_White, Select_Lightgray, Select_Darkgray, Select_Black};
    for (int grey = 0; grey < PaletteSize; ++grey)
        moveTo(swatches[grey], Layout::Swatch(grey), growth);
    const int previewDrop = tall ? Layout::TallPreviewDrop : 0;
    moveTo(current_color, Layout::CurrentColorLabel, previewDrop);
    moveTo(CView, Layout::Preview, previewDrop);
    MakeTable(Bevel1, {Panel.begin(), Panel.begin() + m_document.Cells()}, SpriteSide);
    m_cursor.setRows(m_document.Cells() / SpriteSide);
    centralWidget()->setFixedSize(Scaled(Layout::ClientWidth, m_scale),
                                  Scaled(Layout::FormHeight + growth, m_scale));
    adjustSize();
}
