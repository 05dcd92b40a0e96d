// Pointer moves go through the platform, so each reaches the widget a real
// pointer would reach; the idle step is run by hand between them.
#define QTEST_QPA_MOUSE_HANDLING

#include "ApplicationHint.h"
#include "Named.h"
#include "Sprite8unit.h"

#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

class StatusBarTest : public QObject
{
    Q_OBJECT

    const SpriteState &state() const { return window->document().State(); }
    std::unique_ptr<TSPRT8> window;

    QWidget *find(const char *name) const { return Named(window.get(), QString::fromLatin1(name)); }
    QString status() const { return window->statusBar()->currentMessage(); }

    // Moves the pointer to a point of a control, by default its centre.
    void moveTo(const char *name, QPoint at = {})
    {
        QWidget *w = find(name);
        if (at.isNull())
            at = w->rect().center();
        QTest::mouseMove(w, at);
    }
    void background() { moveTo("Form", {240, 150}); }
    void idle() { window->applicationHint()->refresh(); }

private slots:
    void init()
    {
        window = std::make_unique<TSPRT8>();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    void emptyAtStart()
    {
        QCOMPARE(status(), QString());
        idle();
        QCOMPARE(status(), QString());
    }

    void handlerTexts_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("light field") << "data_light"
                                     << "Click to copy the data for the Light Plane";
        QTest::newRow("dark field") << "data_dark"
                                    << "Click to copy the data for the Dark Plane";
        QTest::newRow("white") << "Select_White"
                               << "Click to draw in White";
        QTest::newRow("light grey") << "Select_Lightgray"
                                    << "Click to draw in Light Gray";
        QTest::newRow("dark grey") << "Select_Darkgray"
                                   << "Click to draw in Dark Gray";
        QTest::newRow("black") << "Select_Black"
                               << "Click to draw in Black";
        QTest::newRow("preview") << "CView"
                                 << "Current Color: White";
    }

    void handlerTexts()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        moveTo(qPrintable(control), {6, 6});
        moveTo(qPrintable(control), {8, 7});
        QCOMPARE(status(), text);
    }

    // Arriving from the background: the handler's text, then the hint at the
    // idle moment, then the handler's text again for good.
    void swatchHintTakesOverWhenIdle_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("moveText");
        QTest::addColumn<QString>("hint");
        QTest::newRow("black") << "Select_Black"
                               << "Click to draw in Black"
                               << "Black";
        QTest::newRow("light grey") << "Select_Lightgray"
                                    << "Click to draw in Light Gray"
                                    << "Light Gray";
        QTest::newRow("preview") << "CView"
                                 << "Current Color: White"
                                 << "Current Color";
    }

    void swatchHintTakesOverWhenIdle()
    {
        QFETCH(QString, control);
        QFETCH(QString, moveText);
        QFETCH(QString, hint);
        background();
        idle();
        moveTo(qPrintable(control), {10, 10});
        QCOMPARE(status(), moveText);
        idle();
        QCOMPARE(status(), hint);
        moveTo(qPrintable(control), {11, 10});
        QCOMPARE(status(), moveText);
        idle();
        QCOMPARE(status(), moveText);
    }

    // Under load the pointer can be on a swatch before the program has handled
    // the motion that took it there. The idle step goes by the events handled,
    // so the handler's text still comes first and the hint after it.
    void idleStepKeepsToTheEventsHandled_data() { swatchHintTakesOverWhenIdle_data(); }

    void idleStepKeepsToTheEventsHandled()
    {
        QFETCH(QString, control);
        QFETCH(QString, moveText);
        QFETCH(QString, hint);
        background();
        idle();
        QSignalSpy shown(window->statusBar(), &QStatusBar::messageChanged);
        // Here, as on a real server, the pointer moves at once and its motion
        // waits in the queue.
        QWidget *w = find(qPrintable(control));
        QCursor::setPos(w->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QWindowSystemInterface::windowSystemEventsQueued() > 0);
        idle();
        QCOMPARE(status(), QString());
        QWindowSystemInterface::flushWindowSystemEvents();
        idle();
        QCOMPARE(shown.count(), 2);
        QCOMPARE(shown.at(0).at(0).toString(), moveText);
        QCOMPARE(shown.at(1).at(0).toString(), hint);
    }

    void leavingTheWindowEmptiesAtIdle()
    {
        moveTo("Select_White");
        idle();
        QCOMPARE(status(), QStringLiteral("White"));
        QWindowSystemInterface::handleLeaveEvent<QWindowSystemInterface::SynchronousDelivery>(
            window->windowHandle());
        QCOMPARE(status(), QStringLiteral("White"));
        idle();
        QCOMPARE(status(), QString());
    }

    void previewFollowsTheChosenGrey()
    {
        QTest::mouseClick(find("Select_Darkgray"), Qt::LeftButton);
        moveTo("CView");
        QCOMPARE(status(), QStringLiteral("Current Color: Dark Gray"));
        QTest::mouseClick(find("Select_Black"), Qt::LeftButton);
        moveTo("CView", {5, 5});
        QCOMPARE(status(), QStringLiteral("Current Color: Black"));
    }

    // Labels, the frame, grid cells and the status bar swallow the movement.
    void passiveControlsLeaveTheText_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("label") << "light_plane";
        QTest::newRow("colour label") << "color_select";
        QTest::newRow("grid cell") << "Panel27";
        QTest::newRow("frame") << "Bevel1";
        QTest::newRow("status bar") << "StatusBar1";
    }

    void passiveControlsLeaveTheText()
    {
        QFETCH(QString, control);
        const QString text = QStringLiteral("Click to copy the data for the Light Plane");
        moveTo("data_light");
        idle();
        moveTo(qPrintable(control), {3, 3});
        moveTo(qPrintable(control), {4, 4});
        QCOMPARE(status(), text);
        idle(); // no hint here and none before: nothing changes
        QCOMPARE(status(), text);

        // A drag that starts on it belongs to it too, not to the window behind.
        QWidget *w = find(qPrintable(control));
        QTest::mousePress(w, Qt::LeftButton, {}, {5, 5});
        QTest::mouseMove(w, {6, 6});
        QTest::mouseMove(w, {7, 8});
        QTest::mouseRelease(w, Qt::LeftButton, {}, {7, 8});
        QCOMPARE(status(), text);
    }

    void leavingAHintEmptiesAtIdle()
    {
        moveTo("Select_White");
        idle();
        QCOMPARE(status(), QStringLiteral("White"));
        moveTo("Panel1");
        QCOMPARE(status(), QStringLiteral("White"));
        idle();
        QCOMPARE(status(), QString());
    }

    void crossingTheBackgroundEmpties()
    {
        moveTo("Select_Black");
        QCOMPARE(status(), QStringLiteral("Click to draw in Black"));
        background();
        QCOMPARE(status(), QString());
        moveTo("data_dark");
        background();
        QCOMPARE(status(), QString());
    }

    void menuEmptiesAndHintReturns()
    {
        moveTo("Select_Black");
        idle();
        moveTo("Select_Black", {12, 12});
        QCOMPARE(status(), QStringLiteral("Click to draw in Black"));

        QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
        auto *menu = window->findChild<QMenu *>(QStringLiteral("File1"));
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(status(), QString());
        idle(); // the open menu keeps the hint
        QCOMPARE(status(), QString());

        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(window->menuBar(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(status(), QString());
        idle();
        QCOMPARE(status(), QStringLiteral("Black"));
    }

    // The status bar only ever shows the application hint or a handler's
    // text, never Qt's own status tips.
    void noStatusTipsOrToolTips()
    {
        for (auto *w : window->findChildren<QWidget *>()) {
            QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
            QVERIFY2(w->statusTip().isEmpty(), qPrintable(w->objectName()));
        }
        QCOMPARE(ApplicationHint::hintFrom(find("Select_Darkgray")), QStringLiteral("Dark Gray"));
        QCOMPARE(ApplicationHint::hintFrom(find("Panel5")), QString());
        QCOMPARE(ApplicationHint::hintFrom(window.get()), QString());
    }
};

QTEST_MAIN(StatusBarTest)
#include "statusbar_tests.moc"
