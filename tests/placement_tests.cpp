// A new main window is centred where it fits, and otherwise keeps its title
// and menu bars on the screen; it grows with the desktop's text, and as an
// 8 x 16 sprite it fits a screen 540 pixels high.
#include "Placement.h"
#include "PlaneField.h"
#include "Sprite8unit.h"

#include <QApplication>
#include <QLabel>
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

    // With an 18 point desktop font, from the desktop or a style sheet, the
    // window grows by 18 / 11 as a whole: every label shows its whole text,
    // the lines' text grows too, and no control covers another.
    void textFollowsTheDesktop_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::newRow("desktop font") << false;
        QTest::newRow("style sheet") << true;
    }
    void textFollowsTheDesktop()
    {
        QFETCH(bool, sheet);
        const QSize plain = TSPRT8().centralWidget()->size();
        const int plainLine = QFontInfo(TSPRT8().findChild<PlaneField *>()->font()).pixelSize();
        const QFont desktop = QApplication::font();
        QFont large = desktop;
        large.setPointSize(18);
        if (sheet)
            qApp->setStyleSheet(QStringLiteral("* { font-size: 18pt; }"));
        else
            QApplication::setFont(large);
        const auto restore = qScopeGuard([&] {
            qApp->setStyleSheet(QString());
            QApplication::setFont(desktop);
        });
        TSPRT8 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget *form = window.centralWidget();
        const qreal grown = 18.0 / 11;
        QVERIFY(qAbs(form->width() - plain.width() * grown) <= 1);
        QVERIFY(qAbs(form->height() - plain.height() * grown) <= 1);
        for (const PlaneField *line : form->findChildren<PlaneField *>())
            QVERIFY2(QFontInfo(line->font()).pixelSize() >= plainLine * grown - 1,
                     qPrintable(QStringLiteral("%1 px, %2 px before")
                                    .arg(QFontInfo(line->font()).pixelSize())
                                    .arg(plainLine)));
        const QList<QWidget *> controls =
            form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (const QWidget *w : controls) {
            if (!w->isVisible())
                continue;
            QVERIFY2(form->rect().contains(w->geometry()), qPrintable(w->objectName()));
            const auto *label = qobject_cast<const QLabel *>(w);
            if (!label)
                continue;
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
            QVERIFY2(QFontMetrics(label->font()).height() <= label->height(),
                     qPrintable(label->text()));
            for (const QWidget *other : controls)
                QVERIFY2(other == w || !other->isVisible() ||
                             !other->geometry().intersects(w->geometry()),
                         qPrintable(label->text() + " " + other->objectName()));
        }
    }

    // The 8 x 16 window with its frame, and room above for a panel, on a
    // screen 540 pixels high.
    void tallWindowFits()
    {
        TSPRT8 window;
        TileKind tall;
        tall.Tall = true;
        window.document().SetTileKind(tall);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY2(window.frameGeometry().height() <= 540 - 32,
                 qPrintable(QString::number(window.frameGeometry().height())));
    }
};

QTEST_MAIN(PlacementTest)
#include "placement_tests.moc"
