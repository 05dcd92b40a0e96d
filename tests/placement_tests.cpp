// A new main window is centred where it fits, and otherwise keeps its title
// and menu bars on the screen.
#include "Placement.h"
#include "Sprite8unit.h"

#include <QMenuBar>
#include <QScreen>
#include <QTest>

class PlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void placement_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        // QRect's centre rounds down: (0 + 1023) / 2 = 511.
        QTest::newRow("fits") << QSize(537, 375) << QRect(0, 0, 1024, 768) << QPoint(243, 196);
        QTest::newRow("fits on a second screen below a panel")
            << QSize(537, 375) << QRect(1024, 32, 1280, 992) << QPoint(1395, 340);
        QTest::newRow("exactly fits") << QSize(800, 600) << QRect(0, 0, 800, 600) << QPoint(0, 0);
        QTest::newRow("too tall: top edge, still centred across")
            << QSize(537, 750) << QRect(0, 0, 1024, 600) << QPoint(243, 0);
        QTest::newRow("too wide: left edge, still centred down")
            << QSize(1074, 375) << QRect(0, 0, 800, 600) << QPoint(0, 112);
        QTest::newRow("too large, below a panel on a second screen")
            << QSize(1074, 750) << QRect(800, 27, 800, 573) << QPoint(800, 27);
        QTest::newRow("one pixel too tall")
            << QSize(100, 601) << QRect(0, 0, 800, 600) << QPoint(350, 0);
    }

    void placement()
    {
        QFETCH(QSize, window);
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        QCOMPARE(CentredPlacement(window, available), expected);
    }

    // The real window on the screen this run was given (CTest runs it on a
    // small screen at scale factors 1 and 2).
    void realWindow()
    {
        TSPRT8 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        const bool fits =
            frame.width() <= available.width() && frame.height() <= available.height();
        QCOMPARE(fits, !qEnvironmentVariableIsSet("TILVARN_TEST_WINDOW_TOO_LARGE"));
        if (fits) {
            // Placed before it is shown, the window cannot know its frame,
            // so it is centred up to the frame's size.
            QVERIFY(available.contains(frame));
            const QSize border = frame.size() - window.size();
            const QPoint off = frame.center() - available.center();
            QVERIFY2(qAbs(off.x()) <= border.width() / 2 + 1 &&
                         qAbs(off.y()) <= border.height() / 2 + 1,
                     qPrintable(QStringLiteral("%1,%2 off centre").arg(off.x()).arg(off.y())));
        } else {
            QCOMPARE(frame.topLeft(), available.topLeft());
            QVERIFY(available.contains(window.menuBar()->mapToGlobal(QPoint())));
        }
    }
};

QTEST_MAIN(PlacementTest)
#include "placement_tests.moc"
