// Route test input through the platform so that clicks reach the widget
// under the pointer as they do for a real user.
#define QTEST_QPA_MOUSE_HANDLING

#include "Named.h"
#include "Sp8About.h"
#include "Sprite8unit.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace
{
const QColor Maroon(0x80, 0x00, 0x00);
const QColor Navy(0x00, 0x00, 0x80);
// A black top-left pixel, so every format and New show in the light line.
const QString BlackCornerArray = QStringLiteral("0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00");

int VisibleAboutForms()
{
    int count = 0;
    for (const QWidget *w : QApplication::topLevelWidgets())
        count += qobject_cast<const TAboutForm *>(w) && w->isVisible();
    return count;
}
} // namespace

class AboutTest : public QObject
{
    Q_OBJECT

    const SpriteState &state() const { return window->document().State(); }
    std::unique_ptr<TSPRT8> window;
    TAboutForm *about() const { return &window->aboutForm(); }

    template <typename T = QWidget> T *find(const QString &name) const
    {
        return Named<T>(about(), name);
    }
    QString light() const { return window->findChild<QLineEdit *>("data_light")->text(); }
    QPushButton *back() const { return find<QPushButton>("BitBtn1"); }
    // Through the menu item, as the user opens it.
    bool openAbout()
    {
        window->findChild<QAction *>("About1")->trigger();
        return QTest::qWaitForWindowActive(about());
    }

private slots:
    void init()
    {
        window = std::make_unique<TSPRT8>();
        window->document().SelectColor(GreyBlack);
        window->document().PaintPixel(0);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(light(), BlackCornerArray);
    }
    void cleanup() { window.reset(); }

    void startsHidden() { QCOMPARE(VisibleAboutForms(), 0); }

    // The window is built on the first About command only, and then reused.
    void builtOnFirstUse()
    {
        const auto forms = [] {
            int n = 0;
            for (const QWidget *w : QApplication::topLevelWidgets())
                n += qobject_cast<const TAboutForm *>(w) != nullptr;
            return n;
        };
        QCOMPARE(forms(), 0);
        QVERIFY(openAbout());
        const TAboutForm *first = about();
        QCOMPARE(forms(), 1);
        QCOMPARE(first->pos(), QPoint(313, 238));
        QCOMPARE(QApplication::focusWidget(), back());
        QVERIFY(openAbout());
        QCOMPARE(about(), first);
        QCOMPARE(forms(), 1);
    }

    void aboutAgainBringsTheSameWindowToFront()
    {
        QVERIFY(openAbout());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(openAbout());
        QCOMPARE(VisibleAboutForms(), 1);
        QCOMPARE(QApplication::focusWidget(), back());
    }

    void closingAndNonClosingGestures_data()
    {
        QTest::addColumn<QString>("click");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<bool>("closes");
        QTest::newRow("click Back") << "BitBtn1" << QKeySequence() << true;
        QTest::newRow("Return") << "" << QKeySequence(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter")
            << "" << QKeySequence(Qt::KeypadModifier | Qt::Key_Enter) << true;
        QTest::newRow("Alt+B") << "" << QKeySequence(Qt::ALT | Qt::Key_B) << true;
        QTest::newRow("B alone") << "" << QKeySequence(Qt::Key_B) << true;
        QTest::newRow("Space on the focused button") << "" << QKeySequence(Qt::Key_Space) << true;
        QTest::newRow("Escape stays") << "" << QKeySequence(Qt::Key_Escape) << false;
        QTest::newRow("other letter stays") << "" << QKeySequence(Qt::Key_K) << false;
        QTest::newRow("Ctrl+B stays") << "" << QKeySequence(Qt::CTRL | Qt::Key_B) << false;
        QTest::newRow("click on the address stays") << "Label3" << QKeySequence() << false;
        QTest::newRow("click on the title stays") << "Label1" << QKeySequence() << false;
    }

    void closingAndNonClosingGestures()
    {
        QFETCH(QString, click);
        QFETCH(QKeySequence, keys);
        QFETCH(bool, closes);
        QVERIFY(openAbout());
        QCOMPARE(QApplication::focusWidget(), back());
        if (!click.isEmpty())
            QTest::mouseClick(find(click), Qt::LeftButton, {}, find(click)->rect().center());
        else
            QTest::keySequence(QApplication::focusWidget(), keys);
        if (closes) {
            QTRY_COMPARE(VisibleAboutForms(), 0);
            QTRY_COMPARE(QApplication::activeWindow(), window.get());
        } else {
            // A gesture that pressed the button shows it down until its
            // animated click fires; wait for that, and for anything posted.
            QTRY_VERIFY(!back()->isDown());
            QCoreApplication::processEvents();
            QCOMPARE(VisibleAboutForms(), 1);
            QCOMPARE(QApplication::activeWindow(), about());
        }
        QCOMPARE(light(), BlackCornerArray);
    }

    void closeButtonOnlyHides()
    {
        QVERIFY(openAbout());
        QVERIFY(about()->close());
        QCOMPARE(VisibleAboutForms(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(QApplication::topLevelWidgets().contains(about()));
        QVERIFY(openAbout());
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect"); // an empty size: sized to its text
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QColor>("colour");
        const QColor text = QApplication::palette().color(QPalette::WindowText);
        QTest::newRow("Label1") << "Label1" << QRect(16, -56, 258, 173)
                                << QStringLiteral("Tilvarn v" TILVARN_VERSION)
                                << "Copperplate Gothic Bold" << 27 << true << true << true
                                << Maroon;
        QTest::newRow("Label2") << "Label2" << QRect(40, 56, 0, 0) << "made by Kervast"
                                << "Copperplate Gothic Light" << 15 << false << false << false
                                << text;
        QTest::newRow("Label3") << "Label3" << QRect(69, 88, 0, 0) << "kervast.net/tilvarn"
                                << "Copperplate Gothic Bold" << 12 << true << false << false
                                << Maroon;
        QTest::newRow("BitBtn1") << "BitBtn1" << QRect(80, 120, 105, 41) << "  &Back"
                                 << "Copperplate Gothic Light" << 12 << false << false << false
                                 << text;
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(QColor, colour);
        QVERIFY(openAbout());
        const QWidget *w = find(name);
        if (rect.isEmpty()) {
            QCOMPARE(w->pos(), rect.topLeft());
            QVERIFY(w->width() >= w->fontMetrics().horizontalAdvance(text));
            QVERIFY(w->height() >= w->fontMetrics().height());
            QVERIFY(w->geometry().right() < about()->width());
        } else {
            QCOMPARE(w->geometry(), rect);
        }
        if (auto *label = qobject_cast<const QLabel *>(w)) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->textFormat(), Qt::PlainText); // the address is no link
        } else {
            QCOMPARE(qobject_cast<const QPushButton *>(w)->text(), text);
        }
        const QFont font = w->font();
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.italic(), italic);
        QCOMPARE(font.underline(), underline);
        QCOMPARE(w->palette().color(w->foregroundRole()), colour);
    }

    void titleSitsNearTheTop()
    {
        // The title's box starts above the window; centred in it, the text
        // lands about 30 px below the top edge.
        auto *title = find<QLabel>("Label1");
        QCOMPARE(title->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QVERIFY(qAbs(title->geometry().center().y() - 30) <= 1);
        QVERIFY(!title->wordWrap());
    }

    void windowKindAndSize()
    {
        QVERIFY(openAbout());
        QCOMPARE(about()->objectName(), QStringLiteral("AboutForm"));
        QCOMPARE(about()->windowTitle(), QStringLiteral("Tilvarn - About"));
        QVERIFY(about()->isWindow());
        QCOMPARE(about()->parentWidget(), nullptr);
        QVERIFY(!about()->isModal());
        const Qt::WindowFlags frame = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        QCOMPARE(about()->windowFlags() & frame, frame);
        QCOMPARE(about()->size(), QSize(270, 173));
        QCOMPARE(about()->minimumSize(), about()->maximumSize());
        QCOMPARE(about()->palette().color(about()->backgroundRole()),
                 QApplication::palette().color(QPalette::Window));
        QCOMPARE(about()->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(about()->font().pixelSize(), 11);
        for (const QWidget *w : about()->findChildren<QWidget *>())
            if (w != back())
                QVERIFY2(w->focusPolicy() == Qt::NoFocus, qPrintable(w->objectName()));
        QCOMPARE(back()->iconSize(), QSize(32, 32));
    }

    void firstAtItsPlaceThenWhereLeft()
    {
        QVERIFY(openAbout());
        QCOMPARE(about()->pos(), QPoint(313, 238));
        about()->move(400, 300);
        QTRY_COMPARE(about()->pos(), QPoint(400, 300));
        QTest::mouseClick(back(), Qt::LeftButton, {}, back()->rect().center());
        QTRY_COMPARE(VisibleAboutForms(), 0);
        QVERIFY(openAbout());
        QCOMPARE(about()->pos(), QPoint(400, 300));
    }

    void mainShortcutsWorkFromAbout_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("F6") << QKeySequence(Qt::Key_F6)
                            << ".db $80, $00, $00, $00, $00, $00, $00, $00";
        QTest::newRow("F7") << QKeySequence(Qt::Key_F7)
                            << "dc.b $80, $00, $00, $00, $00, $00, $00, $00";
        QTest::newRow("F7 then F8") << QKeySequence(Qt::Key_F7, Qt::Key_F8) << BlackCornerArray;
        QTest::newRow("Ctrl+N") << QKeySequence(Qt::CTRL | Qt::Key_N)
                                << "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00";
    }

    void mainShortcutsWorkFromAbout()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, expected);
        QVERIFY(openAbout());
        QTest::keySequence(back(), keys);
        QCOMPARE(light(), expected);
        QCOMPARE(QApplication::activeWindow(), about());
        QCOMPARE(VisibleAboutForms(), 1);
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QColor>("corner");
        QTest::newRow("Back button: corners see-through") << "button" << QColor(Qt::transparent);
        QTest::newRow("About icon: corners as drawn") << "window" << Navy;
    }

    void pictures()
    {
        QFETCH(QString, which);
        QFETCH(QColor, corner);
        const QIcon icon = which == "button" ? back()->icon() : about()->windowIcon();
        const QImage image = icon.pixmap(QSize(32, 32)).toImage();
        QCOMPARE(image.size(), QSize(32, 32));
        for (const QPoint p : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)}) {
            const QColor actual = image.pixelColor(p);
            if (corner.alpha() == 0)
                QCOMPARE(actual.alpha(), 0);
            else
                QCOMPARE(actual, corner);
        }
        QCOMPARE(image.pixelColor(16, 16).alpha(), 255);
        QCOMPARE(image.pixelColor(3, 3).alpha(), 255); // the frame just inside the corners
    }

    // Runs the real event loop, so it goes last.
    void programEndsWhenMainWindowClosesWithAboutOpen()
    {
        QVERIFY(openAbout());
        QTimer::singleShot(0, window.get(), &QWidget::close);
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window->isVisible());
    }
};

QTEST_MAIN(AboutTest)
#include "about_tests.moc"
