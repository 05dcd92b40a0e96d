// Every line the data fields can show is fully visible: measured in the
// running window with each field's own font, for the widest bytes in every
// format, focused or not. CTest runs this at several QT_SCALE_FACTORs.
#define QTEST_QPA_MOUSE_HANDLING

#include "Named.h"
#include "PlaneText.h"
#include "Sprite8unit.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <memory>

namespace
{

Plane RowsOf(int byte)
{
    Plane plane{};
    for (int cell = 0; cell < CellCount; ++cell)
        plane[cell] = (byte >> (7 - cell % 8)) & 1;
    return plane;
}

// Where the field draws its text cursor now, in field coordinates.
int CursorX(QLineEdit *field)
{
    field->repaint(); // the field scrolls while it paints
    return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

} // namespace

class DataLineTest : public QObject
{
    Q_OBJECT

    const SpriteState &state() const { return window->document().State(); }
    std::unique_ptr<TSPRT8> window;

    QLineEdit *field(const char *name) const { return Named<QLineEdit>(window.get(), name); }

    // The line of format `format` that takes the most room in `field`,
    // found by measuring every byte.
    static QString WidestLine(QLineEdit *field, int format, int *byte)
    {
        const QFontMetricsF metrics = field->fontMetrics();
        QString widest;
        for (int b = 0; b < 256; ++b) {
            const QString line = QString::fromLatin1(BuildPlaneLine(PackPlane(RowsOf(b)), format));
            if (metrics.horizontalAdvance(line) > metrics.horizontalAdvance(widest)) {
                widest = line;
                *byte = b;
            }
        }
        return widest;
    }

    // The line in `field` shows from its first character to its last, with
    // the cursor anywhere: the field never needs to scroll it, and all of it
    // lies inside the field's text area as the style gives it.
    static void verifyFullyVisible(QLineEdit *field)
    {
        const QString text = field->text();
        const int savedCursor = field->cursorPosition();
        const bool selected = field->hasSelectedText();
        field->setCursorPosition(0);
        const int start = CursorX(field);
        field->setCursorPosition(text.size());
        const int end = CursorX(field);
        if (selected)
            field->selectAll();
        else
            field->setCursorPosition(savedCursor);

        // With the cursor at the end, a line that does not fit scrolls left
        // and so ends short of its full width from where it starts.
        const qreal width = field->fontMetrics().horizontalAdvance(text);
        QCOMPARE(end - start, qRound(width));

        QStyleOptionFrame option;
        option.initFrom(field);
        option.lineWidth =
            field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
        const QRect area =
            field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        QVERIFY2(start > area.left() && end < area.right(),
                 qPrintable(QStringLiteral("text %1..%2 outside %3..%4")
                                .arg(start)
                                .arg(end)
                                .arg(area.left())
                                .arg(area.right())));
    }

    void verifyBothFields()
    {
        for (const char *focused : {"data_light", "data_dark"}) {
            field(focused)->setFocus();
            QCOMPARE(QApplication::focusWidget(), field(focused));
            for (const char *name : {"data_light", "data_dark"}) {
                verifyFullyVisible(field(name));
                if (QTest::currentTestFailed())
                    return qWarning("in %s with the focus in %s", name, focused);
            }
        }
    }

    void paintEveryRow(int byte)
    {
        QTest::mouseClick(Named(window.get(), "Select_Black"), Qt::LeftButton);
        for (int cell = 0; cell < CellCount; ++cell)
            if (RowsOf(byte)[cell])
                QTest::mouseClick(Named(window.get(), QStringLiteral("Panel%1").arg(cell + 1)),
                                  Qt::LeftButton);
    }

private slots:
    void init()
    {
        window = std::make_unique<TSPRT8>();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    void startUpLinesAreFullyVisible()
    {
        QVERIFY(!field("data_light")->text().isEmpty());
        verifyBothFields();
    }

    void widestLinesAreFullyVisible_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("z80") << 0 << Qt::Key_F6;
        QTest::newRow("68k dc.b") << 1 << Qt::Key_F7;
        QTest::newRow("C array") << 2 << Qt::Key_F8;
    }

    void widestLinesAreFullyVisible()
    {
        QFETCH(int, format);
        QFETCH(Qt::Key, key);
        int byte = 0;
        const QString widest = WidestLine(field("data_light"), format, &byte);
        QTest::keyClick(window.get(), key);
        paintEveryRow(byte);
        // Black sets both planes, so both fields show the widest line.
        QCOMPARE(field("data_light")->text(), widest);
        QCOMPARE(field("data_dark")->text(), widest);
        verifyBothFields();
    }

    // A font chosen after the window is shown reaches both fields, which fit
    // the widest line again in it.
    void fieldsFollowAWindowFontChange_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("larger") << 15;
        QTest::newRow("smaller") << 9;
    }

    void fieldsFollowAWindowFontChange()
    {
        QFETCH(int, pixelSize);
        QFont changed = window->font();
        changed.setPixelSize(pixelSize);
        window->setFont(changed);
        int byte = 0;
        for (const char *name : {"data_light", "data_dark"})
            QCOMPARE(field(name)->font().pixelSize(), pixelSize);
        const QString widest = WidestLine(field("data_light"), FormatArray, &byte);
        paintEveryRow(byte);
        QCOMPARE(field("data_dark")->text(), widest);
        verifyBothFields();
    }
};

QTEST_MAIN(DataLineTest)
#include "dataline_tests.moc"
