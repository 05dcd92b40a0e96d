// The Edit menu on the real window: its items and keys, paste, the copies of
// the whole sprite, undo and redo, and the flips and shifts.
#define QTEST_QPA_MOUSE_HANDLING

#include "ApplicationHint.h"
#include "ColorBox.h"
#include "Named.h"
#include "PlaneText.h"
#include "Sp8About.h"
#include "Sprite8unit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <memory>

namespace
{
// Black in the top-left and bottom-right cells.
const QString BlackCorners = QStringLiteral("0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01");
const QString ZeroArray = QStringLiteral("0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00");

const char *const EditItems[] = {"Undo1",
                                 "Redo1",
                                 "Paste1",
                                 "PasteInterleavedTile1",
                                 "PastePlanarTile1",
                                 "CopyBothLines1",
                                 "CopyInterleavedTile1",
                                 "CopyPlanarTile1",
                                 "CopyGraphicsRows1",
                                 "CopyBinaryRows1",
                                 "CopyasImage1",
                                 "FlipHorizontally1",
                                 "FlipVertically1",
                                 "RotateClockwise1",
                                 "ShiftUp1",
                                 "ShiftDown1",
                                 "ShiftLeft1",
                                 "ShiftRight1",
                                 "PaintWithKeyboard1"};
} // namespace

class EditTest : public QObject
{
    Q_OBJECT

    const SpriteState &state() const { return window->document().State(); }
    TAboutForm *about() const { return &window->aboutForm(); }
    std::unique_ptr<TSPRT8> window;

    template <typename T = QWidget> T *find(const QString &name) const
    {
        return Named<T>(window.get(), name);
    }
    QAction *action(const char *name) const { return find<QAction>(QString::fromLatin1(name)); }
    QLineEdit *field(const char *name) const { return find<QLineEdit>(QString::fromLatin1(name)); }
    QString light() const { return field("data_light")->text(); }
    QString dark() const { return field("data_dark")->text(); }
    QString status() const { return window->statusBar()->currentMessage(); }
    ColorBox *cell(int n) const { return find<ColorBox>(QStringLiteral("Panel%1").arg(n)); }
    void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    void paint(const char *swatch, std::initializer_list<int> cells)
    {
        click(find(QString::fromLatin1(swatch)));
        for (int n : cells)
            click(cell(n));
    }
    void key(QKeyCombination k)
    {
        QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
    }
    static void setClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }

private slots:
    void init()
    {
        setClipboard(QString());
        window = std::make_unique<TSPRT8>();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    void menuItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("keys");
        QTest::newRow("Undo") << "Undo1"
                              << "&Undo"
                              << "Ctrl+Z";
        QTest::newRow("Redo") << "Redo1"
                              << "&Redo"
                              << "Ctrl+Shift+Z; Ctrl+Y";
        QTest::newRow("Paste") << "Paste1"
                               << "&Paste"
                               << "Ctrl+V; Shift+Ins";
        QTest::newRow("Copy both") << "CopyBothLines1"
                                   << "Copy &Both Lines"
                                   << "Ctrl+Shift+C";
        QTest::newRow("Copy tile") << "CopyInterleavedTile1"
                                   << "Copy &Interleaved Tile"
                                   << "";
        QTest::newRow("Paste interleaved") << "PasteInterleavedTile1"
                                           << "Paste I&nterleaved Tile"
                                           << "";
        QTest::newRow("Paste planar") << "PastePlanarTile1"
                                      << "Paste Pl&anar Tile"
                                      << "";
        QTest::newRow("Copy planar") << "CopyPlanarTile1"
                                     << "Copy Planar &Tile"
                                     << "";
        QTest::newRow("Copy graphics rows") << "CopyGraphicsRows1"
                                            << "Copy &Graphics Rows"
                                            << "";
        QTest::newRow("Copy binary rows") << "CopyBinaryRows1"
                                          << "Copy Binar&y Rows"
                                          << "";
        QTest::newRow("Copy image") << "CopyasImage1"
                                    << "Copy as I&mage"
                                    << "";
        QTest::newRow("Copy as") << "CopyAs1"
                                 << "C&opy As"
                                 << "";
        QTest::newRow("Flip H") << "FlipHorizontally1"
                                << "Flip &Horizontally"
                                << "Shift+H";
        QTest::newRow("Flip V") << "FlipVertically1"
                                << "Flip &Vertically"
                                << "Shift+V";
        QTest::newRow("Rotate") << "RotateClockwise1"
                                << "Rotate &Clockwise"
                                << "Shift+R";
        QTest::newRow("Up") << "ShiftUp1"
                            << "&Shift Up"
                            << "Alt+Up";
        QTest::newRow("Down") << "ShiftDown1"
                              << "Shift &Down"
                              << "Alt+Down";
        QTest::newRow("Left") << "ShiftLeft1"
                              << "Shift &Left"
                              << "Alt+Left";
        QTest::newRow("Right") << "ShiftRight1"
                               << "Shi&ft Right"
                               << "Alt+Right";
        QTest::newRow("Keyboard") << "PaintWithKeyboard1"
                                  << "Paint with &Keyboard"
                                  << "F9";
    }

    void menuItems()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, keys);
        auto *item = find<QAction>(name);
        QCOMPARE(item->text(), caption);
        QCOMPARE(QKeySequence::listToString(item->shortcuts()), keys);
        QCOMPARE(item->shortcutContext(), Qt::ApplicationShortcut);
        auto *menu = find<QMenu>("Edit1");
        QVERIFY(menu->actions().contains(item));
        QCOMPARE(menu->title(), QStringLiteral("&Edit"));
        // Nothing to undo or redo yet; everything else is always there.
        QCOMPARE(item->isEnabled(), name != "Undo1" && name != "Redo1");
    }

    // Black top left, Light Gray bottom right: the planes differ.
    void copyAs_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("said");
        QTest::newRow("ca65") << "CopyAs_ca65"
                              << "\t.byte $80, $00, $00, $00, $00, $00, $00, $01\n"
                                 "\t.byte $80, $00, $00, $00, $00, $00, $00, $00\n"
                              << "Copied as ca65 (.byte)";
        QTest::newRow("Python") << "CopyAs_python"
                                << "    0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,\n"
                                   "    0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,\n"
                                << "Copied as Python";
        QTest::newRow("BASIC") << "CopyAs_basic"
                               << "1000 DATA 128,0,0,0,0,0,0,1\n1010 DATA 128,0,0,0,0,0,0,0\n"
                               << "Copied as BASIC (DATA)";
    }

    void copyAs()
    {
        QFETCH(QString, item);
        QFETCH(QString, copied);
        QFETCH(QString, said);
        paint("Select_Black", {1});
        paint("Select_Lightgray", {64});
        QVERIFY(find<QMenu>("CopyAsMenu1")->actions().contains(action(item.toLatin1())));
        action(item.toLatin1())->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(status(), said);
    }

    void separatorsSplitTheGroups()
    {
        QStringList shape;
        for (QAction *a : find<QMenu>("Edit1")->actions())
            shape << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(shape, QStringList({"Undo1",
                                     "Redo1",
                                     "-",
                                     "Paste1",
                                     "PasteInterleavedTile1",
                                     "PastePlanarTile1",
                                     "CopyBothLines1",
                                     "CopyInterleavedTile1",
                                     "CopyPlanarTile1",
                                     "CopyGraphicsRows1",
                                     "CopyBinaryRows1",
                                     "CopyasImage1",
                                     "CopyPalette1",
                                     "CopyAs1",
                                     "-",
                                     "FlipHorizontally1",
                                     "FlipVertically1",
                                     "RotateClockwise1",
                                     "ShiftUp1",
                                     "ShiftDown1",
                                     "ShiftLeft1",
                                     "ShiftRight1",
                                     "-",
                                     "PaintWithKeyboard1"}));
    }

    // Every Edit key reaches its item from a data field and from the About
    // window, and only with exactly its modifiers.
    void keysReachTheirItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fromAbout");
        for (const char *name : EditItems)
            for (bool about : {false, true})
                QTest::addRow("%s%s", name, about ? " from About" : "")
                    << QString::fromLatin1(name) << about;
    }

    void keysReachTheirItems()
    {
        QFETCH(QString, name);
        QFETCH(bool, fromAbout);
        paint("Select_Black", {1, 10});
        key(Qt::CTRL | Qt::Key_Z); // leaves something to undo and to redo
        if (fromAbout) {
            find<QAction>("About1")->trigger();
            QVERIFY(QTest::qWaitForWindowActive(about()));
        }
        auto *item = find<QAction>(name);
        for (const QKeySequence &keys : item->shortcuts()) {
            if (name == "Redo1")
                key(Qt::CTRL | Qt::Key_Z);
            QSignalSpy triggered(item, &QAction::triggered);
            const QKeyCombination k = keys[0];
            // An extra modifier makes it another key.
            const Qt::KeyboardModifier extra = k.keyboardModifiers() & Qt::ControlModifier
                                                   ? Qt::MetaModifier
                                                   : Qt::ControlModifier;
            QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers() | extra);
            QCOMPARE(triggered.count(), 0);
            QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
            QCOMPARE(triggered.count(), 1);
        }
    }

    // The keys a data field uses for selecting and copying stay the field's.
    void fieldKeysStayWithTheField_data()
    {
        QTest::addColumn<QKeyCombination>("k");
        QTest::newRow("Left") << QKeyCombination(Qt::Key_Left);
        QTest::newRow("Right") << QKeyCombination(Qt::Key_Right);
        QTest::newRow("Up") << QKeyCombination(Qt::Key_Up);
        QTest::newRow("Down") << QKeyCombination(Qt::Key_Down);
        QTest::newRow("Shift+Left") << (Qt::SHIFT | Qt::Key_Left);
        QTest::newRow("Shift+Right") << (Qt::SHIFT | Qt::Key_Right);
        QTest::newRow("Ctrl+Left") << (Qt::CTRL | Qt::Key_Left);
        QTest::newRow("Ctrl+Shift+Right") << (Qt::CTRL | Qt::SHIFT | Qt::Key_Right);
        QTest::newRow("Home") << QKeyCombination(Qt::Key_Home);
        QTest::newRow("Shift+End") << (Qt::SHIFT | Qt::Key_End);
        QTest::newRow("Ctrl+A") << (Qt::CTRL | Qt::Key_A);
        QTest::newRow("Ctrl+C") << (Qt::CTRL | Qt::Key_C);
        QTest::newRow("Ctrl+Insert") << (Qt::CTRL | Qt::Key_Insert);
    }

    void fieldKeysStayWithTheField()
    {
        QFETCH(QKeyCombination, k);
        paint("Select_Black", {1});
        auto *f = field("data_light");
        f->setCursorPosition(10);
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const char *name : EditItems)
            spies.push_back(std::make_unique<QSignalSpy>(action(name), &QAction::triggered));
        const QString before = light();
        QTest::keyClick(f, k.key(), k.keyboardModifiers());
        for (std::size_t i = 0; i < spies.size(); ++i)
            QVERIFY2(spies[i]->isEmpty(), EditItems[i]);
        QCOMPARE(light(), before);
        QCOMPARE(QApplication::focusWidget(), f);
    }

    void fieldKeysStillSelectAndCopy()
    {
        auto *f = field("data_light");
        f->setCursorPosition(0);
        QTest::keyClick(f, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(f, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(f->selectedText(), QStringLiteral("0x"));
        QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0x"));
        QTest::keyClick(f, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field("data_dark"));
    }

    // A pasted text: what the two lines show afterwards, or the refusal.
    void paste_data()
    {
        QTest::addColumn<QString>("target"); // the field that has the focus
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lightAfter");
        QTest::addColumn<QString>("darkAfter");
        QTest::addColumn<QString>("refusal");
        const QString pre = BlackCorners;
        const QString c0 = QStringLiteral("0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00");
        QTest::newRow("one line to the light field")
            << "data_light"
            << "db $C0,0,0,0,0,0,0,0 ; top" << c0 << pre << "";
        QTest::newRow("one line to the dark field")
            << "data_dark"
            << "0xC0, 0, 0, 0, 0, 0, 0, 0" << pre << c0 << "";
        QTest::newRow("two lines, CRLF and a blank line")
            << "data_dark"
            << ".db $C0, 0,0,0,0,0,0,0\r\n\r\ndc.b %1,0,0,0,0,0,0,0\r\n"
            << c0 << "0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00"
            << "";
        QTest::newRow("sixteen interleaved")
            << "data_light"
            << "tile: .byte 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16"
            << "0x01, 0x03, 0x05, 0x07, 0x09, 0x0B, 0x0D, 0x0F"
            << "0x02, 0x04, 0x06, 0x08, 0x0A, 0x0C, 0x0E, 0x10"
            << "";
        QTest::newRow("seven bytes")
            << "data_light"
            << "1, 2, 3, 4, 5, 6, 7" << pre << pre
            << "Cannot paste: found 7 bytes; select one tile (16 bytes) or one plane (8 "
               "bytes)";
        QTest::newRow("too big") << "data_light"
                                 << "256, 0, 0, 0, 0, 0, 0, 0" << pre << pre
                                 << "Cannot paste: \"256\" does not fit in a byte";
        QTest::newRow("not a number") << "data_light"
                                      << "0x1G, 0, 0, 0, 0, 0, 0, 0" << pre << pre
                                      << "Cannot paste: \"0x1G\" is not a number";
        QTest::newRow("no text") << "data_light"
                                 << "" << pre << pre << "Cannot paste: the clipboard holds no text";
    }

    void paste()
    {
        QFETCH(QString, target);
        QFETCH(QString, text);
        QFETCH(QString, lightAfter);
        QFETCH(QString, darkAfter);
        QFETCH(QString, refusal);
        paint("Select_Lightgray", {1});
        paint("Select_Darkgray", {64});
        window->statusBar()->clearMessage();
        QVERIFY(action("Undo1")->isEnabled());
        QTest::keyClick(field("data_dark"), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(field("data_dark"), Qt::Key_Z, Qt::ControlModifier);
        paint("Select_Black", {1, 64}); // one step to undo, none to redo
        QCOMPARE(light(), BlackCorners);
        QVERIFY(!action("Redo1")->isEnabled());
        field(qPrintable(target))->setFocus();

        setClipboard(text);
        key(Qt::CTRL | Qt::Key_V);
        QCOMPARE(light(), lightAfter);
        QCOMPARE(dark(), darkAfter);
        if (refusal.isEmpty())
            QVERIFY2(!status().startsWith("Cannot paste"), qPrintable(status()));
        else
            QCOMPARE(status(), refusal);
        // Cells follow the planes.
        const auto greyOf = [&](int n) {
            return (light().split(", ")[(n - 1) / 8].toInt(nullptr, 16) >> (7 - (n - 1) % 8) & 1) |
                   (dark().split(", ")[(n - 1) / 8].toInt(nullptr, 16) >> (7 - (n - 1) % 8) & 1)
                       << 1;
        };
        for (int n = 1; n <= 64; ++n)
            QCOMPARE(cell(n)->color(), Palette[greyOf(n)].Color);
        // A paste is one undo step; a refused one is none, so undo then takes
        // back the last painted pixel.
        key(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(light(), refusal.isEmpty()
                              ? BlackCorners
                              : QStringLiteral("0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00"));
    }

    void pasteWithoutTextRefuses()
    {
        auto *data = new QMimeData;
        data->setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
        QGuiApplication::clipboard()->setMimeData(data);
        key(Qt::SHIFT | Qt::Key_Insert);
        QCOMPARE(status(), QStringLiteral("Cannot paste: the clipboard holds no text"));
        QCOMPARE(light(), ZeroArray);
        QVERIFY(!action("Undo1")->isEnabled());
    }

    // One line goes to the field that last had the focus, even from About.
    void pasteFromAboutGoesToTheLastField()
    {
        field("data_dark")->setFocus();
        action("About1")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(about()));
        setClipboard(QStringLiteral("$FF $FF $FF $FF $FF $FF $FF $FF"));
        QTest::keyClick(about()->findChild<QPushButton *>(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dark(), QStringLiteral("0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF"));
        QCOMPARE(light(), ZeroArray);
    }

    // Every copy pastes back, in every format, through the Paste item that
    // reads its layout, and the status bar says how it was read.
    void copiesPasteBack_data()
    {
        QTest::addColumn<QString>("copy");
        QTest::addColumn<QString>("paste");
        QTest::addColumn<QString>("focus"); // the field that has the focus
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("said");
        const QString planar = QStringLiteral("Pasted a planar tile: light plane, then dark plane");
        const QString interleaved =
            QStringLiteral("Pasted an interleaved tile: light and dark byte of each row");
        const struct {
            const char *copy, *paste, *focus;
            QString said;
        } rows[] = {
            {"CopyBothLines1", "Paste1", "data_light", planar},
            {"CopyInterleavedTile1", "Paste1", "data_light", interleaved},
            {"CopyInterleavedTile1", "PasteInterleavedTile1", "data_dark", interleaved},
            {"CopyPlanarTile1", "PastePlanarTile1", "data_light", planar},
            {"CopyGraphicsRows1", "Paste1", "data_light", "Pasted a tile from its pixel rows"},
            {"CopyBinaryRows1", "Paste1", "data_light", "Pasted into the Light Plane"},
            {"CopyBinaryRows1", "Paste1", "data_dark", "Pasted into the Dark Plane"},
        };
        for (const auto &r : rows)
            for (int format : {FormatZ80, Format68kDcb, FormatArray})
                QTest::addRow("%s, %s, %s, format %d", r.copy, r.paste, r.focus, format)
                    << r.copy << r.paste << r.focus << format << r.said;
    }

    void copiesPasteBack()
    {
        QFETCH(QString, copy);
        QFETCH(QString, paste);
        QFETCH(QString, focus);
        QFETCH(int, format);
        QFETCH(QString, said);
        paint("Select_Black", {1, 10, 64});
        paint("Select_Lightgray", {2, 20});
        paint("Select_Darkgray", {3, 33, 63});
        const char *const formats[] = {"z801", "N68kdcb1", "N68kArray1"};
        action(formats[format])->trigger();
        field(qPrintable(focus))->setFocus();
        const QString lightBefore = light(), darkBefore = dark();
        find<QAction>(copy)->trigger();
        const QString copied = QGuiApplication::clipboard()->text();
        // Each format's words: line prefix, list end, hex and binary byte prefixes.
        const char *const linePrefixes[] = {".db ", "dc.b ", ""};
        const char *const listEnds[] = {"", "", ","};
        const char *const hexPrefixes[] = {"$", "$", "0x"};
        const char *const binaryPrefixes[] = {"%", "%", "0b"};
        const QString linePrefix = QLatin1String(linePrefixes[format]);
        const QLatin1String listEnd(listEnds[format]);
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
        if (copy == "CopyBothLines1") {
            // In C the first line ends the way the list goes on, with a comma.
            QCOMPARE(copied, lightBefore + listEnd + '\n' + darkBefore);
        } else if (copy == "CopyPlanarTile1") {
            QCOMPARE(copied, lightBefore + ", " + darkBefore.mid(linePrefix.size()));
        } else if (copy == "CopyInterleavedTile1") {
            QCOMPARE(copied.count(','), 15);
            QVERIFY(!copied.contains('\n'));
        } else if (copy == "CopyGraphicsRows1") {
            // One grey digit per cell, as the cells show them.
            const QStringList rows = copied.split('\n');
            QCOMPARE(rows.size(), SpriteSide);
            for (int n = 1; n <= CellCount; ++n) {
                const QString &row = rows[(n - 1) / SpriteSide];
                QVERIFY2(row.startsWith("dw `") && row.size() == 4 + SpriteSide, qPrintable(row));
                const int grey = row[4 + (n - 1) % SpriteSide].digitValue();
                QCOMPARE(cell(n)->color(), Palette[grey].Color);
            }
        } else {
            // The focused field's bytes, one row per line, in binary.
            const QStringList bytes = (focus == "data_dark" ? darkBefore : lightBefore)
                                          .mid(linePrefix.size())
                                          .split(", ");
            const QStringList rows = copied.split('\n');
            QCOMPARE(rows.size(), SpriteSide);
            const QString start = linePrefix + QLatin1String(binaryPrefixes[format]);
            for (int r = 0; r < SpriteSide; ++r) {
                QVERIFY2(rows[r].startsWith(start) && rows[r].endsWith(listEnd),
                         qPrintable(rows[r]));
                const QString bits = rows[r].mid(start.size(), SpriteSide);
                QCOMPARE(
                    bits.toInt(nullptr, 2),
                    bytes[r].mid(QLatin1String(hexPrefixes[format]).size()).toInt(nullptr, 16));
            }
        }
        key(Qt::CTRL | Qt::Key_N);
        const QString cleared = QString::fromStdString(BuildPlaneLine(PlaneBytes{}, format));
        QCOMPARE(light(), cleared);
        find<QAction>(paste)->trigger();
        QCOMPARE(status(), said);
        const bool onePlane = copy == "CopyBinaryRows1";
        QCOMPARE(light(), !onePlane || focus == "data_light" ? lightBefore : cleared);
        QCOMPARE(dark(), !onePlane || focus == "data_dark" ? darkBefore : cleared);
    }

    // Each way of reading says so in the status bar, and the text stays there
    // until the pointer brings another.
    void pasteSaysHowItRead_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("lightAfter");
        QTest::addColumn<QString>("darkAfter");
        const QString zero = ZeroArray;
        const QString oneToEight = QStringLiteral("0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08");
        const QString nineToSixteen =
            QStringLiteral("0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10");
        const QString rows = QStringLiteral("dw `30000000\ndw `01000000\ndw `00200000\n"
                                            "dw `00030000\ndw `00001000\ndw `00000200\n"
                                            "dw `00000030\ndw `00000001");
        QTest::newRow("one plane, light field")
            << "Paste1"
            << "data_light"
            << "1,2,3,4,5,6,7,8"
            << "Pasted into the Light Plane" << oneToEight << zero;
        QTest::newRow("one plane, dark field")
            << "Paste1"
            << "data_dark"
            << "DEFB 1\nDEFB 2\nDEFB 3\nDEFB 4\nDEFB 5\nDEFB 6\nDEFB 7\nDEFB 8"
            << "Pasted into the Dark Plane" << zero << oneToEight;
        QTest::newRow("two lines of 8")
            << "Paste1"
            << "data_light"
            << "1,2,3,4,5,6,7,8\n9,10,11,12,13,14,15,16"
            << "Pasted a planar tile: light plane, then dark plane" << oneToEight << nineToSixteen;
        QTest::newRow("eight lines of 2")
            << "Paste1"
            << "data_dark"
            << "db 1,9\ndb 2,10\ndb 3,11\ndb 4,12\ndb 5,13\ndb 6,14\ndb 7,15\ndb 8,16"
            << "Pasted an interleaved tile: light and dark byte of each row" << oneToEight
            << nineToSixteen;
        QTest::newRow("graphics rows")
            << "Paste1"
            << "data_light" << rows << "Pasted a tile from its pixel rows"
            << "0x80, 0x40, 0x00, 0x10, 0x08, 0x00, 0x02, 0x01"
            << "0x80, 0x00, 0x20, 0x10, 0x00, 0x04, 0x02, 0x00";
        QTest::newRow("a line of symbols first")
            << "Paste1"
            << "data_light"
            << "\t.byte <glyph, >glyph\nglyph: .byte 1,2,3,4,5,6,7,8"
            << "Pasted into the Light Plane; passed over the line of symbols \"<glyph\""
            << oneToEight << zero;
        // The two Paste items on the same 16 bytes give the two layouts.
        const QString sixteen = QStringLiteral("1 9 2 10 3 11 4 12\n5 13 6 14 7 15 8 16");
        QTest::newRow("Paste Interleaved Tile")
            << "PasteInterleavedTile1"
            << "data_light" << sixteen
            << "Pasted an interleaved tile: light and dark byte of each row" << oneToEight
            << nineToSixteen;
        QTest::newRow("Paste Planar Tile")
            << "PastePlanarTile1"
            << "data_light" << sixteen << "Pasted a planar tile: light plane, then dark plane"
            << "0x01, 0x09, 0x02, 0x0A, 0x03, 0x0B, 0x04, 0x0C"
            << "0x05, 0x0D, 0x06, 0x0E, 0x07, 0x0F, 0x08, 0x10";
    }

    void pasteSaysHowItRead()
    {
        QFETCH(QString, item);
        QFETCH(QString, focus);
        QFETCH(QString, text);
        QFETCH(QString, said);
        QFETCH(QString, lightAfter);
        QFETCH(QString, darkAfter);
        // The pointer rests on the grid, where no control has a hint.
        QCursor::setPos(cell(28)->mapToGlobal(cell(28)->rect().center()));
        window->applicationHint()->refresh();
        field(qPrintable(focus))->setFocus();
        setClipboard(text);
        action(qPrintable(item))->trigger();
        QCOMPARE(status(), said);
        QCOMPARE(light(), lightAfter);
        QCOMPARE(dark(), darkAfter);
        window->applicationHint()->refresh();
        QCOMPARE(status(), said);
        // Two points, so that there is a movement whatever the last one was.
        QTest::mouseMove(field("data_light"), {6, 6});
        QTest::mouseMove(field("data_light"), {7, 8});
        QCOMPARE(status(), QStringLiteral("Click to copy the data for the Light Plane"));
    }

    // A refused paste, by any of the three items, changes nothing and is no
    // undo step.
    void refusalChangesNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        const QString eight = QStringLiteral("1,2,3,4,5,6,7,8");
        for (const char *item : {"Paste1", "PasteInterleavedTile1", "PastePlanarTile1"}) {
            // Two whole tiles or more are offered to choose from instead.
            QTest::addRow("%s, a tile and a half", item)
                << item << eight + "," + eight + "\n" + eight
                << (QString::fromLatin1(item) == "Paste1"
                        ? "Cannot paste: found 24 bytes; select one tile (16 bytes) or one "
                          "plane (8 bytes)"
                        : "Cannot paste: found 24 bytes; select one tile (16 bytes)");
            QTest::addRow("%s, right-to-left override", item)
                << item << QStringLiteral("\u202E1, 2")
                << "Cannot paste: \"\\u202E1\" is not a number";
            QTest::addRow("%s, short graphics row", item)
                << item << "dw `0123321"
                << "Cannot paste: graphics rows need 8 pixels, found 7";
        }
        QTest::newRow("one plane to a tile item")
            << "PastePlanarTile1" << eight
            << "Cannot paste: found 8 bytes; select one tile (16 bytes)";
    }

    void refusalChangesNothing()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        paint("Select_Black", {1});
        paint("Select_Darkgray", {64});
        key(Qt::CTRL | Qt::Key_Z); // one step to undo, one to redo
        const QString lightBefore = light(), darkBefore = dark();
        setClipboard(text);
        action(qPrintable(item))->trigger();
        QCOMPARE(status(), refusal);
        QCOMPARE(light(), lightBefore);
        QCOMPARE(dark(), darkBefore);
        QVERIFY(action("Redo1")->isEnabled());
        key(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(light(), ZeroArray);
        QVERIFY(!action("Undo1")->isEnabled());
    }

    // Undo and redo walk the planes only; grey and format stay as chosen.
    void undoRedoWalkTheSteps()
    {
        QVERIFY(!action("Undo1")->isEnabled());
        QVERIFY(!action("Redo1")->isEnabled());
        paint("Select_Black", {1});
        const QString one = light();
        click(cell(1)); // no change, no step
        paint("Select_Black", {2});
        const QString two = light();
        key(Qt::SHIFT | Qt::Key_H);
        const QString flipped = light();
        QCOMPARE(flipped, QStringLiteral("0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00"));
        key(Qt::CTRL | Qt::Key_N);
        key(Qt::CTRL | Qt::Key_N); // already empty: no step
        click(find("Select_Darkgray"));
        key(Qt::Key_F6);

        key(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(light(), QStringLiteral(".db $03, $00, $00, $00, $00, $00, $00, $00"));
        QVERIFY(action("Redo1")->isEnabled());
        key(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(light(), QStringLiteral(".db $C0, $00, $00, $00, $00, $00, $00, $00"));
        QCOMPARE(cell(1)->color(), clBlack);
        QCOMPARE(cell(8)->color(), clWhite);
        key(Qt::CTRL | Qt::Key_Z);
        key(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(light(), QStringLiteral(".db $00, $00, $00, $00, $00, $00, $00, $00"));
        QVERIFY(!action("Undo1")->isEnabled());
        key(Qt::CTRL | Qt::Key_Z); // nothing left: nothing happens
        QCOMPARE(state().ColorIndex, int(GreyDarkGray));
        QCOMPARE(state().FormatIndex, int(FormatZ80));
        QCOMPARE(find<ColorBox>("CView")->color(), clGray);

        key(Qt::CTRL | Qt::Key_Y);
        QCOMPARE(light(), QStringLiteral(".db $80, $00, $00, $00, $00, $00, $00, $00"));
        key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        QCOMPARE(light(), QStringLiteral(".db $C0, $00, $00, $00, $00, $00, $00, $00"));
        // A new change drops what could be redone.
        paint("Select_Darkgray", {64});
        QVERIFY(!action("Redo1")->isEnabled());
        key(Qt::CTRL | Qt::Key_Y);
        QCOMPARE(light(), QStringLiteral(".db $C0, $00, $00, $00, $00, $00, $00, $00"));
        QCOMPARE(dark(), QStringLiteral(".db $C0, $00, $00, $00, $00, $00, $00, $01"));
    }

    // Each transform through its key, on a sprite with one pixel of each grey.
    void transformKeys_data()
    {
        QTest::addColumn<QKeyCombination>("k");
        QTest::addColumn<int>("blackAt");
        QTest::addColumn<int>("grayAt");
        // Black at row 0 column 1 (Panel2), dark grey at row 2 column 0 (Panel17).
        QTest::newRow("flip horizontally") << (Qt::SHIFT | Qt::Key_H) << 7 << 24;
        QTest::newRow("flip vertically") << (Qt::SHIFT | Qt::Key_V) << 58 << 41;
        QTest::newRow("rotate clockwise") << (Qt::SHIFT | Qt::Key_R) << 16 << 6;
        QTest::newRow("shift up, wrapping") << (Qt::ALT | Qt::Key_Up) << 58 << 9;
        QTest::newRow("shift down") << (Qt::ALT | Qt::Key_Down) << 10 << 25;
        QTest::newRow("shift left") << (Qt::ALT | Qt::Key_Left) << 1 << 24;
        QTest::newRow("shift right") << (Qt::ALT | Qt::Key_Right) << 3 << 18;
    }

    void transformKeys()
    {
        QFETCH(QKeyCombination, k);
        QFETCH(int, blackAt);
        QFETCH(int, grayAt);
        paint("Select_Black", {2});
        paint("Select_Darkgray", {17});
        key(k);
        for (int n = 1; n <= 64; ++n)
            QCOMPARE(cell(n)->color(), n == blackAt ? clBlack : n == grayAt ? clGray : clWhite);
        key(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(cell(2)->color(), clBlack);
        QCOMPARE(cell(17)->color(), clGray);
    }
};

QTEST_MAIN(EditTest)
#include "edit_tests.moc"
