// The menu bar: File, Edit, Format, Tile, Colours and ?, each item a row of its table.
#include "Sprite8unit.h"

#include "ApplicationHint.h"
#include "ColourChoice.h"
#include "Dialects.h"
#include "MachinePalette.h"
#include "MenuAccess.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

QMenu *TSPRT8::addMenu(const char *name, const char *caption)
{
    QMenu *m = MainMenu1->addMenu(tr(caption));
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
    QAction *a = menu->addAction(tr(caption), this, std::move(handler));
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

    File1 = addMenu("File1", QT_TR_NOOP("&File"));
    New1 = addItem(File1, "New1", QT_TR_NOOP("&New"), {Qt::CTRL | Qt::Key_N}, &TSPRT8::New1Click);
    Exit1 = addItem(File1, "Exit1", QT_TR_NOOP("Exit"), {}, &TSPRT8::Exit1Click);
    createEditMenu();
    Format1 = addMenu("Format1", QT_TR_NOOP("F&ormat"));
    // One item for each row of the table of formats, captioned from it.
    struct FormatItem {
        const char *Name;
        Qt::Key Key;
        void (TSPRT8::*Handler)();
        QAction *TSPRT8::*Kept;
    };
    static constexpr FormatItem FormatItems[] = {
        {"z801", Qt::Key_F6, &TSPRT8::z801Click, &TSPRT8::z801},
        {"N68kdcb1", Qt::Key_F7, &TSPRT8::N68kdcb1Click, &TSPRT8::N68kdcb1},
        {"N68kArray1", Qt::Key_F8, &TSPRT8::N68kArray1Click, &TSPRT8::N68kArray1},
    };
    static_assert(std::size(FormatItems) == PlaneFormats.size());
    for (std::size_t code = 0; code < PlaneFormats.size(); ++code) {
        const FormatItem &item = FormatItems[code];
        this->*item.Kept =
            addItem(Format1, item.Name, PlaneFormats[code].Caption, {item.Key}, item.Handler);
    }
    createTileMenu();
    createBankMenu();
    createColoursMenu();
    N1 = addMenu("N1", QT_TR_NOOP("&?"));
    About1 = addItem(N1, "About1", QT_TR_NOOP("&About"), {}, &TSPRT8::About1Click);

    for (QMenu *m : {File1, Edit1, Format1, Tile1, N1})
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
        {"Undo1", QT_TR_NOOP("&Undo"), {Qt::CTRL | Qt::Key_Z}, [](T &w) { w.Undo1Click(); }, QT_TR_NOOP("Undone"),
         &T::Undo1},
        {"Redo1", QT_TR_NOOP("&Redo"), {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y},
         [](T &w) { w.Redo1Click(); }, QT_TR_NOOP("Redone"), &T::Redo1},
        {},
        {"Paste1", QT_TR_NOOP("&Paste"), {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert},
         [](T &w) { w.Paste1Click(); }},
        {"PasteInterleavedTile1", QT_TR_NOOP("Paste I&nterleaved Tile"), {},
         [](T &w) { w.PasteInterleavedTile1Click(); }},
        {"PastePlanarTile1", QT_TR_NOOP("Paste Pl&anar Tile"), {}, [](T &w) { w.PastePlanarTile1Click(); }},
        {"CopyBothLines1", QT_TR_NOOP("Copy &Both Lines"), {Qt::CTRL | Qt::SHIFT | Qt::Key_C},
         [](T &w) { w.CopyBothLines1Click(); }, QT_TR_NOOP("Copied both lines")},
        {"CopyInterleavedTile1", QT_TR_NOOP("Copy &Interleaved Tile"), {},
         [](T &w) { w.CopyInterleavedTile1Click(); }, QT_TR_NOOP("Copied the interleaved tile")},
        {"CopyPlanarTile1", QT_TR_NOOP("Copy Planar &Tile"), {},
         [](T &w) { w.CopyPlanarTile1Click(); }, QT_TR_NOOP("Copied the planar tile")},
        {"CopyGraphicsRows1", QT_TR_NOOP("Copy &Graphics Rows"), {},
         [](T &w) { w.CopyGraphicsRows1Click(); }, QT_TR_NOOP("Copied the graphics rows")},
        {"CopyBinaryRows1", QT_TR_NOOP("Copy Binar&y Rows"), {}, [](T &w) { w.CopyBinaryRows1Click(); }},
        {"CopyasImage1", QT_TR_NOOP("Copy as I&mage"), {},
         [](T &w) { w.CopyasImage1Click(); }, QT_TR_NOOP("Copied as an image, with both lines")},
        // Opens one item for each machine, added with the Colours menu.
        {"CopyPalette1", QT_TR_NOOP("Copy Pal&ette"), {}, [](T &) {}, nullptr, &T::CopyPalette1},
        // Opens one item for each dialect, added below.
        {"CopyAs1", QT_TR_NOOP("C&opy As"), {}, [](T &) {}, nullptr, &T::CopyAs1},
        {},
        {"FlipHorizontally1", QT_TR_NOOP("Flip &Horizontally"), {Qt::SHIFT | Qt::Key_H},
         [](T &w) { w.TransformSprite(Transform::FlipHorizontal); }, QT_TR_NOOP("Flipped horizontally")},
        {"FlipVertically1", QT_TR_NOOP("Flip &Vertically"), {Qt::SHIFT | Qt::Key_V},
         [](T &w) { w.TransformSprite(Transform::FlipVertical); }, QT_TR_NOOP("Flipped vertically")},
        {"RotateClockwise1", QT_TR_NOOP("Rotate &Clockwise"), {Qt::SHIFT | Qt::Key_R},
         [](T &w) { w.TransformSprite(Transform::RotateClockwise); }, QT_TR_NOOP("Rotated clockwise")},
        {"ShiftUp1", QT_TR_NOOP("&Shift Up"), {Qt::ALT | Qt::Key_Up},
         [](T &w) { w.TransformSprite(Transform::ShiftUp); }, QT_TR_NOOP("Shifted up")},
        {"ShiftDown1", QT_TR_NOOP("Shift &Down"), {Qt::ALT | Qt::Key_Down},
         [](T &w) { w.TransformSprite(Transform::ShiftDown); }, QT_TR_NOOP("Shifted down")},
        {"ShiftLeft1", QT_TR_NOOP("Shift &Left"), {Qt::ALT | Qt::Key_Left},
         [](T &w) { w.TransformSprite(Transform::ShiftLeft); }, QT_TR_NOOP("Shifted left")},
        {"ShiftRight1", QT_TR_NOOP("Shi&ft Right"), {Qt::ALT | Qt::Key_Right},
         [](T &w) { w.TransformSprite(Transform::ShiftRight); }, QT_TR_NOOP("Shifted right")},
        {},
        {"PaintWithKeyboard1", QT_TR_NOOP("Paint with &Keyboard"), {Qt::Key_F9},
         [](T &w) { w.PaintWithKeyboard1Click(); }, nullptr, &T::PaintWithKeyboard1},
    };
    // clang-format on

    Edit1 = addMenu("Edit1", QT_TR_NOOP("&Edit"));
    for (const Row &row : Rows) {
        if (!row.Name) {
            Edit1->addSeparator();
            continue;
        }
        QAction *item = addItem(Edit1, row.Name, row.Caption, row.Keys, [this, &row] {
            row.Run(*this);
            if (row.Said)
                Announce(tr(row.Said));
        });
        if (row.Kept)
            this->*row.Kept = item;
    }
    auto *dialects = new QMenu(this);
    dialects->setObjectName(QStringLiteral("CopyAsMenu1"));
    for (std::size_t row = 0; row < std::size(Dialects); ++row) {
        const QByteArray name = "CopyAs_" + QByteArray(Dialects[row].Name);
        addItem(dialects, name.constData(), Dialects[row].Caption, {},
                [this, row] { CopyAs(static_cast<int>(row)); });
    }
    AssignAccessLetters(dialects);
    CopyAs1->setMenu(dialects);
    PaintWithKeyboard1->setCheckable(true);
    ShowHistory();
}

// The kind of tile: a row of the layouts for each, which exclude each other,
// then a row of the switches for each. An item is checked by the same row
// that says how it changes the kind.
void TSPRT8::createTileMenu()
{
    Tile1 = addMenu("Tile1", QT_TR_NOOP("&Tile"));
    const auto add = [this](const char *name, const char *caption,
                            std::function<void(TileKind &, bool)> apply,
                            std::function<bool(const TileKind &)> checked) {
        QAction *item = Tile1->addAction(tr(caption));
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item, apply](bool on) {
            TileKind kind = m_document.ChosenKind();
            apply(kind, on);
            ChooseTileKind(kind, item);
        });
        m_tileItems.push_back({item, std::move(checked)});
        return item;
    };
    auto *layouts = new QActionGroup(Tile1);
    for (const KindLayoutRow &row : KindLayouts) {
        const KindLayout layout = row.Layout;
        layouts->addAction(add(
            row.Item, row.Caption, [layout](TileKind &kind, bool) { kind.Layout = layout; },
            [layout](const TileKind &kind) { return kind.Layout == layout; }));
    }
    Tile1->addSeparator();
    for (const KindSwitch *row : KindSwitches) {
        bool TileKind::*field = row->Field;
        add(
            row->Item, row->Caption, [field](TileKind &kind, bool on) { kind.*field = on; },
            [field](const TileKind &kind) { return kind.*field; });
    }
    ShowTileKind();
}

// Greys, the presets and the user's own four as one radio group, each row of
// the presets an item.
void TSPRT8::createColoursMenu()
{
    Colours1 = addMenu("Colours1", QT_TR_NOOP("Co&lours"));
    auto *group = new QActionGroup(Colours1);
    for (int preset = 0; preset <= ColourChoice::Own; ++preset) {
        const QByteArray name =
            "Colours_" +
            QByteArray(preset == ColourChoice::Own ? "custom" : ColourPresets[preset].Name);
        QAction *item =
            addItem(Colours1, name.constData(), "", {}, [this, preset] { ChoosePreset(preset); });
        item->setText(PresetCaption(preset));
        item->setCheckable(true);
        group->addAction(item);
        ColourItem1 << item;
    }
    Colours1->addSeparator();
    LoadPalette1 = addItem(Colours1, "LoadPalette1", QT_TR_NOOP("&Load Palette..."), {},
                           [this] { AskPaletteFile(); });

    // Edit's Copy Palette opens one item for each machine.
    auto *machines = new QMenu(this);
    machines->setObjectName(QStringLiteral("CopyPaletteMenu1"));
    for (int machine = 0; machine < MachineCount; ++machine) {
        const PaletteMachine &row = PaletteMachines[machine];
        const QByteArray name = "CopyPalette_" + QByteArray(row.Name);
        addItem(machines, name.constData(), row.Caption, {},
                [this, machine] { CopyPalette(machine); });
    }
    AssignAccessLetters(machines);
    m_hint->followMenu(machines);
    CopyPalette1->setMenu(machines);
    ShowColours();
}

// A file of many sprites: open and save it, and move between its sprites.
// Without a bank, every item but Open says that none is open.
void TSPRT8::createBankMenu()
{
    struct Row {
        const char *Name;
        const char *Caption;
        QList<QKeySequence> Keys;
        void (TSPRT8::*Run)();
    };
    using T = TSPRT8;
    // clang-format off
    static const Row Rows[] = {
        {"OpenBank1", QT_TR_NOOP("&Open Bank..."), {Qt::CTRL | Qt::Key_O}, &T::OpenBank1Click},
        {"SaveBank1", QT_TR_NOOP("&Save Bank"), {Qt::CTRL | Qt::Key_S}, &T::SaveBank1Click},
        {"SaveBankAs1", QT_TR_NOOP("Save Bank &As..."), {Qt::CTRL | Qt::SHIFT | Qt::Key_S}, &T::SaveBankAs1Click},
        {"CloseBank1", QT_TR_NOOP("&Close Bank"), {}, &T::CloseBank1Click},
        {},
        {"PreviousSprite1", QT_TR_NOOP("&Previous Sprite"), {Qt::CTRL | Qt::Key_PageUp}, &T::PreviousSprite1Click},
        {"NextSprite1", QT_TR_NOOP("&Next Sprite"), {Qt::CTRL | Qt::Key_PageDown}, &T::NextSprite1Click},
        {"GoToSprite1", QT_TR_NOOP("&Go to Sprite..."), {Qt::CTRL | Qt::Key_G}, &T::GoToSprite1Click},
    };
    // clang-format on
    Bank1 = addMenu("Bank1", QT_TR_NOOP("&Bank"));
    for (const Row &row : Rows) {
        if (!row.Name) {
            Bank1->addSeparator();
            continue;
        }
        addItem(Bank1, row.Name, row.Caption, row.Keys, row.Run);
    }
    AssignAccessLetters(Bank1);
    ShowBank(0);
}
