// Painting with the keyboard on the real window: keys typed where the focus
// is, as a keyboard-only user types them, and what the window shows after.
#define QTEST_QPA_MOUSE_HANDLING

#include "ColorBox.h"
#include "Colors.h"
#include "Layout.h"
#include "Named.h"
#include "PlaneField.h"
#include "Sp8About.h"
#include "Sprite8unit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
const QString Guidance = QStringLiteral("Arrows move, Space paints, 1–4 choose a grey, Esc ends");

// "0:3 9:1": cell 0 black, cell 9 light grey, every other cell white.
std::array<int, CellCount> Picture(const QString &painted)
{
    std::array<int, CellCount> greys{};
    for (const QString &p : painted.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        greys[std::size_t(p.section(QLatin1Char(':'), 0, 0).toInt())] =
            p.section(QLatin1Char(':'), 1, 1).toInt();
    return greys;
}
} // namespace

class KeyboardTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TSPRT8> window;

    const SpriteState &state() const { return window->document().State(); }
    template <typename T = QWidget> T *find(const QString &name) const
    {
        return Named<T>(window.get(), name);
    }
    ColorBox *cell(int index) const
    {
        return find<ColorBox>(QStringLiteral("Panel%1").arg(index + 1));
    }
    QAction *item() const { return find<QAction>("PaintWithKeyboard1"); }
    QString status() const { return window->statusBar()->currentMessage(); }

    // Each word a key as QKeySequence writes it ("Ctrl+Home", "Space", "4"),
    // typed into whatever has the focus.
    static void type(const QString &keys)
    {
        for (const QString &word : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QKeySequence k(word);
            QVERIFY2(k.count() == 1, qPrintable(word));
            QWidget *to = QApplication::focusWidget();
            QVERIFY2(to, qPrintable(word));
            QTest::keyClick(to, k[0].key(), k[0].keyboardModifiers());
        }
    }

    // The cell that shows the cursor, or -1.
    int cursorCell() const
    {
        int shown = -1;
        for (int c = 0; c < CellCount; ++c)
            if (cell(c)->cursorShown()) {
                if (shown >= 0)
                    return -2; // never two
                shown = c;
            }
        return shown;
    }

    // The cells only the cursor's can take the focus, and only while shown.
    void checkFocusPolicies()
    {
        for (int c = 0; c < CellCount; ++c)
            QCOMPARE(cell(c)->focusPolicy(), c == cursorCell() ? Qt::TabFocus : Qt::NoFocus);
    }

    void checkPicture(const QString &painted)
    {
        const std::array<int, CellCount> greys = Picture(painted);
        for (int c = 0; c < CellCount; ++c) {
            QCOMPARE(GreyAt(state(), c), greys[std::size_t(c)]);
            QCOMPARE(cell(c)->color(), Palette[std::size_t(greys[std::size_t(c)])].Color);
        }
    }

private slots:
    void init()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        window = std::make_unique<TSPRT8>();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    void offAtStart()
    {
        QCOMPARE(QApplication::focusWidget(), find("data_light"));
        QVERIFY(item()->isCheckable());
        QVERIFY(!item()->isChecked());
        QCOMPARE(cursorCell(), -1);
        checkFocusPolicies();
    }

    // Keys typed from the field `start`: the sprite, grey, cursor cell (-1:
    // none shown) and focus they leave. Rows without F9 are the window as it
    // always was.
    void keys_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("painted");
        QTest::addColumn<int>("grey");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("focus");
        const QString light = QStringLiteral("data_light"), dark = QStringLiteral("data_dark");

        QTest::newRow("off: Tab to the dark field") << light << "Tab"
                                                    << "" << 0 << -1 << dark;
        QTest::newRow("off: Tab back") << light << "Tab Tab"
                                       << "" << 0 << -1 << light;
        QTest::newRow("off: Shift+Tab") << dark << "Shift+Tab"
                                        << "" << 0 << -1 << light;
        QTest::newRow("off: digits, Space and Enter are inert")
            << light << "4 3 2 1 4 Space Return Enter"
            << "" << 0 << -1 << light;
        QTest::newRow("off: arrows stay in the field")
            << dark << "4 Left Right Up Down Home End Ctrl+Home Escape"
            << "" << 0 << -1 << dark;

        QTest::newRow("F9 starts at the top-left") << light << "F9"
                                                   << "" << 0 << 0 << "Panel1";
        QTest::newRow("arrows") << light << "F9 Right Right Down"
                                << "" << 0 << 10 << "Panel11";
        QTest::newRow("keypad arrows") << light << "F9 Num+Right Num+Down"
                                       << "" << 0 << 9 << "Panel10";
        QTest::newRow("stops at the top-left") << light << "F9 Left Up"
                                               << "" << 0 << 0 << "Panel1";
        QTest::newRow("stops at the bottom-right") << light << "F9 Ctrl+End Right Down"
                                                   << "" << 0 << 63 << "Panel64";
        QTest::newRow("End and Home of the row") << light << "F9 Down Down Right End"
                                                 << "" << 0 << 23 << "Panel24";
        QTest::newRow("Home") << light << "F9 Down Down Right End Left Home"
                              << "" << 0 << 16 << "Panel17";
        QTest::newRow("Ctrl+End, Ctrl+Home") << light << "F9 Ctrl+End Up Ctrl+Home Right"
                                             << "" << 0 << 1 << "Panel2";
        QTest::newRow("Space paints with the grey") << light << "F9 4 Space"
                                                    << "0:3" << 3 << 0 << "Panel1";
        QTest::newRow("Enter paints") << light << "F9 2 Right Return"
                                      << "1:1" << 1 << 1 << "Panel2";
        QTest::newRow("keypad Enter paints") << light << "F9 3 Down Num+Enter"
                                             << "8:2" << 2 << 8 << "Panel9";
        QTest::newRow("digits 1 to 4 choose the greys")
            << light << "F9 4 Space 3 Right Space 2 Right Space 1 Right Space"
            << "0:3 1:2 2:1" << 0 << 3 << "Panel4";
        QTest::newRow("keypad digits") << light << "F9 Num+4 Space"
                                       << "0:3" << 3 << 0 << "Panel1";
        QTest::newRow("other digits choose nothing") << light << "F9 2 5 0 9 Space"
                                                     << "0:1" << 1 << 0 << "Panel1";
        QTest::newRow("Alt+arrows shift, the cursor stays")
            << light << "F9 4 Space Alt+Right Alt+Down"
            << "9:3" << 3 << 0 << "Panel1";
        QTest::newRow("Shift+H flips, the cursor stays") << light << "F9 4 Right Space Shift+H"
                                                         << "6:3" << 3 << 1 << "Panel2";
        QTest::newRow("Ctrl+Z undoes one painted cell") << light << "F9 4 Space Right Space Ctrl+Z"
                                                        << "0:3" << 3 << 1 << "Panel2";
        QTest::newRow("Ctrl+N clears, the grey stays") << light << "F9 4 Space Right Space Ctrl+N"
                                                       << "" << 3 << 1 << "Panel2";

        QTest::newRow("Escape ends, to the light field") << light << "F9 4 Right Space Escape"
                                                         << "1:3" << 3 << -1 << light;
        QTest::newRow("Escape ends, to the dark field") << dark << "F9 Right Escape"
                                                        << "" << 0 << -1 << dark;
        QTest::newRow("F9 ends") << dark << "F9 Down F9"
                                 << "" << 0 << -1 << dark;
        QTest::newRow("Tab ends, to the field it came from, not the next") << dark << "F9 Tab"
                                                                           << "" << 0 << -1 << dark;
        QTest::newRow("Shift+Tab ends") << light << "F9 Shift+Tab"
                                        << "" << 0 << -1 << light;
        QTest::newRow("keys after the end are the field's again")
            << light << "F9 Escape 4 Space Tab"
            << "" << 0 << -1 << dark;
        QTest::newRow("F9 again starts on the cell used last") << light << "F9 Right Down Escape F9"
                                                               << "" << 0 << 9 << "Panel10";
    }

    void keys()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, painted);
        QFETCH(int, grey);
        QFETCH(int, cursor);
        QFETCH(QString, focus);
        find(start)->setFocus();
        type(keys);
        checkPicture(painted);
        QCOMPARE(state().ColorIndex, grey);
        QCOMPARE(find<ColorBox>("CView")->color(), Palette[std::size_t(grey)].Color);
        QCOMPARE(cursorCell(), cursor);
        QCOMPARE(item()->isChecked(), cursor >= 0);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        checkFocusPolicies();
    }

    // The whole task from the keyboard: a black diagonal, and its light
    // line on the clipboard.
    void diagonalAndCopy()
    {
        type(QStringLiteral("F9 4 Space"));
        for (int i = 0; i < 7; ++i)
            type(QStringLiteral("Down Right Space"));
        type(QStringLiteral("Escape Ctrl+C"));
        const QString diagonal = QStringLiteral("0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01");
        QCOMPARE(QGuiApplication::clipboard()->text(), diagonal);
        QCOMPARE(find<PlaneField>("data_dark")->text(), diagonal);
        QCOMPARE(QApplication::focusWidget(), find("data_light"));
        QCOMPARE(cursorCell(), -1);
    }

    // A painted cell is one undo step; painting it again with its own grey
    // is none.
    void spaceIsOneUndoStepAtMost()
    {
        auto *undo = find<QAction>("Undo1");
        type(QStringLiteral("F9 Space"));
        QVERIFY(!undo->isEnabled());
        type(QStringLiteral("4 Space Space"));
        QVERIFY(undo->isEnabled());
        type(QStringLiteral("Ctrl+Z"));
        QVERIFY(!undo->isEnabled());
        checkPicture(QString());
    }

    // Every shortcut of the File, Edit and Format menus is taken from the
    // grid; only F9 ends the painting.
    void menuKeysWorkFromTheGrid_data()
    {
        QTest::addColumn<QString>("name");
        const TSPRT8 reference;
        for (const char *menu : {"File1", "Edit1", "Format1"})
            for (const QAction *a : Named<QMenu>(&reference, QString::fromLatin1(menu))->actions())
                for (const QKeySequence &k : a->shortcuts())
                    QTest::addRow("%s %s", qPrintable(a->objectName()), qPrintable(k.toString()))
                        << a->objectName() + QLatin1Char('|') + k.toString();
    }

    void menuKeysWorkFromTheGrid()
    {
        QFETCH(QString, name);
        auto *action = find<QAction>(name.section(QLatin1Char('|'), 0, 0));
        const QString key = name.section(QLatin1Char('|'), 1);
        type(QStringLiteral("F9 4 Space Right Space Ctrl+Z Right"));
        QSignalSpy triggered(action, &QAction::triggered);
        type(key);
        QCOMPARE(triggered.count(), 1);
        const bool ends = action == item();
        QCOMPARE(item()->isChecked(), !ends);
        QCOMPARE(cursorCell(), ends ? -1 : 2);
        QCOMPARE(QApplication::focusWidget(), ends ? find("data_light") : cell(2));
    }

    // Choosing the item from the menu with its letters starts and ends it.
    void fromTheMenu()
    {
        find("data_dark")->setFocus();
        QTest::keyClick(window.get(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_K);
        QVERIFY(item()->isChecked());
        QCOMPARE(QApplication::focusWidget(), cell(0));
        type(QStringLiteral("Right"));
        QTest::keyClick(window.get(), Qt::Key_E, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_K);
        QVERIFY(!item()->isChecked());
        QCOMPARE(cursorCell(), -1);
        QCOMPARE(QApplication::focusWidget(), find("data_dark"));
    }

    // A click on a field ends it there; a click on a cell paints that cell
    // and brings the cursor to it; a swatch chooses the grey as 1 to 4 do.
    void clicksWhilePainting_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("painted");
        QTest::newRow("light field") << "data_light"
                                     << "data_light" << -1 << "";
        QTest::newRow("dark field") << "data_dark"
                                    << "data_dark" << -1 << "";
        QTest::newRow("a cell") << "Panel20"
                                << "Panel20" << 19 << "19:3";
        QTest::newRow("a swatch") << "Select_Lightgray"
                                  << "Panel2" << 1 << "";
    }

    void clicksWhilePainting()
    {
        QFETCH(QString, clicked);
        QFETCH(QString, focus);
        QFETCH(int, cursor);
        QFETCH(QString, painted);
        type(QStringLiteral("F9 4 Right"));
        QTest::mouseClick(find(clicked), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(cursorCell(), cursor);
        QCOMPARE(item()->isChecked(), cursor >= 0);
        checkPicture(painted);
        if (clicked.startsWith(QLatin1String("data_")))
            QCOMPARE(QGuiApplication::clipboard()->text(), find<PlaneField>(clicked)->text());
        if (clicked == QLatin1String("Select_Lightgray"))
            QCOMPARE(state().ColorIndex, int(GreyLightGray));
        checkFocusPolicies();
    }

    // The guidance stands while painting wherever the pointer would leave
    // the status bar empty; the pointer's own texts still come first.
    void guidance()
    {
        QCOMPARE(status(), QString());
        type(QStringLiteral("F9"));
        QCOMPARE(status(), Guidance);
        QWidget *black = find("Select_Black");
        QTest::mouseMove(black, black->rect().center());
        QCOMPARE(status(), QStringLiteral("Click to draw in Black"));
        QTest::mouseMove(find("Form"), {240, 150});
        QCOMPARE(status(), Guidance);
        type(QStringLiteral("Right Escape"));
        QCOMPARE(status(), QString());
        QTest::mouseMove(find("Form"), {240, 160});
        QCOMPARE(status(), QString());
    }

    // The main window's keys stay with it while the About window is in
    // front: F9 there neither starts nor ends painting, and the Space that
    // then presses Back paints nothing.
    void aboutKeepsTheKeys_data()
    {
        QTest::addColumn<bool>("painting");
        QTest::newRow("not painting") << false;
        QTest::newRow("painting") << true;
    }

    void aboutKeepsTheKeys()
    {
        QFETCH(bool, painting);
        type(painting ? QStringLiteral("F9 4 Right") : QStringLiteral("4"));
        TAboutForm &about = window->aboutForm();
        about.ShowInFront();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        type(QStringLiteral("F9"));
        QCOMPARE(item()->isChecked(), painting);
        QCOMPARE(cursorCell(), painting ? 1 : -1);
        QCOMPARE(QApplication::focusWidget(), about.findChild<QPushButton *>("BitBtn1"));
        type(QStringLiteral("Space"));
        QTRY_VERIFY(!about.isVisible());
        checkPicture(QString());
        QCOMPARE(item()->isChecked(), painting);
        // Back in the main window, F9 works as ever.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        type(QStringLiteral("F9"));
        QCOMPARE(item()->isChecked(), !painting);
    }

    // Ctrl+Q quits as desktop programs do, with the File menu as it was;
    // behind the About window it is About's key.
    void ctrlQQuits()
    {
        QCOMPARE(find<QAction>("Exit1")->shortcuts(), QList<QKeySequence>());
        TAboutForm &about = window->aboutForm();
        about.ShowInFront();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        type(QStringLiteral("Ctrl+Q"));
        QVERIFY(window->isVisible());
        about.close();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        type(QStringLiteral("Ctrl+Q"));
        QVERIFY(!window->isVisible());
    }

    // A data line with the keyboard and no selection is still marked: the
    // pixels that change from its unfocused look form a ring around it, each
    // at 3 : 1 or more against what it was.
    void focusedLineIsMarked()
    {
        auto *dark = find<PlaneField>("data_dark");
        const QImage unfocused = dark->grab().toImage();
        dark->setFocus();
        dark->deselect();
        QVERIFY(dark->hasFocus());
        const QImage focused = dark->grab().toImage();
        QCOMPARE(focused.size(), unfocused.size());
        const auto luminance = [](QColor c) {
            const auto channel = [](qreal v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
                   0.0722 * channel(c.blueF());
        };
        const int w = focused.width(), h = focused.height();
        // Along every side, in the middle, some pixel changes at 3 : 1.
        const auto marked = [&](QPoint p) {
            const qreal a = luminance(focused.pixelColor(p)),
                        b = luminance(unfocused.pixelColor(p));
            return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 3;
        };
        const QPoint middles[] = {{w / 2, 0}, {w / 2, h - 1}, {0, h / 2}, {w - 1, h / 2}};
        const QPoint inwards[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        for (int side = 0; side < 4; ++side) {
            bool found = false;
            for (int depth = 0; depth < 4 && !found; ++depth)
                found = marked(middles[side] + inwards[side] * depth);
            QVERIFY2(found, qPrintable(QStringLiteral("side %1").arg(side)));
        }
    }

    // At twice the pixels the cursor's frame is twice as wide: four device
    // pixels from four in.
    void cursorFrameScales()
    {
        type(QStringLiteral("F9 3 Space"));
        const auto render = [&] {
            QImage image(cell(0)->size() * 2, QImage::Format_RGB32);
            image.setDevicePixelRatio(2);
            cell(0)->render(&image);
            return image;
        };
        const QImage framed = render();
        type(QStringLiteral("Escape"));
        const QImage unframed = render();
        QList<int> rings;
        for (int y = 0; y < framed.height(); ++y)
            for (int x = 0; x < framed.width(); ++x)
                if (framed.pixel(x, y) != unframed.pixel(x, y)) {
                    const int ring =
                        std::min({x, y, framed.width() - 1 - x, framed.height() - 1 - y});
                    if (!rings.contains(ring))
                        rings << ring;
                }
        std::sort(rings.begin(), rings.end());
        const int first = 2 * 2 * Layout::BoxBorder;
        QCOMPARE(rings, QList<int>({first, first + 1, first + 2, first + 3}));
    }

    // The frame lies inside the border, leaves the grey around and within
    // it, and shows both black and white whatever the grey.
    void cursorFrame_data()
    {
        QTest::addColumn<QString>("grey");
        for (const char *grey : {"1", "2", "3", "4"})
            QTest::newRow(grey) << QString::fromLatin1(grey);
    }

    void cursorFrame()
    {
        QFETCH(QString, grey);
        type(QStringLiteral("F9 ") + grey + QStringLiteral(" Space"));
        const QColor fill = ToQColor(cell(0)->color());
        const QImage framed = cell(0)->grab().toImage();
        type(QStringLiteral("Escape"));
        const QImage unframed = cell(0)->grab().toImage();
        int black = 0, white = 0;
        for (int y = 0; y < framed.height(); ++y)
            for (int x = 0; x < framed.width(); ++x) {
                const int ring = std::min({x, y, framed.width() - 1 - x, framed.height() - 1 - y});
                const bool frame =
                    ring == 2 * Layout::BoxBorder || ring == 2 * Layout::BoxBorder + 1;
                const QColor c = framed.pixelColor(x, y);
                // Only the frame differs, two pixels wide, two in from the border.
                QVERIFY2(frame || c == unframed.pixelColor(x, y),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                black += frame && c == Qt::black;
                white += frame && c == Qt::white;
            }
        QVERIFY(black > 20);
        QVERIFY(white > 20);
        QCOMPARE(framed.pixelColor(framed.rect().center()), fill);
        QCOMPARE(framed.pixelColor(Layout::BoxBorder, framed.height() / 2), fill);
        QCOMPARE(unframed.pixelColor(2 * Layout::BoxBorder, framed.height() / 2), fill);
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_tests.moc"
