// The tile picker on its own: keys and clicks move the choice within the
// tiles, the choice is said, Enter takes it and Escape leaves.
#include "TilePicker.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <vector>

class TilePickerTest : public QObject
{
    Q_OBJECT

    static std::vector<SpriteBytes> Tiles(int count)
    {
        return std::vector<SpriteBytes>(static_cast<std::size_t>(count));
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
        QCOMPARE(Grid(picker)->accessibleName(), said);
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
        // the grid's own width and the first tile's place.
        const int columns = Columns(picker);
        const QPoint second = QPoint(grid->width() / columns * 3 / 2,
                                     grid->height() / ((40 + columns - 1) / columns) * 3 / 2);
        QTest::mouseClick(grid, Qt::LeftButton, {}, second);
        QCOMPARE(picker.current(), columns + 1);
        QSignalSpy accepted(&picker, &QDialog::accepted);
        QTest::mouseDClick(grid, Qt::LeftButton, {}, second);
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
};

QTEST_MAIN(TilePickerTest)
#include "tile_picker_tests.moc"
