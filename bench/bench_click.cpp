// One cell click on the real window, on the offscreen platform. Every click
// changes its pixel in both planes (passes over the grid alternate between
// black and white), so both lines are rebuilt and both texts set each time.
#define QTEST_QPA_MOUSE_HANDLING

#include "Sprite8unit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <array>
#include <memory>

class BenchClick : public QObject
{
    Q_OBJECT

    const SpriteState &state() const { return window->document().State(); }
    std::unique_ptr<TSPRT8> window;
    QWindow *handle = nullptr;
    std::array<QPoint, 64> cells{};
    QPoint black, white;
    int next = 0;
    int timestamp = 0;
    int lineChanges = 0;

    QPoint centreOf(const QString &name) const
    {
        auto *w = window->findChild<QWidget *>(name);
        if (!w)
            qFatal("no control named %s", qPrintable(name));
        return w->mapTo(window.get(), w->rect().center());
    }

    // The platform's press and release, delivered at once; no event-loop turn.
    void deliverClick(QPoint at)
    {
        timestamp += 1000; // never a double-click
        const QPointF global = handle->mapToGlobal(at);
        qt_handleMouseEvent(handle, at, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, {}, timestamp);
        qt_handleMouseEvent(handle, at, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, {}, timestamp);
    }

    // The next cell; before each pass over the grid, the other of black and white.
    template <typename Click> void clickNextCell(Click click)
    {
        const int cell = next++ % 64;
        if (cell == 0)
            click((next / 64) % 2 ? white : black);
        click(cells[std::size_t(cell)]);
    }

private slots:
    void init()
    {
        window = std::make_unique<TSPRT8>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        handle = window->windowHandle();
        for (int n = 0; n < 64; ++n)
            cells[std::size_t(n)] = centreOf(QStringLiteral("Panel%1").arg(n + 1));
        black = centreOf(QStringLiteral("Select_Black"));
        white = centreOf(QStringLiteral("Select_White"));
        next = 0;
        lineChanges = 0;
        auto *light = window->findChild<QLineEdit *>(QStringLiteral("data_light"));
        QVERIFY(light);
        connect(light, &QLineEdit::textChanged, this, [this] { ++lineChanges; });
    }
    void cleanup() { window.reset(); }

    // Event in, both lines rebuilt, both texts set, repaint requested; the
    // repaint itself waits for the next turn of the event loop.
    void cellClick()
    {
        QBENCHMARK
        {
            clickNextCell([this](QPoint at) { deliverClick(at); });
        }
        // Every click must really have changed the lines, or this measured nothing.
        QCOMPARE(lineChanges, next);
    }

    // The same with the event-loop turn that paints the cell and its lines.
    void cellClickAndPaint()
    {
        QBENCHMARK
        {
            clickNextCell([this](QPoint at) { QTest::mouseClick(handle, Qt::LeftButton, {}, at); });
        }
        QCOMPARE(lineChanges, next);
    }
};

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchClick bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_click.moc"
