#pragma once

#include "CellCursor.h"
#include "Colours.h"
#include "DroppedFile.h"
#include "Formats.h"
#include "SpriteDocument.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Announcement;
class BankView;
class QDockWidget;
class ApplicationHint;
struct ColourChoice;
class ClipboardReader;
struct Intake;
enum class Reading;
enum class TargetPlane;
class TAboutForm;
class ColorBox;
class PlaneField;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;

// The working window: the 8 x 8 grid, the palette, the preview, the two
// data lines, the menu and the status bar.
class TSPRT8 : public QMainWindow
{
    Q_OBJECT

public:
    explicit TSPRT8(QWidget *parent = nullptr);
    ~TSPRT8() override;

    // The sprite shown; whatever changes it, the window follows.
    SpriteDocument &document() { return m_document; }
    const SpriteDocument &document() const { return m_document; }
    ApplicationHint *applicationHint() const { return m_hint; }
    // Built, hidden, when first asked for: most sessions never show it, so
    // start-up does not pay for it.
    TAboutForm &aboutForm();
    // Opens the file as the bank, after asking about unsaved changes;
    // whether it opened.
    bool openBank(const QString &path);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    // A PNG or text file dropped anywhere on the window reads as a paste.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Unsaved changes of the bank are asked about first.
    void closeEvent(QCloseEvent *event) override;

private:
    // Sprite8unit.cpp: the window's words, what the status bar shows and a
    // screen reader hears; the rest of the window builds on these.
    void data_lightMouseMove();
    void data_darkMouseMove();
    void data_lower_lightMouseMove();
    void data_lower_darkMouseMove();
    void Select_WhiteMouseMove();
    void Select_LightgrayMouseMove();
    void Select_DarkgrayMouseMove();
    void Select_BlackMouseMove();
    void CViewMouseMove();
    void FormMouseMove();
    void ShowStatus(const QString &text);
    // A result the status bar shows and a screen reader hears.
    void ShowResult(const QString &text);
    // Tells a screen reader the result of a command.
    void Announce(const QString &text);
    QString PlaneName(const PlaneField *field) const;
    QString CursorDescription() const;
    QString CellName(int cell) const;
    bool SayHistoryEnd(const QKeyEvent &key);
    static QString KeyboardGuidance();
    static QString ReadingText(Reading how, TargetPlane target, int tile);
    bool keyboardPainting() const { return PaintWithKeyboard1 && PaintWithKeyboard1->isChecked(); }
    // Also while painting with the keyboard, when a cell has the focus.
    bool DarkFieldFocused() const
    {
        return m_lastField == data_dark || (data_lower_dark && m_lastField == data_lower_dark);
    }
    // The tile of that field's line: 1 for the lower tile's.
    int TargetTile() const
    {
        return data_lower_light &&
                       (m_lastField == data_lower_light || m_lastField == data_lower_dark)
                   ? 1
                   : 0;
    }
    bool IsDataField(const QObject *watched) const;

    // Sprite8View.cpp: the window drawn from the document.
    void ShowDocument(unsigned aspects);
    void ShowHistory();
    void RefreshPlaneData();
    void ShowCurrentColor();
    void ShowTileKind();
    void ShowSwatches();

    // Sprite8Handlers.cpp: the grid, the palette, the data lines, File,
    // Format and ?.
    void FormActivate();
    void PanelClick(int cell);
    void Select_WhiteClick();
    void Select_LightgrayClick();
    void Select_DarkgrayClick();
    void Select_BlackClick();
    void ChooseGrey(int grey);
    void data_lightClick();
    void data_darkClick();
    void data_lower_lightClick();
    void data_lower_darkClick();
    void CopyLine(PlaneField *field);
    void New1Click();
    void Exit1Click();
    void z801Click();
    void N68kdcb1Click();
    void N68kArray1Click();
    void ChooseFormat(int format, const QAction *item);
    // Remembered at once, and said as the item's words with its check mark.
    void ChooseTileKind(const TileKind &kind, const QAction *item);
    void About1Click();

    // Sprite8Keyboard.cpp: painting with the keyboard.
    void PaintWithKeyboard1Click();
    void StartKeyboardPainting();
    void EndKeyboardPainting(PlaneField *focusTo);
    void PaintAtCursor();
    void ReadAtCursor(int key);

    // Sprite8Edit.cpp: the Edit menu's history, copies and transforms.
    void Undo1Click();
    void Redo1Click();
    void CopyBothLines1Click();
    void CopyInterleavedTile1Click();
    void CopyPlanarTile1Click();
    void CopyGraphicsRows1Click();
    void CopyBinaryRows1Click();
    void CopyasImage1Click();
    void CopyAs(int dialect);
    void TransformSprite(Transform transform);
    void CopyText(const std::string &text);

    // Sprite8Import.cpp: what comes in, pasted or dropped.
    void Paste1Click();
    void PasteInterleavedTile1Click();
    void PastePlanarTile1Click();
    void PasteClipboard(KindLayout layout);
    void ShowImport(const Intake &in);
    void ChooseImport(const Intake &in);

    // Sprite8Menus.cpp: the menu bar, each item a row of its table.
    QMenu *addMenu(const char *name, const char *caption);
    QAction *addItem(QMenu *menu, const char *name, const char *caption,
                     const QList<QKeySequence> &keys, void (TSPRT8::*handler)());
    QAction *addItem(QMenu *menu, const char *name, const char *caption,
                     const QList<QKeySequence> &keys, std::function<void()> handler);
    void createMenu();
    void createEditMenu();
    void createTileMenu();

    // Sprite8Bank.cpp: a file of many sprites, the sprite edited one of them.
    void createBankMenu();
    void OpenBank1Click();
    void SaveBank1Click();
    void SaveBankAs1Click();
    void CloseBank1Click();
    void PreviousSprite1Click();
    void NextSprite1Click();
    void GoToSprite1Click();
    bool SaveBank();
    // Says so when no bank is open, and then is true.
    bool NoBankSaid();
    bool SaveBankTo(const QString &path);
    // Save, Discard or Cancel when the bank has unsaved changes; whether to
    // go on.
    bool KeepChangesAsked();
    void GoToSprite(int sprite);
    void ShowBank(unsigned aspects);

    // Sprite8Colours.cpp: the colours the greys are shown in, and the
    // palette copied in each machine's form.
    void createColoursMenu();
    // Shown at once, remembered and said, as a choice of the Tile menu is.
    void ChoosePreset(int preset);
    static QString PresetCaption(int preset);
    void ChooseColours(const ColourChoice &choice, const QString &words);
    void ShowColours();
    void AskEntries(int preset);
    void AskOwnColours(const ColourSet &colours, int grey);
    void AskPaletteFile();
    void LoadPaletteFile(const QString &path);
    void CopyPalette(int machine);

    // Sprite8Window.cpp: the window put together.
    void createControls();
    void createCells(int first, int last);
    // The grid, the lines and the window as tall as the sprite.
    void ShowHeight();
    // The lower tile's lines, made when the sprite first becomes 8 x 16.
    void createLowerLines();
    // The window's description names F9 until the window is first left or
    // F9 is used.
    void ForgetStartHint();

    SpriteDocument m_document;
    // How much the window is grown with the desktop's text: 1 at its own size.
    qreal m_scale = 1;

    PlaneField *data_light = nullptr;
    QLabel *light_plane = nullptr;
    QLabel *dark_plane = nullptr;
    PlaneField *data_dark = nullptr;
    // The lower tile's cells are made when the sprite first becomes 8 x 16.
    CellCursor::Cells Panel{};
    ColorBox *Select_White = nullptr;
    ColorBox *Select_Lightgray = nullptr;
    ColorBox *Select_Darkgray = nullptr;
    ColorBox *Select_Black = nullptr;
    QLabel *color_select = nullptr;
    QLabel *current_color = nullptr;
    ColorBox *CView = nullptr;
    QMenuBar *MainMenu1 = nullptr;
    QMenu *File1 = nullptr;
    QAction *New1 = nullptr;
    QAction *Exit1 = nullptr;
    QMenu *Edit1 = nullptr;
    QAction *Undo1 = nullptr;
    QAction *Redo1 = nullptr;
    QAction *PaintWithKeyboard1 = nullptr;
    QMenu *Format1 = nullptr;
    QAction *z801 = nullptr;
    QAction *N68kdcb1 = nullptr;
    QAction *N68kArray1 = nullptr;
    QMenu *Tile1 = nullptr;
    // The Tile menu's items, each with when it is checked.
    std::vector<std::pair<QAction *, std::function<bool(const TileKind &)>>> m_tileItems;
    QMenu *Bank1 = nullptr;
    BankView *m_bankView = nullptr;
    QDockWidget *m_bankDock = nullptr;
    QString m_bankPath;
    // Save writes there: a text of tiles only once Save As has chosen how.
    bool m_bankSaveable = false;
    QMenu *Colours1 = nullptr;
    // Indexed as the presets, then the user's own.
    QList<QAction *> ColourItem1;
    QAction *LoadPalette1 = nullptr;
    // Edit's, opening one item for each machine.
    QAction *CopyPalette1 = nullptr;
    QAction *CopyAs1 = nullptr;
    QMenu *N1 = nullptr;
    QAction *About1 = nullptr;
    QFrame *Bevel1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    PlaneField *data_lower_light = nullptr;
    QLabel *lower_light_plane = nullptr;
    QLabel *lower_dark_plane = nullptr;
    PlaneField *data_lower_dark = nullptr;

    CellCursor m_cursor{Panel};
    // The data field that has, or last had, the keyboard focus.
    PlaneField *m_lastField = nullptr;

    std::unique_ptr<TAboutForm> AboutForm;
    ApplicationHint *m_hint = nullptr;
    Announcement *m_announcement = nullptr;
    ClipboardReader *m_clipboard = nullptr;
    bool m_activatedBefore = false;
    // The file of the drag over the window, when the window would take it.
    std::optional<DroppedFile> m_dragged;
    // The sprite changed under the keyboard's cursor since the last result.
    bool m_rereadCell = false;
};
