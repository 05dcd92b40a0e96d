// The tile picker on its own: keys and clicks move the choice within the
// tiles, the choice is said, each tile is an item a screen reader hears take
// the focus, Enter takes it and Escape leaves.
#include "TilePicker.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

namespace
{

struct Heard {
    QAccessible::Event type;
    int role;
    QString name, description;
};
std::vector<Heard> heard;

void Record(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    heard.push_back({event->type(), iface ? int(iface->role()) : -1,
                     iface ? iface->text(QAccessible::Name) : QString(),
                     iface ? iface->text(QAccessible::Description) : QString()});
}

// The item a screen reader finds focused in the grid.
QAccessibleInterface *FocusedItem(QWidget *grid)
{
    return QAccessible::queryAccessibleInterface(grid)->focusChild();
}

} // namespace

class TilePickerTest : public QObject
{
    Q_OBJECT

    static std::vector<Tile> Tiles(int count)
    {
        return std::vector<Tile>(static_cast<std::size_t>(count));
    }

    static QWidget *Grid(TilePicker &picker)
    {
        return picker.findChild<QWidget *>(QStringLiteral("TileGrid"));
    }

    // The grid's width, from the running widget: Down from the first tile.
    static int Columns(TilePicker &picker)
    {
        picker.setCurrent(0);
        QTest::keyClick(Grid(picker), Qt::Key_Down);
        const int columns = picker.current();
        picker.setCurrent(0);
        return columns;
    }

private slots:
    void initTestCase()
    {
        // Qt passes changes on only while assistive technology listens;
        // stand in for it.
        QAccessible::installUpdateHandler(Record);
        QPlatformAccessibility *platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
    }

    // A sheet's tiles keep its rows: Down is the tile below in the sheet.
    // Without a width, or with one too wide to show, the picker's own.
    void rowsAsTheyCame()
    {
        TilePicker own(Tiles(512));
        const int ownColumns = Columns(own);
        QVERIFY(ownColumns > 1);
        for (const auto &[given, expected] :
             {std::pair{ownColumns + 8, ownColumns + 8}, std::pair{ownColumns / 2, ownColumns / 2},
              std::pair{0, ownColumns}, std::pair{1000, ownColumns}}) {
            TilePicker picker(Tiles(512), given);
            QCOMPARE(Columns(picker), expected);
        }
    }

    // Starting tile and keys, with where they lead given in rows and columns
    // of the grid (row * columns + column), clamped as the picker must.
    void keysMoveWithinTheTiles_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("start"); // "first", "last", "second row"
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("expected"); // as start, or "+N", "row+1"
        QTest::newRow("right, right")
            << 40 << "first" << QList<int>{Qt::Key_Right, Qt::Key_Right} << "+2";
        QTest::newRow("left at the first stays")
            << 40 << "first" << QList<int>{Qt::Key_Left} << "first";
        QTest::newRow("right at the last stays")
            << 40 << "last" << QList<int>{Qt::Key_Right} << "last";
        QTest::newRow("up in the first row stays")
            << 40 << "first" << QList<int>{Qt::Key_Up} << "first";
        QTest::newRow("down below the last stays")
            << 40 << "last" << QList<int>{Qt::Key_Down} << "last";
        QTest::newRow("down, up") << 40 << "first" << QList<int>{Qt::Key_Down, Qt::Key_Up}
                                  << "first";
        QTest::newRow("end, home") << 40 << "last" << QList<int>{Qt::Key_Home} << "first";
        QTest::newRow("end") << 512 << "first" << QList<int>{Qt::Key_End} << "last";
        QTest::newRow("page down stays in the column")
            << 512 << "first" << QList<int>{Qt::Key_PageDown} << "column";
    }
    void keysMoveWithinTheTiles()
    {
        QFETCH(int, count);
        QFETCH(QString, start);
        QFETCH(QList<int>, keys);
        QFETCH(QString, expected);
        TilePicker picker(Tiles(count));
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        const int columns = Columns(picker);
        QVERIFY(columns > 1 && columns < count);
        const auto at = [count](const QString &where) {
            return where == QLatin1String("last") ? count - 1
                   : where.startsWith(u'+')       ? where.mid(1).toInt()
                                                  : 0;
        };
        picker.setCurrent(at(start));
        for (int k : keys)
            QTest::keyClick(Grid(picker), static_cast<Qt::Key>(k));
        if (expected == QLatin1String("column")) {
            QCOMPARE(picker.current() % columns, 0);
            QVERIFY(picker.current() > columns);
        } else {
            QCOMPARE(picker.current(), at(expected));
        }
        // Said the same on the screen and to a screen reader, counted from 0.
        const QString said = QStringLiteral("Tile %1 of %2").arg(picker.current()).arg(count);
        QAccessibleInterface *item = FocusedItem(Grid(picker));
        QVERIFY(item);
        QCOMPARE(item->text(QAccessible::Name), said);
        QVERIFY(!picker.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
        QCOMPARE(picker.findChildren<QLabel *>().first()->text(), said);
    }

    void clickChoosesDoubleClickTakes()
    {
        TilePicker picker(Tiles(40));
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QWidget *grid = Grid(picker);
        QVERIFY(grid->hasFocus());
        // The tile under a point of the second row's second tile, found by
        // the grid's own width and the tiles' square shape.
        const int columns = Columns(picker);
        QWidget *area = static_cast<QAbstractScrollArea *>(grid)->viewport();
        const int pitch = area->width() / columns;
        const QPoint second(pitch * 3 / 2, pitch * 3 / 2);
        QTest::mouseClick(area, Qt::LeftButton, {}, second);
        QCOMPARE(picker.current(), columns + 1);
        QSignalSpy accepted(&picker, &QDialog::accepted);
        QTest::mouseDClick(area, Qt::LeftButton, {}, second);
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(picker.result(), int(QDialog::Accepted));
    }

    void enterTakesEscapeLeaves_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    void enterTakesEscapeLeaves()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        TilePicker picker(Tiles(3));
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QTest::keyClick(Grid(picker), Qt::Key_Right);
        QTest::keyClick(Grid(picker), static_cast<Qt::Key>(key));
        QCOMPARE(picker.result(), result);
        QVERIFY(!picker.isVisible());
        QCOMPARE(picker.current(), 1);
    }

    // Each move is heard as the focus reaching an item of the table, which
    // tells its place and, as its description, its pixels row by row in the
    // words the keyboard's S reads; the picker renames nothing.
    void itemsAreHeardTakingTheFocus()
    {
        Tile upper; // a light bar across the top, a dark one across the bottom
        upper.Light[0] = 0xF0;
        upper.Dark[7] = 0xFF;
        Tile lower; // black at both ends of the bottom row
        lower.Light[7] = lower.Dark[7] = 0x81;
        // Runs row by row, numbered from 1 down the whole item.
        const auto read = [](const QStringList &rows) {
            QStringList numbered;
            for (qsizetype r = 0; r < rows.size(); ++r)
                numbered << QStringLiteral("Row %1: %2").arg(r + 1).arg(rows[r]);
            return numbered.join(QStringLiteral(". "));
        };
        const QString white = QStringLiteral("8 White");
        const QStringList blank(8, white);
        const QStringList upperRows = QStringList{QStringLiteral("4 Light Gray, 4 White")} +
                                      QStringList(6, white) +
                                      QStringList{QStringLiteral("8 Dark Gray")};
        const QStringList lowerRows =
            QStringList(7, white) + QStringList{QStringLiteral("1 Black, 6 White, 1 Black")};
        // Tiles alone, and an 8 x 16 sprite's pairs, upper tile first.
        struct Case {
            std::vector<PickerItem> items;
            QString first, second;
        };
        for (const Case &c : {Case{{{Tile{}}, {upper}, {Tile{}}}, read(blank), read(upperRows)},
                              Case{{{Tile{}, Tile{}}, {upper, lower}},
                                   read(blank + blank),
                                   read(upperRows + lowerRows)}}) {
            const int count = int(c.items.size());
            TilePicker picker(c.items);
            picker.show();
            QVERIFY(QTest::qWaitForWindowActive(&picker));
            QAccessibleInterface *table = QAccessible::queryAccessibleInterface(Grid(picker));
            QCOMPARE(table->role(), QAccessible::Table);
            QVERIFY(table->tableInterface());
            QCOMPARE(table->tableInterface()->columnCount(), count);
            QCOMPARE(FocusedItem(Grid(picker))->text(QAccessible::Description), c.first);
            heard.clear();
            QTest::keyClick(Grid(picker), Qt::Key_Right);
            QTest::keyClick(Grid(picker), Qt::Key_Left);
            QStringList focused, described;
            for (const Heard &h : heard) {
                QVERIFY(h.type != QAccessible::NameChanged ||
                        (h.role != QAccessible::Cell && h.role != QAccessible::Table));
                if (h.type == QAccessible::Focus) {
                    QCOMPARE(h.role, int(QAccessible::Cell));
                    focused << h.name;
                    described << h.description;
                }
            }
            QCOMPARE(focused, (QStringList{QStringLiteral("Tile 1 of %1").arg(count),
                                           QStringLiteral("Tile 0 of %1").arg(count)}));
            QCOMPARE(described, (QStringList{c.second, c.first}));
        }
    }

    // A bank as large as a file of tiles gets: the first Escape leaves, also
    // when it comes the moment the picker shows.
    void escapeLeavesALargeBank()
    {
        std::optional<std::size_t> chosen = 0;
        bool sent = false;
        QTimer poll;
        poll.callOnTimeout([&] {
            auto *picker = qobject_cast<TilePicker *>(QApplication::activeModalWidget());
            if (!picker || !picker->isVisible())
                return;
            poll.stop();
            sent = true;
            // Through the window, as the window system delivers it.
            QTest::keyClick(picker->windowHandle(), Qt::Key_Escape);
        });
        poll.start(0);
        chosen = TilePicker::choose(Tiles(16384), 128, nullptr);
        QVERIFY(sent);
        QCOMPARE(chosen, std::nullopt);
    }
};

QTEST_MAIN(TilePickerTest)
#include "tile_picker_tests.moc"
