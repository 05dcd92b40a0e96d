#pragma once

#include "SpriteState.h"
#include "Tile.h"
#include "UndoHistory.h"

#include <QKeySequence>
#include <QMainWindow>

#include <array>
#include <functional>

class ApplicationHint;
class ColorBox;
class PlaneField;
class QAction;
class QKeySequence;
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
    explicit TSPRT8(SpriteState &sprite, QWidget *parent = nullptr);

    ApplicationHint *applicationHint() const { return m_hint; }

signals:
    void aboutRequested();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Editing and copying.
    void FormActivate();
    void PanelClick(int cell);
    void Select_WhiteClick();
    void Select_LightgrayClick();
    void Select_DarkgrayClick();
    void Select_BlackClick();
    void data_lightClick();
    void data_darkClick();
    void New1Click();
    void Exit1Click();
    void z801Click();
    void N68kdcb1Click();
    void N68kArray1Click();
    void About1Click();

    // The Edit menu.
    void Undo1Click();
    void Redo1Click();
    void Paste1Click();
    void CopyBothLines1Click();
    void CopyInterleavedTile1Click();
    void TransformSprite(Transform transform);

    // Status-bar guidance.
    void data_lightMouseMove();
    void data_darkMouseMove();
    void Select_WhiteMouseMove();
    void Select_LightgrayMouseMove();
    void Select_DarkgrayMouseMove();
    void Select_BlackMouseMove();
    void CViewMouseMove();
    void FormMouseMove();

    // Shared routines.
    void ChangeSprite(const Tile &before);
    void ShowSprite();
    void ShowHistory();
    void RefreshPlaneData();
    void ShowCurrentColor();
    void ChooseGrey(int index);
    void ChooseFormat(int index);
    void CopyLine(PlaneField *field);
    void ShowStatus(const QString &text);

    void createControls();
    QMenu *addMenu(const char *name, const char *caption);
    QAction *addItem(QMenu *menu, const char *name, const char *caption,
                     const QList<QKeySequence> &keys, void (TSPRT8::*handler)());
    QAction *addItem(QMenu *menu, const char *name, const char *caption,
                     const QList<QKeySequence> &keys, std::function<void()> handler);
    void createMenu();
    void createEditMenu();

    SpriteState &m_sprite;

    PlaneField *data_light = nullptr;
    QLabel *light_plane = nullptr;
    QLabel *dark_plane = nullptr;
    PlaneField *data_dark = nullptr;
    std::array<ColorBox *, CellCount> Panel{};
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
    QMenu *Format1 = nullptr;
    QAction *z801 = nullptr;
    QAction *N68kdcb1 = nullptr;
    QAction *N68kArray1 = nullptr;
    QMenu *N1 = nullptr;
    QAction *About1 = nullptr;
    QFrame *Bevel1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

    UndoHistory m_history;
    ApplicationHint *m_hint = nullptr;
    bool m_activatedBefore = false;
};
