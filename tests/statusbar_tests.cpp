// Pointer moves go through the platform, so each reaches the widget a real
// pointer would reach; the idle step is run by hand between them.
#define QTEST_QPA_MOUSE_HANDLING

#include "ApplicationHint.h"
#include "Fonts.h"
#include "Named.h"
#include "PasteText.h"
#include "RefusalWords.h"
#include "Sprite8unit.h"
#include "StatusLine.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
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

    // --- A refusal longer than the bar -----------------------------------

    // A word of escapes makes the refusal far wider than the bar.
    static QString LongRefusal()
    {
        return RefusalLine(ReadPastedText("dw `" + std::string(30, '\a')).Refused);
    }

    // What the bar shows: the refusal's start up to its quoted word, part of
    // the word with an ellipsis, and the whole cause after it; within the
    // bar, and painted as Qt paints a message that fits.
    static void CheckShortened(StatusLine &bar, const QString &refusal)
    {
        const QString shown = bar.shownText();
        const qsizetype open = refusal.indexOf(u'"'), close = refusal.lastIndexOf(u'"');
        QVERIFY2(shown.startsWith(refusal.first(open + 1)), qPrintable(shown));
        QVERIFY2(shown.endsWith(refusal.sliced(close)), qPrintable(shown));
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY(QFontMetrics(bar.font()).horizontalAdvance(shown) <= bar.messageArea().width());

        QStatusBar plain;
        plain.setSizeGripEnabled(false);
        plain.setFont(bar.font());
        plain.setPalette(bar.palette());
        plain.setFixedSize(bar.size());
        plain.showMessage(shown);
        QCOMPARE(bar.grab().toImage().convertToFormat(QImage::Format_RGB32),
                 plain.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    void longRefusalKeepsItsCause()
    {
        const QString refusal = LongRefusal();
        QVERIFY(refusal.startsWith(QLatin1String("Cannot paste: ")));
        QGuiApplication::clipboard()->setText(QStringLiteral("dw `") + QString(30, u'\a'));
        Named<QAction>(window.get(), QStringLiteral("Paste1"))->trigger();
        auto *bar = dynamic_cast<StatusLine *>(window->statusBar());
        QVERIFY(bar);
        // The message, and what a screen reader reads of the bar, stay whole.
        QCOMPARE(status(), refusal);
        QCOMPARE(QAccessible::queryAccessibleInterface(bar)->text(QAccessible::Name), refusal);
        QVERIFY(QFontMetrics(bar->font()).horizontalAdvance(refusal) > bar->width());
        CheckShortened(*bar, refusal);
    }

    // The window's width, with its text up to half as large again as its own.
    void longRefusalAtLargerText_data()
    {
        QTest::addColumn<int>("pixelSize");
        const int own = WindowFont().pixelSize();
        for (int pixelSize : {own, own + own / 4, own + own / 2})
            QTest::addRow("%d px text", pixelSize) << pixelSize;
    }

    void longRefusalAtLargerText()
    {
        QFETCH(int, pixelSize);
        StatusLine bar;
        bar.setSizeGripEnabled(false);
        QFont font = window->statusBar()->font();
        font.setPixelSize(pixelSize);
        bar.setFont(font);
        bar.setFixedSize(window->statusBar()->width(), QFontMetrics(font).height() + 4);
        bar.showMessage(LongRefusal());
        CheckShortened(bar, LongRefusal());
        // A message that fits is shown as it is.
        bar.showMessage(QStringLiteral("Cannot paste: \"x\" is not a number"));
        QCOMPARE(bar.shownText(), bar.currentMessage());
    }
};

QTEST_MAIN(StatusBarTest)
#include "statusbar_tests.moc"
