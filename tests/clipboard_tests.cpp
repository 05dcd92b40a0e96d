// The clipboard reader. On an X server it meets owner programs that answer
// whole, answer in pieces, announce too much, or never answer; everywhere it
// reads the clipboard we hold ourselves. Last, the window's paste messages
// behind such owners.
#include "ClipboardReader.h"
#include "ColorBox.h"
#include "ImageTile.h"
#include "Named.h"
#include "Palette.h"
#include "PasteText.h"
#include "PlaneText.h"
#include "RefusalWords.h"
#include "Sprite8unit.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>
#include <random>

using Status = ClipboardReply::Status;

namespace
{

const QByteArray Sprite = "ghost: .db $3C, $42, $A5, $81, $A5, $99, $42, $3C";
const QString Text = QString::fromLatin1(ClipboardReader::PlainText);
// Owners that never answer are waited for this long rather than the user's
// answer time; the real program waits that in tests/paste_owners.sh.
constexpr std::chrono::milliseconds ShortAnswer{250};

// A text of exactly `size` bytes.
QByteArray Filler(qsizetype size)
{
    QByteArray text;
    while (text.size() < size)
        text += "; a line of a long text\n";
    text.truncate(size);
    return text;
}

// A clipboard_owner program, ended with the test.
class Owner
{
public:
    explicit Owner(const QStringList &arguments)
    {
        m_process.start(QStringLiteral(CLIPBOARD_OWNER), arguments);
        while (!m_output.contains("ready\n") && m_process.waitForReadyRead(5000))
            m_output += m_process.readAllStandardOutput();
    }
    ~Owner()
    {
        m_process.terminate();
        m_process.waitForFinished();
    }
    bool ready() const { return m_output.contains("ready\n"); }

    // How many lines it wrote so far that start with `what`.
    int count(const QByteArray &what)
    {
        m_output += m_process.readAllStandardOutput();
        int n = 0;
        for (const QByteArray &line : m_output.split('\n'))
            n += line.startsWith(what);
        return n;
    }

private:
    QProcess m_process;
    QByteArray m_output;
};

std::optional<ClipboardReply> ReadAndWait(ClipboardReader &reader, const QString &type,
                                          qsizetype limit)
{
    std::optional<ClipboardReply> reply;
    reader.read(type, limit, [&](ClipboardReply r) { reply = std::move(r); });
    // An empty answer after ten seconds fails the caller's check.
    [[maybe_unused]] const bool answered =
        QTest::qWaitFor([&] { return reply.has_value(); }, 10000);
    return reply;
}

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

class ClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    void owners_data()
    {
        QTest::addColumn<QStringList>("owner");
        QTest::addColumn<QString>("type");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("pieces"); // sent by the owner; -1: not counted

        const qsizetype most = MostPastedText;
        const QString size = QString::number(most);
        const QByteArray three = Filler(3000), full = Filler(most), longer = Filler(most + 1);
        QTest::newRow("whole") << QStringList{"--text", Sprite} << Text << Status::Ok << Sprite
                               << 0;
        QTest::newRow("in pieces")
            << QStringList{"--incr", "1000", "--text", three} << Text << Status::Ok << three << 3;
        QTest::newRow("all the limit, in pieces")
            << QStringList{"--incr", "1024", "--text", full} << Text << Status::Ok << full << 4;
        QTest::newRow("empty") << QStringList{"--text", ""} << Text << Status::Ok << QByteArray()
                               << 0;
        QTest::newRow("one byte over, whole")
            << QStringList{"--text", longer} << Text << Status::TooLarge << QByteArray() << 0;
        QTest::newRow("one byte over, announced") << QStringList{"--incr", "1024", "--text", longer}
                                                  << Text << Status::TooLarge << QByteArray() << 0;
        QTest::newRow("100 MB, announced") << QStringList{"--incr", "65536", "--size", "100000000"}
                                           << Text << Status::TooLarge << QByteArray() << 0;
        QTest::newRow("8 MB, whole")
            << QStringList{"--size", "8000000"} << Text << Status::TooLarge << QByteArray() << 0;
        QTest::newRow("more than announced")
            << QStringList{"--incr", "1024", "--announce", size, "--text", Filler(most + 2000)}
            << Text << Status::TooLarge << QByteArray() << -1;
        QTest::newRow("no such type")
            << QStringList{"--text", Sprite} << "image/png" << Status::Empty << QByteArray() << 0;
    }

    void owners()
    {
        if (!OnX11())
            QSKIP("Other programs own the clipboard only on X11 here");
        QFETCH(QStringList, owner);
        QFETCH(QString, type);
        QFETCH(Status, status);
        QFETCH(QByteArray, data);
        QFETCH(int, pieces);
        Owner program(owner);
        QVERIFY(program.ready());
        ClipboardReader reader;
        const auto reply = ReadAndWait(reader, type, MostPastedText);
        QVERIFY(reply);
        QCOMPARE(reply->status, status);
        QCOMPARE(reply->data, data);
        // Asking for its targets after that: whatever the owner did for the
        // first request, it has done by the time it sees the second.
        const auto targets = ReadAndWait(reader, QStringLiteral("TARGETS"), 1024);
        QVERIFY(targets && targets->status == Status::Ok);
        QTRY_VERIFY(program.count("request TARGETS") >= 1);
        QCOMPARE(program.count("request UTF8_STRING"), type == Text ? 1 : 0);
        if (pieces >= 0)
            QCOMPARE(program.count("piece"), pieces);
    }

    void noOwner()
    {
        if (!OnX11())
            QSKIP("Only an X server can have no owner of the clipboard");
        ClipboardReader reader;
        const auto reply = ReadAndWait(reader, Text, MostPastedText);
        QVERIFY(reply);
        QCOMPARE(reply->status, Status::Empty);
    }

    // The window's loop runs on while the owner keeps silent; a second read
    // meanwhile is dropped at once, never queued.
    void ownerThatNeverAnswers()
    {
        if (!OnX11())
            QSKIP("Other programs own the clipboard only on X11 here");
        Owner program({"--stall"});
        QVERIFY(program.ready());
        ClipboardReader reader;
        reader.setAnswerTime(ShortAnswer);
        int ticks = 0;
        QTimer ticker;
        ticker.callOnTimeout([&] { ++ticks; });
        ticker.start(10);
        QElapsedTimer clock;
        clock.start();
        std::optional<ClipboardReply> reply, second;
        reader.read(Text, MostPastedText, [&](ClipboardReply r) { reply = std::move(r); });
        QVERIFY(!reply);
        QVERIFY(reader.busy());
        reader.read(Text, MostPastedText, [&](ClipboardReply r) { second = std::move(r); });
        QVERIFY(second);
        QCOMPARE(second->status, Status::Busy);

        QVERIFY(QTest::qWaitFor([&] { return reply.has_value(); }, 10000));
        QCOMPARE(reply->status, Status::NoAnswer);
        QVERIFY(clock.elapsed() >= ShortAnswer.count());
        QVERIFY(ticks > 0);
        QVERIFY(!reader.busy());
        QTRY_COMPARE(program.count("request"), 1);
    }

    void readerGoneWhileWaiting()
    {
        if (!OnX11())
            QSKIP("Other programs own the clipboard only on X11 here");
        Owner program({"--stall"});
        QVERIFY(program.ready());
        bool answered = false;
        {
            ClipboardReader reader;
            reader.setAnswerTime(ShortAnswer);
            reader.read(Text, MostPastedText, [&](ClipboardReply) { answered = true; });
        }
        QTest::qWait(int(ShortAnswer.count()) * 3);
        QVERIFY(!answered);
    }

    // What we hold ourselves is read at once, on every platform.
    void ownClipboard_data()
    {
        QTest::addColumn<QString>("kind"); // what we put there
        QTest::addColumn<QString>("type");
        QTest::addColumn<Status>("status");
        QTest::newRow("text") << "text" << Text << Status::Ok;
        QTest::newRow("text over the limit") << "long text" << Text << Status::TooLarge;
        QTest::newRow("nothing") << "" << Text << Status::Empty;
        QTest::newRow("image as PNG") << "image"
                                      << "image/png" << Status::Ok;
        QTest::newRow("image, asked for text") << "image" << Text << Status::Empty;
    }

    void ownClipboard()
    {
        QFETCH(QString, kind);
        QFETCH(QString, type);
        QFETCH(Status, status);
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (kind == "text")
            clipboard->setText(QString::fromLatin1(Sprite));
        else if (kind == "long text")
            clipboard->setText(QString::fromLatin1(Filler(MostPastedText + 1)));
        else if (kind == "image")
            clipboard->setImage(QImage(8, 8, QImage::Format_Grayscale8));
        ClipboardReader reader;
        const auto reply = ReadAndWait(reader, type, MostPastedText);
        QVERIFY(reply);
        QCOMPARE(reply->status, status);
        if (kind == "text")
            QCOMPARE(reply->data, Sprite);
        else if (kind == "image" && status == Status::Ok)
            QVERIFY(reply->data.startsWith("\x89PNG"));
        else
            QVERIFY(reply->data.isEmpty());
    }

    // Ctrl+V behind such owners: the message names the cause, and presses
    // while the first still waits go nowhere.
    void windowMessages_data()
    {
        QTest::addColumn<QStringList>("owner");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("asked"); // the requests the owner sees, one in all
        QTest::newRow("never answers")
            << QStringList{"--stall"} << 3
            << QStringLiteral("Cannot paste: the program holding the clipboard did not answer")
            << QByteArray("request");
        QTest::newRow("announces 100 MB")
            << QStringList{"--incr", "65536", "--size", "100000000"} << 1
            << QStringLiteral("Cannot paste: the text is over 4 KB, too long for a sprite")
            << QByteArray("request UTF8_STRING");
        QTest::newRow("8 MB whole")
            << QStringList{"--size", "8000000"} << 1
            << QStringLiteral("Cannot paste: the text is over 4 KB, too long for a sprite")
            << QByteArray("request UTF8_STRING");
        QTest::newRow("an image announcing 100 MB")
            << QStringList{"--type", "image/png", "--incr", "65536", "--size", "100000000"} << 1
            << QStringLiteral("Cannot paste: the image file is larger than 1 MB")
            << QByteArray("request image/png");
        QTest::newRow("a sprite in pieces") << QStringList{"--incr", "16", "--text", Sprite} << 1
                                            << QString() << QByteArray("request UTF8_STRING");
    }

    void windowMessages()
    {
        if (!OnX11())
            QSKIP("Other programs own the clipboard only on X11 here");
        QFETCH(QStringList, owner);
        QFETCH(int, presses);
        QFETCH(QString, message);
        QFETCH(QByteArray, asked);
        TSPRT8 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *light = Named<QLineEdit>(&window, QStringLiteral("data_light"));
        auto *paste = window.findChild<QAction *>(QStringLiteral("Paste1"));
        QVERIFY(paste);
        auto *reader = window.findChild<ClipboardReader *>();
        QVERIFY(reader);
        reader->setAnswerTime(ShortAnswer);
        const QString before = light->text();
        Owner program(owner);
        QVERIFY(program.ready());
        for (int i = 0; i < presses; ++i)
            paste->trigger();
        if (message.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(light->text() != before, 10000);
            QVERIFY(light->text().startsWith(QLatin1String("0x3C, 0x42, 0xA5")));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(window.statusBar()->currentMessage(), message, 10000);
            QCOMPARE(light->text(), before);
            QCOMPARE(program.count("piece"), 0); // refused unread
        }
        QCOMPARE(program.count(asked), 1);
    }

    // Random tiles pasted through each Paste item and Ctrl+V over sprites
    // painted at random, each checked against the bytes pasted: the sprite,
    // both lines and every cell. On X11 every other text comes from another
    // program, read over the selection as the user's pastes are.
    void randomPastesOverPaintedSprites()
    {
        TSPRT8 window;
        window.show();
        // Ctrl+V is a shortcut of the active window.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const auto line = [&](const char *name) {
            return Named<QLineEdit>(&window, QString::fromLatin1(name))->text();
        };
        std::mt19937 random(26);
        const auto below = [&](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(random);
        };
        const auto hex = [](int byte) {
            return QStringLiteral("$%1").arg(byte, 2, 16, QLatin1Char('0'));
        };
        std::optional<Owner> owner;
        for (int round = 0; round < 300; ++round) {
            // A sprite painted cell by cell.
            static const char *const Swatches[] = {"Select_White", "Select_Lightgray",
                                                   "Select_Darkgray", "Select_Black"};
            for (int click = below(12); click >= 0; --click) {
                QTest::mouseClick(Named(&window, QString::fromLatin1(Swatches[below(PaletteSize)])),
                                  Qt::LeftButton);
                QTest::mouseClick(
                    Named(&window, QStringLiteral("Panel%1").arg(below(CellCount) + 1)),
                    Qt::LeftButton);
            }
            Tile tile;
            for (PlaneBytes *plane : {&tile.Light, &tile.Dark})
                for (std::uint8_t &byte : *plane)
                    byte = static_cast<std::uint8_t>(below(256));
            // Each item with its own layout of the 16 bytes.
            const int item = below(4);
            QStringList bytes;
            QString text;
            Tile expected = tile;
            if (item == 1 || (item != 2 && below(2))) {
                // Interleaved: a light and a dark byte for each row.
                for (int row = 0; row < SpriteSide; ++row)
                    bytes << hex(tile.Light[std::size_t(row)]) << hex(tile.Dark[std::size_t(row)]);
                // Paste Interleaved Tile takes any line breaks; Paste, one line.
                const int perLine = item == 1 ? 1 << below(5) : 16;
                for (int i = 0; i < bytes.size(); i += perLine)
                    text += QStringLiteral("db ") + bytes.mid(i, perLine).join(u',') + u'\n';
            } else {
                for (const PlaneBytes &plane : {tile.Light, tile.Dark}) {
                    QStringList row;
                    for (std::uint8_t byte : plane)
                        row << hex(byte);
                    text += QStringLiteral("db ") + row.join(u',') + u'\n';
                }
            }
            if (owner)
                owner.reset();
            if (OnX11() && round % 2) {
                owner.emplace(QStringList{"--text", text});
                QVERIFY(owner->ready());
            } else {
                // Taking the selection back from a program that took it
                // later than our last event's time needs a newer time: a
                // change of our title brings one.
                for (int tries = 0; tries < 100; ++tries) {
                    QGuiApplication::clipboard()->setText(text);
                    if (QGuiApplication::clipboard()->text() == text)
                        break;
                    window.setWindowTitle(window.windowTitle() + u' ');
                    window.setWindowTitle(window.windowTitle().chopped(1));
                    QTest::qWait(10);
                }
                QCOMPARE(QGuiApplication::clipboard()->text(), text);
            }
            window.statusBar()->clearMessage();
            static const char *const Items[] = {"Paste1", "PasteInterleavedTile1",
                                                "PastePlanarTile1"};
            if (item < 3)
                window.findChild<QAction *>(QString::fromLatin1(Items[item]))->trigger();
            else
                QTest::keyClick(&window, Qt::Key_V, Qt::ControlModifier);
            QVERIFY2(QTest::qWaitFor(
                         [&] { return !window.statusBar()->currentMessage().isEmpty(); }, 10000),
                     qPrintable(QStringLiteral("round %1: no answer").arg(round)));
            const QString where =
                QStringLiteral("round %1, item %2, text %3").arg(round).arg(item).arg(text);
            QVERIFY2(window.statusBar()->currentMessage().startsWith(QLatin1String("Pasted")),
                     qPrintable(where + window.statusBar()->currentMessage()));
            QVERIFY2(window.document().Bytes() == expected, qPrintable(where));
            const int format = window.document().State().FormatIndex;
            QCOMPARE(line("data_light"),
                     QString::fromLatin1(BuildPlaneLine(expected.Light, format)));
            QCOMPARE(line("data_dark"), QString::fromLatin1(BuildPlaneLine(expected.Dark, format)));
            SpriteState shown;
            UnpackSprite(shown, expected);
            for (int cell = 0; cell < CellCount; ++cell)
                QVERIFY2(
                    Named<ColorBox>(&window, QStringLiteral("Panel%1").arg(cell + 1))->color() ==
                        Palette[GreyAt(shown, cell)].Color,
                    qPrintable(where + QStringLiteral(" cell %1").arg(cell)));
        }
    }
};

QTEST_MAIN(ClipboardTest)
#include "clipboard_tests.moc"
