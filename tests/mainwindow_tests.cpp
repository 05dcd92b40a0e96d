// Route test input through the platform so that grabs, double-clicks and
// the widget under the pointer behave as they do for a real user.
#define QTEST_QPA_MOUSE_HANDLING

#include "ColorBox.h"
#include "Layout.h"
#include "MenuAccess.h"
#include "Named.h"
#include "PlaneField.h"
#include "Sprite8unit.h"

#include <QAction>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <qdrawutil.h>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

namespace
{
// Notes whether a widget was sent a double-click.
struct DoubleClickSeen : QObject {
    explicit DoubleClickSeen(QObject *target) { target->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        seen = seen || e->type() == QEvent::MouseButtonDblClick;
        return false;
    }
    bool seen = false;
};

const QString ZeroArray = QStringLiteral("0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00");
const QString Sentinel = QStringLiteral("clipboard before");
} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

    const SpriteState &state() const { return window->document().State(); }
    std::unique_ptr<TSPRT8> window;

    template <typename T = QWidget> T *find(const QString &name) const
    {
        return Named<T>(window.get(), name);
    }
    ColorBox *cell(int n) const { return find<ColorBox>(QStringLiteral("Panel%1").arg(n)); }
    QString light() const { return find<QLineEdit>("data_light")->text(); }
    QString dark() const { return find<QLineEdit>("data_dark")->text(); }
    void click(QWidget *w, QPoint at = {}) { QTest::mouseClick(w, Qt::LeftButton, {}, at); }
    void chooseAndPaint(const char *swatch, int n)
    {
        click(find(swatch));
        click(cell(n));
    }

private slots:
    void init()
    {
        QGuiApplication::clipboard()->setText(Sentinel);
        window = std::make_unique<TSPRT8>();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    void startUpState()
    {
        QCOMPARE(light(), ZeroArray);
        QCOMPARE(dark(), ZeroArray);
        auto *field = find<QLineEdit>("data_light");
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->selectedText(), ZeroArray);
        QCOMPARE(find<ColorBox>("CView")->color(), clWhite);
        QCOMPARE(state().ColorIndex, 0);
        for (int n = 1; n <= 64; ++n)
            QCOMPARE(cell(n)->color(), clWhite);
        QCOMPARE(QGuiApplication::clipboard()->text(), Sentinel);
        QCOMPARE(window->statusBar()->currentMessage(), QString());
        QCOMPARE(window->windowTitle(), QStringLiteral("Tilvarn"));
    }

    void typicalEdit()
    {
        chooseAndPaint("Select_Darkgray", 12);
        QCOMPARE(find<ColorBox>("CView")->color(), clGray);
        QCOMPARE(cell(12)->color(), clGray);
        QCOMPARE(light(), ZeroArray);
        QCOMPARE(dark(), QStringLiteral("0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00"));

        click(find("data_dark"));
        QCOMPARE(QGuiApplication::clipboard()->text(), dark());
        QCOMPARE(find<QLineEdit>("data_dark")->selectedText(), dark());
        QCOMPARE(QApplication::focusWidget(), find("data_dark"));
    }

    void blackBottomRightAndUnchosenGrey()
    {
        click(cell(5)); // no grey chosen yet: white, no change
        QCOMPARE(light(), ZeroArray);
        QCOMPARE(cell(5)->color(), clWhite);
        chooseAndPaint("Select_Black", 64);
        QCOMPARE(cell(64)->color(), clBlack);
        QVERIFY(light().endsWith(QLatin1String(", 0x01")));
        QVERIFY(dark().endsWith(QLatin1String(", 0x01")));
        QCOMPARE(light().count(QLatin1String("0x00")), 7);
    }

    void newKeepsGreyPreviewAndFormat()
    {
        chooseAndPaint("Select_Lightgray", 1);
        QTest::keyClick(window.get(), Qt::Key_F7);
        QCOMPARE(light(), QStringLiteral("dc.b $80, $00, $00, $00, $00, $00, $00, $00"));
        QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(light(), QStringLiteral("dc.b $00, $00, $00, $00, $00, $00, $00, $00"));
        QCOMPARE(dark(), light());
        QCOMPARE(cell(1)->color(), clWhite);
        QCOMPARE(find<ColorBox>("CView")->color(), clSilver);
        click(cell(2));
        QCOMPARE(light(), QStringLiteral("dc.b $40, $00, $00, $00, $00, $00, $00, $00"));
    }

    void formatKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("expected");
        const QString array = QStringLiteral("0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00");
        QTest::newRow("F6 z80") << int(Qt::Key_F6) << 0
                                << QStringLiteral(".db $C0, $00, $00, $00, $00, $00, $00, $00");
        QTest::newRow("F7 dc.b") << int(Qt::Key_F7) << 0
                                 << QStringLiteral("dc.b $C0, $00, $00, $00, $00, $00, $00, $00");
        QTest::newRow("F8 again") << int(Qt::Key_F8) << 0 << array;
        QTest::newRow("Shift+F6 ignored") << int(Qt::Key_F6) << int(Qt::ShiftModifier) << array;
        QTest::newRow("Ctrl+F7 ignored") << int(Qt::Key_F7) << int(Qt::ControlModifier) << array;
        QTest::newRow("Ctrl+Shift+N ignored")
            << int(Qt::Key_N) << int(Qt::ControlModifier | Qt::ShiftModifier) << array;
    }

    void formatKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, expected);
        chooseAndPaint("Select_Black", 1);
        chooseAndPaint("Select_Lightgray", 2);
        auto *field = find<QLineEdit>("data_dark");
        click(field); // the field has the focus and sees keys only after the shortcuts
        QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(light(), expected);
        QVERIFY(dark().contains(QLatin1String("80")));
        QCOMPARE(cell(1)->color(), clBlack);
    }

    void sameFormatKeepsSelection()
    {
        auto *field = find<QLineEdit>("data_light");
        QTest::keyClick(field, Qt::Key_F8);
        QCOMPARE(field->selectedText(), ZeroArray);
    }

    void fieldClickCopiesExactlyItsText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::newRow("light, z80") << "data_light" << int(Qt::Key_F6);
        QTest::newRow("dark, dc.b") << "data_dark" << int(Qt::Key_F7);
        QTest::newRow("dark, array") << "data_dark" << int(Qt::Key_F8);
    }

    void fieldClickCopiesExactlyItsText()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        chooseAndPaint("Select_Darkgray", 8);
        chooseAndPaint("Select_Lightgray", 9);
        QTest::keyClick(window.get(), Qt::Key(key));
        auto *edit = find<QLineEdit>(field);
        click(edit, {5, 10});
        QCOMPARE(QGuiApplication::clipboard()->text(), edit->text());
        QCOMPARE(edit->selectedText(), edit->text());
        QVERIFY(!edit->text().contains(QLatin1Char('\n')));
    }

    void tabSelectsWithoutCopying()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto *field = find<QLineEdit>("data_dark");
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->selectedText(), field->text());
        QCOMPARE(QGuiApplication::clipboard()->text(), Sentinel);
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), find("data_light"));
    }

    void cellsAndSwatchesKeepFocusAway()
    {
        click(find("data_dark"));
        chooseAndPaint("Select_Black", 30);
        click(find("CView"));
        QCOMPARE(QApplication::focusWidget(), find("data_dark"));
        for (const char *name : {"Panel1", "Select_White", "CView"})
            QCOMPARE(find(name)->focusPolicy(), Qt::NoFocus);
    }

    // Things that look like clicks but are not.
    void nonClicks_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("release over another cell") << "drag";
        QTest::newRow("right click") << "right";
        QTest::newRow("on the border") << "border";
        QTest::newRow("on the last border pixel") << "border-far";
    }

    void nonClicks()
    {
        QFETCH(QString, gesture);
        click(find("Select_Black"));
        ColorBox *target = cell(20);
        if (gesture == "drag") {
            QTest::mousePress(target, Qt::LeftButton);
            QTest::mouseMove(cell(21));
            QTest::mouseRelease(cell(21), Qt::LeftButton);
        } else if (gesture == "right") {
            QTest::mouseClick(target, Qt::RightButton);
        } else if (gesture == "border") {
            click(target, {1, 12});
        } else {
            click(target, {23, 23});
        }
        QCOMPARE(target->color(), clWhite);
        QCOMPARE(cell(21)->color(), clWhite);
        QCOMPARE(light(), ZeroArray);
        click(target, {2, 22}); // the inner area starts right inside the border
        QCOMPARE(target->color(), clBlack);
    }

    void doubleClickActsOnce()
    {
        auto *field = find<QLineEdit>("data_light");
        click(find("data_dark"));
        QGuiApplication::clipboard()->setText(Sentinel);
        QSignalSpy copies(qobject_cast<PlaneField *>(field), &PlaneField::clicked);
        QTest::mouseDClick(field, Qt::LeftButton);
        QCOMPARE(copies.count(), 1);

        click(find("Select_Black"));
        QSignalSpy paints(cell(3), &ColorBox::clicked);
        QTest::mouseDClick(cell(3), Qt::LeftButton);
        QCOMPARE(paints.count(), 1);
        QCOMPARE(cell(3)->color(), clBlack);
    }

    // Two quick clicks a few pixels apart, as the window system sends them:
    // Qt pairs them into a double-click wherever they land. On one cell that
    // paints once; across the border of two cells each cell is clicked.
    void quickSecondClick_data()
    {
        QTest::addColumn<int>("step"); // from the right edge of cell 1's inner area
        QTest::addColumn<int>("secondCell");
        QTest::addColumn<int>("paintsOnCell2");
        QTest::newRow("on the neighbouring cell") << 4 << 2 << 1;
        QTest::newRow("on the same cell") << -4 << 1 << 0;
    }

    void quickSecondClick()
    {
        QFETCH(int, step);
        QFETCH(int, secondCell);
        QFETCH(int, paintsOnCell2);
        click(find("Select_Black"));
        const QRect inner = InnerArea(cell(1)->rect());
        const QPoint at = cell(1)->mapTo(window.get(), QPoint(inner.right(), inner.center().y()));
        const QPoint next = at + QPoint(step, 0);
        ColorBox *second = cell(secondCell);
        QCOMPARE(window->childAt(next), second);
        QVERIFY(InnerArea(second->rect()).contains(second->mapFrom(window.get(), next)));

        QSignalSpy paints1(cell(1), &ColorBox::clicked), paints2(cell(2), &ColorBox::clicked);
        DoubleClickSeen paired(second);
        QWindow *w = window->windowHandle();
        ulong time =
            QTest::lastMouseTimestamp + QGuiApplication::styleHints()->mouseDoubleClickInterval();
        const auto send = [&](QPoint p, QEvent::Type type, Qt::MouseButtons held) {
            time += 20; // well inside the double-click interval
            QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
                w, time, p, window->mapToGlobal(p), held,
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type);
        };
        for (QPoint p : {at, next}) {
            send(p, QEvent::MouseMove, Qt::NoButton);
            send(p, QEvent::MouseButtonPress, Qt::LeftButton);
            send(p, QEvent::MouseButtonRelease, Qt::NoButton);
        }
        QTest::lastMouseTimestamp = int(time);
        QVERIFY2(paired.seen, "Qt did not pair the two presses");
        QCOMPARE(paints1.count(), 1);
        QCOMPARE(paints2.count(), paintsOnCell2);
        QCOMPARE(cell(1)->color(), clBlack);
        QCOMPARE(cell(2)->color(), paintsOnCell2 ? clBlack : clWhite);
    }

    void geometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        const auto row = [](const QString &name, QRect rect) {
            QTest::newRow(qPrintable(name)) << name << rect;
        };
        // The documented places; a label's size is its own (0 x 0 here).
        const std::pair<const char *, QRect> places[] = {
            {"data_light", {256, 40, 265, 21}},
            {"data_dark", {256, 112, 265, 21}},
            {"light_plane", {264, 16, 0, 0}},
            {"dark_plane", {264, 88, 0, 0}},
            {"color_select", {24, 240, 0, 0}},
            {"current_color", {264, 200, 0, 0}},
            {"Bevel1", {8, 8, 209, 209}},
            {"CView", {360, 232, 105, 89}},
            {"StatusBar1", {0, 337, 537, 19}},
            {"Select_White", {16, 264, 57, 57}},
            {"Select_Lightgray", {80, 264, 57, 57}},
            {"Select_Darkgray", {144, 264, 57, 57}},
            {"Select_Black", {208, 264, 57, 57}},
        };
        for (const auto &[name, rect] : places)
            row(QString::fromLatin1(name), rect);
        // Cell n at row n / 8, column n % 8, 24 pixels apart from 16, 16.
        for (int cell = 0; cell < CellCount; ++cell)
            row(QStringLiteral("Panel%1").arg(cell + 1),
                QRect(16 + 24 * (cell % 8), 16 + 24 * (cell / 8), 25, 25));
    }

    // The table itself: neighbouring cells share their border, and the grid
    // sits inside its frame.
    void gridLayout()
    {
        const Place first = Layout::Cell(0), right = Layout::Cell(1),
                    below = Layout::Cell(SpriteSide), last = Layout::Cell(CellCount - 1);
        QCOMPARE(right.Left, first.Left + first.Width - 1);
        QCOMPARE(below.Top, first.Top + first.Height - 1);
        const QRect bevel(Layout::Bevel.Left, Layout::Bevel.Top, Layout::Bevel.Width,
                          Layout::Bevel.Height);
        QVERIFY(bevel.contains(QRect(first.Left, first.Top, last.Left + last.Width - first.Left,
                                     last.Top + last.Height - first.Top)));
    }

    void geometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        // Positions count from the client area: the window below its menu bar.
        const QWidget *w = find(name);
        const QPoint client = window->centralWidget()->mapTo(window.get(), QPoint());
        QCOMPARE(client, QPoint(0, window->menuBar()->height()));
        const QRect actual(w->mapTo(window.get(), QPoint()) - client, w->size());
        if (rect.isEmpty()) {
            QCOMPARE(actual.topLeft(), rect.topLeft());
            auto *label = qobject_cast<const QLabel *>(w);
            QVERIFY(label);
            QVERIFY(actual.width() >= label->fontMetrics().horizontalAdvance(label->text()));
            // Nothing of the text is cut off: as large as the label asks to be.
            QVERIFY2(actual.width() >= label->sizeHint().width() &&
                         actual.height() >= label->sizeHint().height(),
                     qPrintable(QStringLiteral("%1: %2x%3, hint %4x%5")
                                    .arg(label->objectName())
                                    .arg(actual.width())
                                    .arg(actual.height())
                                    .arg(label->sizeHint().width())
                                    .arg(label->sizeHint().height())));
            QVERIFY(actual.right() < Layout::ClientWidth);
        } else {
            QCOMPARE(actual, rect);
        }
    }

    // The boxes' border is the platform's sunken panel, pixel for pixel.
    void sunkenBorderMatchesThePlatformPanel_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("cell") << QSize(Layout::CellSide, Layout::CellSide);
        QTest::newRow("swatch") << QSize(Layout::SwatchSide, Layout::SwatchSide);
        QTest::newRow("preview") << QSize(Layout::Preview.Width, Layout::Preview.Height);
        QTest::newRow("smallest with an inside") << QSize(5, 5);
    }

    void sunkenBorderMatchesThePlatformPanel()
    {
        QFETCH(QSize, size);
        // Every role its own colour, so a line drawn in the wrong one shows.
        QPalette pal;
        pal.setColor(QPalette::Dark, Qt::red);
        pal.setColor(QPalette::Light, Qt::green);
        pal.setColor(QPalette::Shadow, Qt::blue);
        pal.setColor(QPalette::Midlight, Qt::yellow);
        const QColor fill(0x12, 0x34, 0x56);
        QImage expected(size, QImage::Format_RGB32), actual(size, QImage::Format_RGB32);
        expected.fill(Qt::magenta);
        actual.fill(Qt::magenta);
        {
            QPainter p(&expected);
            const QBrush brush(fill);
            qDrawWinPanel(&p, QRect(QPoint(), size), pal, true, &brush);
        }
        {
            QPainter p(&actual);
            DrawSunkenBox(p, QRect(QPoint(), size), pal, fill);
        }
        QCOMPARE(actual, expected);
    }

    void windowIsFixedAtClientSize()
    {
        const int menu = window->menuBar()->height();
        QCOMPARE(window->size(), QSize(Layout::ClientWidth, Layout::ClientHeight + menu));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        for (auto *w : window->findChildren<QWidget *>())
            QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
    }

    void menuCaptionsAndShortcuts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("New1") << "New1"
                              << "&New"
                              << "Ctrl+N";
        QTest::newRow("Exit1") << "Exit1"
                               << "&Exit"
                               << "";
        QTest::newRow("z801") << "z801"
                              << "&z80"
                              << "F6";
        QTest::newRow("N68kdcb1") << "N68kdcb1"
                                  << "&68k (dc.b)"
                                  << "F7";
        QTest::newRow("N68kArray1") << "N68kArray1"
                                    << "6&8k (%Array)"
                                    << "F8";
        QTest::newRow("About1") << "About1"
                                << "&About"
                                << "";
    }

    void menuCaptionsAndShortcuts()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, shortcut);
        auto *item = find<QAction>(name);
        QCOMPARE(item->text(), caption);
        QCOMPARE(item->shortcut().toString(), shortcut);
        QVERIFY(!item->isCheckable());
        QVERIFY(item->isEnabled());
        QStringList top;
        for (QAction *a : window->menuBar()->actions())
            top << a->text();
        // The Edit menu sits between File and Format, the Tile, Bank and
        // Colours menus between Format and ?.
        QCOMPARE(top,
                 QStringList({"&File", "&Edit", "F&ormat", "&Tile", "&Bank", "Co&lours", "&?"}));
    }

    void accessLetterRule_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("file menu") << QStringList{"&New", "Exit"} << QStringList{"&New", "&Exit"};
        QTest::newRow("format menu") << QStringList{"&z80", "&68k (dc.b)", "68k (%Array)"}
                                     << QStringList{"&z80", "&68k (dc.b)", "6&8k (%Array)"};
        QTest::newRow("upper-case compare")
            << QStringList{"&open", "Over"} << QStringList{"&open", "O&ver"};
        QTest::newRow("earlier auto letter taken")
            << QStringList{"Save", "Save as"} << QStringList{"&Save", "S&ave as"};
        QTest::newRow("skips punctuation") << QStringList{"(%x)"} << QStringList{"(%&x)"};
        QTest::newRow("literal ampersand is no marker")
            << QStringList{"R&&D"} << QStringList{"&R&&D"};
        QTest::newRow("nothing free") << QStringList{"&a", "A"} << QStringList{"&a", "A"};
        QTest::newRow("question mark kept") << QStringList{"&?"} << QStringList{"&?"};
    }

    void accessLetterRule()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, expected);
        QCOMPARE(WithAccessLetters(captions), expected);
    }

    void exitEndsTheProgram()
    {
        // Run the real event loop: Exit must end it, with no other help.
        QTimer::singleShot(0, find<QAction>("Exit1"), &QAction::trigger);
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_tests.moc"
