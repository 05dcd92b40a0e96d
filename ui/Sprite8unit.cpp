#include "Sprite8unit.h"

#include "Accessibility.h"
#include "Announcement.h"
#include "ApplicationHint.h"
#include "ClipboardReader.h"
#include "ColorBox.h"
#include "DroppedFile.h"
#include "Fonts.h"
#include "ImageTile.h"
#include "Import.h"
#include "Layout.h"
#include "MenuAccess.h"
#include "PasteText.h"
#include "Placement.h"
#include "PlaneField.h"
#include "PlaneText.h"
#include "RefusalText.h"
#include "Sp8About.h"
#include "TileImage.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>

#include <cmath>

namespace
{

QRect ToRect(const Place &p)
{
    return {p.Left, p.Top, p.Width, p.Height};
}

QLabel *MakeLabel(QWidget *parent, const Place &place, const char *text)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(place.Name));
    label->setFont(LabelFont());
    // Sized to its one line of text, as adjustSize() would, from a single
    // measurement instead of the three a label's size hint takes.
    const QFontMetricsF metrics(label->font());
    label->setGeometry(place.Left, place.Top,
                       static_cast<int>(std::ceil(metrics.horizontalAdvance(label->text()))),
                       static_cast<int>(std::ceil(metrics.height())));
    // Labels are controls too: the pointer over one is not over the window.
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

ColorBox *MakeBox(QWidget *parent, const QString &name, TColor color, const Place &place)
{
    auto *box = new ColorBox(color, parent);
    box->setObjectName(name);
    box->setGeometry(ToRect(place));
    return box;
}

PlaneField *MakeField(QWidget *parent, const Place &place)
{
    auto *field = new PlaneField(parent);
    field->setObjectName(QString::fromLatin1(place.Name));
    field->setGeometry(ToRect(place));
    return field;
}

const QString &KeyboardGuidance()
{
    static const QString text =
        QStringLiteral("Arrows move, Space paints, 1–4 choose a grey, Esc ends");
    return text;
}

} // namespace

TSPRT8::TSPRT8(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("SPRT8"));
    setWindowTitle(QStringLiteral("Tilvarn"));
    setFont(WindowFont());

    m_hint = new ApplicationHint(this);
    m_clipboard = new ClipboardReader(this);
    createControls();
    createMenu();
    MakeAccessible(this);
    connect(m_hint, &ApplicationHint::changed, this, &TSPRT8::ShowStatus);
    m_document.SetListener([this](unsigned aspects) { ShowDocument(aspects); });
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
    form->setFixedSize(Layout::ClientWidth, Layout::FormHeight);
    form->setMouseTracking(true);
    form->installEventFilter(this);
    setCentralWidget(form);

    data_light = MakeField(form, Layout::DataLight);
    light_plane = MakeLabel(form, Layout::LightLabel, "Data for the Light Plane:");
    dark_plane = MakeLabel(form, Layout::DarkLabel, "Data for the Dark Plane:");
    data_dark = MakeField(form, Layout::DataDark);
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
    Bevel1->setGeometry(ToRect(Layout::Bevel));
    Bevel1->setAttribute(Qt::WA_NoMousePropagation);

    for (int cell = 0; cell < CellCount; ++cell) {
        // Named without arg(), whose scan of the pattern costs more than
        // the 64 boxes' names are worth at every start.
        Panel[cell] = MakeBox(form, QStringLiteral("Panel") + QString::number(cell + 1), clWhite,
                              Layout::Cell(cell));
        Panel[cell]->setRole(ColorBox::Role::Cell, cell);
        connect(Panel[cell], &ColorBox::clicked, this, [this, cell] { PanelClick(cell); });
    }

    const auto swatch = [&](int index, const char *name) {
        auto *box =
            MakeBox(form, QString::fromLatin1(name), Palette[index].Color, Layout::Swatch(index));
        box->setRole(ColorBox::Role::Swatch);
        box->setCursor(Qt::PointingHandCursor);
        box->setMouseTracking(true);
        ApplicationHint::setHint(box, QString::fromLatin1(Palette[index].Name));
        return box;
    };
    Select_White = swatch(GreyWhite, "Select_White");
    Select_Lightgray = swatch(GreyLightGray, "Select_Lightgray");
    Select_Darkgray = swatch(GreyDarkGray, "Select_Darkgray");
    Select_Black = swatch(GreyBlack, "Select_Black");
    color_select = MakeLabel(form, Layout::ColorSelectLabel, "Select Color:");
    current_color = MakeLabel(form, Layout::CurrentColorLabel, "Current Color:");
    CView = MakeBox(form, QString::fromLatin1(Layout::Preview.Name), clWhite, Layout::Preview);
    CView->setRole(ColorBox::Role::Preview);
    current_color->setBuddy(CView);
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
    StatusBar1->setObjectName(QString::fromLatin1(Layout::StatusBar.Name));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(Layout::StatusHeight);

    data_light->setFocus();
}

QMenu *TSPRT8::addMenu(const char *name, const char *caption)
{
    QMenu *m = MainMenu1->addMenu(QString::fromLatin1(caption));
    m->setObjectName(QString::fromLatin1(name));
    m_hint->followMenu(m);
    return m;
}

QAction *TSPRT8::addItem(QMenu *menu, const char *name, const char *caption,
                         const QList<QKeySequence> &keys, void (TSPRT8::*handler)())
{
    return addItem(menu, name, caption, keys, [this, handler] { (this->*handler)(); });
}

QAction *TSPRT8::addItem(QMenu *menu, const char *name, const char *caption,
                         const QList<QKeySequence> &keys, std::function<void()> handler)
{
    QAction *a = menu->addAction(QString::fromLatin1(caption), this, std::move(handler));
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcuts(keys);
    // Shortcuts still work while the About window has the focus.
    a->setShortcutContext(Qt::ApplicationShortcut);
    return a;
}

void TSPRT8::createMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    m_hint->followMenu(MainMenu1);

    File1 = addMenu("File1", "&File");
    New1 = addItem(File1, "New1", "&New", {Qt::CTRL | Qt::Key_N}, &TSPRT8::New1Click);
    Exit1 = addItem(File1, "Exit1", "Exit", {}, &TSPRT8::Exit1Click);
    createEditMenu();
    Format1 = addMenu("Format1", "F&ormat");
    z801 = addItem(Format1, "z801", "&z80", {Qt::Key_F6}, &TSPRT8::z801Click);
    N68kdcb1 = addItem(Format1, "N68kdcb1", "&68k (dc.b)", {Qt::Key_F7}, &TSPRT8::N68kdcb1Click);
    N68kArray1 =
        addItem(Format1, "N68kArray1", "68k (%Array)", {Qt::Key_F8}, &TSPRT8::N68kArray1Click);
    N1 = addMenu("N1", "&?");
    About1 = addItem(N1, "About1", "&About", {}, &TSPRT8::About1Click);

    for (QMenu *m : {File1, Edit1, Format1, N1})
        AssignAccessLetters(m);
    AssignAccessLetters(MainMenu1);
}

// Undo, paste and copy, and the transforms, top to bottom; a row without a
// name is a separator. None of the keys is one the data fields use for
// selecting and copying. Every item marks its own access letter and no two
// share one; "&Undo" and "&Redo" keep theirs, so two shifts take another
// letter of their caption.
void TSPRT8::createEditMenu()
{
    struct Row {
        const char *Name;
        const char *Caption;
        QList<QKeySequence> Keys;
        void (*Run)(TSPRT8 &);
        const char *Said = nullptr; // the result, for a screen reader
        QAction *TSPRT8::*Kept = nullptr;
    };
    using T = TSPRT8;
    // clang-format off
    static const Row Rows[] = {
        {"Undo1", "&Undo", {Qt::CTRL | Qt::Key_Z}, [](T &w) { w.Undo1Click(); }, "Undone",
         &T::Undo1},
        {"Redo1", "&Redo", {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y},
         [](T &w) { w.Redo1Click(); }, "Redone", &T::Redo1},
        {},
        {"Paste1", "&Paste", {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert},
         [](T &w) { w.Paste1Click(); }},
        {"PasteInterleavedTile1", "Paste I&nterleaved Tile", {},
         [](T &w) { w.PasteInterleavedTile1Click(); }},
        {"PastePlanarTile1", "Paste Pl&anar Tile", {}, [](T &w) { w.PastePlanarTile1Click(); }},
        {"CopyBothLines1", "Copy &Both Lines", {Qt::CTRL | Qt::SHIFT | Qt::Key_C},
         [](T &w) { w.CopyBothLines1Click(); }, "Copied both lines"},
        {"CopyInterleavedTile1", "Copy &Interleaved Tile", {},
         [](T &w) { w.CopyInterleavedTile1Click(); }, "Copied the interleaved tile"},
        {"CopyPlanarTile1", "Copy Planar &Tile", {},
         [](T &w) { w.CopyPlanarTile1Click(); }, "Copied the planar tile"},
        {"CopyGraphicsRows1", "Copy &Graphics Rows", {},
         [](T &w) { w.CopyGraphicsRows1Click(); }, "Copied the graphics rows"},
        {"CopyBinaryRows1", "Copy Binar&y Rows", {}, [](T &w) { w.CopyBinaryRows1Click(); }},
        {"CopyasImage1", "Copy as I&mage", {},
         [](T &w) { w.CopyasImage1Click(); }, "Copied as an image, with both lines"},
        {},
        {"FlipHorizontally1", "Flip &Horizontally", {Qt::SHIFT | Qt::Key_H},
         [](T &w) { w.TransformSprite(Transform::FlipHorizontal); }, "Flipped horizontally"},
        {"FlipVertically1", "Flip &Vertically", {Qt::SHIFT | Qt::Key_V},
         [](T &w) { w.TransformSprite(Transform::FlipVertical); }, "Flipped vertically"},
        {"RotateClockwise1", "Rotate &Clockwise", {Qt::SHIFT | Qt::Key_R},
         [](T &w) { w.TransformSprite(Transform::RotateClockwise); }, "Rotated clockwise"},
        {"ShiftUp1", "&Shift Up", {Qt::ALT | Qt::Key_Up},
         [](T &w) { w.TransformSprite(Transform::ShiftUp); }, "Shifted up"},
        {"ShiftDown1", "Shift &Down", {Qt::ALT | Qt::Key_Down},
         [](T &w) { w.TransformSprite(Transform::ShiftDown); }, "Shifted down"},
        {"ShiftLeft1", "Shift &Left", {Qt::ALT | Qt::Key_Left},
         [](T &w) { w.TransformSprite(Transform::ShiftLeft); }, "Shifted left"},
        {"ShiftRight1", "Shi&ft Right", {Qt::ALT | Qt::Key_Right},
         [](T &w) { w.TransformSprite(Transform::ShiftRight); }, "Shifted right"},
        {},
        {"PaintWithKeyboard1", "Paint with &Keyboard", {Qt::Key_F9},
         [](T &w) { w.PaintWithKeyboard1Click(); }, nullptr, &T::PaintWithKeyboard1},
    };
    // clang-format on

    Edit1 = addMenu("Edit1", "&Edit");
    for (const Row &row : Rows) {
        if (!row.Name) {
            Edit1->addSeparator();
            continue;
        }
        QAction *item = addItem(Edit1, row.Name, row.Caption, row.Keys, [this, &row] {
            row.Run(*this);
            if (row.Said)
                Announce(QString::fromLatin1(row.Said));
        });
        if (row.Kept)
            this->*row.Kept = item;
    }
    PaintWithKeyboard1->setCheckable(true);
    ShowHistory();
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
    if (event->type() == QEvent::KeyPress && (watched == data_light || watched == data_dark) &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        // Told as the field is about to copy: its selection, or its whole line.
        auto *field = static_cast<PlaneField *>(watched);
        const bool part = field->hasSelectedText() && field->selectedText() != field->text();
        Announce((part ? QStringLiteral("Copied part of the ") : QStringLiteral("Copied the ")) +
                 PlaneName(field) + QStringLiteral(" line"));
    }
    if (event->type() == QEvent::FocusIn && (watched == data_light || watched == data_dark)) {
        m_lastField = static_cast<PlaneField *>(watched);
        // A click on a field, or anything else that gives it the focus,
        // ends painting with the keyboard there.
        if (keyboardPainting())
            EndKeyboardPainting(m_lastField);
    }
    return QMainWindow::eventFilter(watched, event);
}

// While painting with the keyboard, keys the focused cell leaves alone come
// here: they move the cursor, paint, choose a grey or end the painting.
// Shortcuts are taken before, so every menu key keeps working.
void TSPRT8::keyPressEvent(QKeyEvent *event)
{
    if (!keyboardPainting())
        return QMainWindow::keyPressEvent(event);
    static constexpr void (TSPRT8::*Swatches[])() = {
        &TSPRT8::Select_WhiteClick, &TSPRT8::Select_LightgrayClick, &TSPRT8::Select_DarkgrayClick,
        &TSPRT8::Select_BlackClick};
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && key == Qt::Key_Escape)
        EndKeyboardPainting(m_lastField);
    else if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter))
        PaintAtCursor();
    else if (plain && key >= Qt::Key_1 && key < Qt::Key_1 + PaletteSize)
        (this->*Swatches[key - Qt::Key_1])();
    else if (const int cell = m_cursor.target(*event); cell >= 0)
        m_cursor.moveTo(cell);
    else
        QMainWindow::keyPressEvent(event);
}

// Tab and Shift+Tab from the grid end painting with the keyboard rather than
// walking the cells.
bool TSPRT8::focusNextPrevChild(bool next)
{
    if (!keyboardPainting())
        return QMainWindow::focusNextPrevChild(next);
    EndKeyboardPainting(m_lastField);
    return true;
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
    // The cell used last is where the keyboard goes on.
    m_cursor.moveTo(cell);
    m_document.PaintPixel(cell);
}

void TSPRT8::Select_WhiteClick()
{
    m_document.SelectColor(GreyWhite);
}
void TSPRT8::Select_LightgrayClick()
{
    m_document.SelectColor(GreyLightGray);
}
void TSPRT8::Select_DarkgrayClick()
{
    m_document.SelectColor(GreyDarkGray);
}
void TSPRT8::Select_BlackClick()
{
    m_document.SelectColor(GreyBlack);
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
    m_document.ClearSprite();
    Announce(QStringLiteral("New sprite"));
}

void TSPRT8::Exit1Click()
{
    close();
}

void TSPRT8::z801Click()
{
    ChooseFormat(FormatZ80, z801);
}
void TSPRT8::N68kdcb1Click()
{
    ChooseFormat(Format68kDcb, N68kdcb1);
}
void TSPRT8::N68kArray1Click()
{
    ChooseFormat(FormatArray, N68kArray1);
}

TAboutForm &TSPRT8::aboutForm()
{
    if (!AboutForm)
        AboutForm = std::make_unique<TAboutForm>();
    return *AboutForm;
}

void TSPRT8::About1Click()
{
    aboutForm().ShowInFront();
}

void TSPRT8::Undo1Click()
{
    m_document.Undo();
}

void TSPRT8::Redo1Click()
{
    m_document.Redo();
}

void TSPRT8::Paste1Click()
{
    PasteClipboard(PasteLayout::Automatic);
}

void TSPRT8::PasteInterleavedTile1Click()
{
    PasteClipboard(PasteLayout::Interleaved);
}

void TSPRT8::PastePlanarTile1Click()
{
    PasteClipboard(PasteLayout::Planar);
}

void TSPRT8::CopyBothLines1Click()
{
    CopyText(BuildBothLines(m_document.State()));
}

void TSPRT8::CopyInterleavedTile1Click()
{
    CopyText(BuildTileLine(m_document.State()));
}

void TSPRT8::CopyPlanarTile1Click()
{
    CopyText(BuildPlanarTileLine(m_document.State()));
}

void TSPRT8::CopyGraphicsRows1Click()
{
    CopyText(BuildGraphicsRows(m_document.State()));
}

void TSPRT8::CopyBinaryRows1Click()
{
    const SpriteState &s = m_document.State();
    CopyText(BuildBinaryRows(DarkFieldFocused() ? s.DarkPlane : s.LightPlane, s.FormatIndex));
    Announce(QStringLiteral("Copied the binary rows of the ") + PlaneName(m_lastField));
}

// The image, one pixel per cell, for image editors and tile converters; the
// two lines beside it for text editors.
void TSPRT8::CopyasImage1Click()
{
    const Tile tile = m_document.Bytes();
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/png"), TilePng(tile));
    data->setImageData(TileImage(tile));
    data->setText(QString::fromLatin1(BuildBothLines(m_document.State())));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TSPRT8::TransformSprite(Transform transform)
{
    m_document.Transform(transform);
}

void TSPRT8::PaintWithKeyboard1Click()
{
    // The item has already changed its check mark.
    if (PaintWithKeyboard1->isChecked())
        StartKeyboardPainting();
    else
        EndKeyboardPainting(m_lastField);
}

// Painted as a click paints; the cell's new name is heard even where the
// change of name is not carried to the screen reader.
void TSPRT8::PaintAtCursor()
{
    PanelClick(m_cursor.cell());
    if (QAccessible::isActive())
        Announce(
            QAccessible::queryAccessibleInterface(Panel[m_cursor.cell()])->text(QAccessible::Name));
}

void TSPRT8::StartKeyboardPainting()
{
    PaintWithKeyboard1->setChecked(true);
    m_cursor.show(CursorDescription());
    ShowStatus(KeyboardGuidance());
}

void TSPRT8::EndKeyboardPainting(PlaneField *focusTo)
{
    PaintWithKeyboard1->setChecked(false);
    m_cursor.hide();
    if (StatusBar1->currentMessage() == KeyboardGuidance())
        ShowStatus(QString());
    focusTo->setFocus(Qt::OtherFocusReason);
}

bool TSPRT8::keyboardPainting() const
{
    return PaintWithKeyboard1 && PaintWithKeyboard1->isChecked();
}

QString TSPRT8::CursorDescription() const
{
    return QStringLiteral("Painting with ") +
           QString::fromLatin1(PaletteRow(m_document.State().ColorIndex).Name);
}

void TSPRT8::dragEnterEvent(QDragEnterEvent *event)
{
    // Decided once per drag: the offered files do not change on the way.
    m_dragTaken = DroppableFile(event->mimeData()) && (event->possibleActions() & Qt::CopyAction);
    dragMoveEvent(event);
}

void TSPRT8::dragMoveEvent(QDragMoveEvent *event)
{
    // Always a copy: a move would have the source delete the user's file.
    if (m_dragTaken) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TSPRT8::dropEvent(QDropEvent *event)
{
    const std::optional<DroppedFile> file = DroppableFile(event->mimeData());
    if (!file || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    ShowImport(ImportFile(*file));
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
               QString::fromLatin1(PaletteRow(m_document.State().ColorIndex).Name));
}

void TSPRT8::FormMouseMove()
{
    ShowStatus(QString());
}

// --- Shared routines --------------------------------------------------------

// Puts in what came in, as one undo step, and says how it was read or why
// nothing changed.
void TSPRT8::ShowImport(const Imported &imported)
{
    if (imported.Refused) {
        ShowResult(RefusalText(*imported.Refused));
        return;
    }
    // One plane goes to the field that has, or last had, the focus.
    const TargetPlane target = DarkFieldFocused() ? TargetPlane::Dark : TargetPlane::Light;
    m_document.ReplaceTile(imported.Into(m_document.Bytes(), target));
    QString how;
    switch (imported.How) {
    case ImportReading::OnePlane:
        how = target == TargetPlane::Dark ? QStringLiteral("Pasted into the Dark Plane")
                                          : QStringLiteral("Pasted into the Light Plane");
        break;
    case ImportReading::PlanarTile:
        how = QStringLiteral("Pasted a planar tile: light plane, then dark plane");
        break;
    case ImportReading::InterleavedTile:
        how = QStringLiteral("Pasted an interleaved tile: light and dark byte of each row");
        break;
    case ImportReading::PixelRows:
        how = QStringLiteral("Pasted a tile from its pixel rows");
        break;
    case ImportReading::Image:
        how = QStringLiteral("Pasted a tile from an image");
        break;
    }
    ShowResult(how);
}

// Every change of the document ends here, and the window is drawn again from
// it: the cells, the lines and what can be undone all come from the planes.
void TSPRT8::ShowDocument(unsigned aspects)
{
    const SpriteState &sprite = m_document.State();
    if (aspects & SpriteDocument::Planes) {
        for (int cell = 0; cell < CellCount; ++cell)
            Panel[cell]->setColor(Palette[GreyAt(sprite, cell)].Color);
        ShowHistory();
    }
    if (aspects & SpriteDocument::Grey) {
        ShowCurrentColor();
        m_cursor.describe(CursorDescription());
        if (keyboardPainting())
            Announce(CursorDescription());
    }
    if (aspects & (SpriteDocument::Planes | SpriteDocument::Format))
        RefreshPlaneData();
}

void TSPRT8::ShowHistory()
{
    Undo1->setEnabled(m_document.CanUndo());
    Redo1->setEnabled(m_document.CanRedo());
}

void TSPRT8::RefreshPlaneData()
{
    // Only a changed line replaces the text, so an unchanged field keeps its selection.
    const auto show = [](PlaneField *field, const Plane &plane, int format) {
        const QString line = QString::fromLatin1(BuildPlaneLine(plane, format));
        if (field->text() != line)
            field->setText(line);
    };
    const SpriteState &sprite = m_document.State();
    show(data_light, sprite.LightPlane, sprite.FormatIndex);
    show(data_dark, sprite.DarkPlane, sprite.FormatIndex);
}

void TSPRT8::ShowCurrentColor()
{
    CView->setColor(PaletteRow(m_document.State().ColorIndex).Color);
}

void TSPRT8::CopyLine(PlaneField *field)
{
    field->selectAll();
    field->copy();
    Announce(QStringLiteral("Copied the ") + PlaneName(field) + QStringLiteral(" line"));
}

void TSPRT8::ChooseFormat(int format, const QAction *item)
{
    m_document.SetFormat(format);
    Announce(QStringLiteral("Format ") + ShownWords(item->text()));
}

QString TSPRT8::PlaneName(const PlaneField *field) const
{
    return field == data_dark ? QStringLiteral("Dark Plane") : QStringLiteral("Light Plane");
}

// A result the status bar shows is heard as well.
void TSPRT8::ShowResult(const QString &text)
{
    ShowStatus(text);
    Announce(text);
}

// Only while assistive technology listens: nothing is made otherwise.
void TSPRT8::Announce(const QString &text)
{
    if (!QAccessible::isActive())
        return;
    if (!m_announcement)
        m_announcement = new Announcement(this);
    m_announcement->say(text);
}

// The answers may come later, from the event loop; a press while the
// clipboard is still being read is dropped.
void TSPRT8::PasteClipboard(PasteLayout layout)
{
    ImportClipboard(*m_clipboard, layout,
                    [this](const Imported &imported) { ShowImport(imported); });
}

// The text copies: plain text and nothing else.
void TSPRT8::CopyText(const std::string &text)
{
    QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
}

// Also while painting with the keyboard, when a cell has the focus.
bool TSPRT8::DarkFieldFocused() const
{
    return m_lastField == data_dark;
}

// While painting with the keyboard, its guidance stands wherever the
// pointer would leave the status bar empty.
void TSPRT8::ShowStatus(const QString &text)
{
    const QString &shown = text.isEmpty() && keyboardPainting() ? KeyboardGuidance() : text;
    if (StatusBar1->currentMessage() != shown)
        StatusBar1->showMessage(shown);
}
