// Images on the window: Copy as Image, Paste of an image beside text, and
// files dropped onto the window.
#include "DroppedFile.h"
#include "ImageTile.h"
#include "Named.h"
#include "PasteText.h"
#include "PlaneText.h"
#include "RefusalWords.h"
#include "Sprite8unit.h"
#include "TilePicker.h"
#include "TileQImage.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <memory>
#include <vector>

#include <sys/stat.h>

Q_DECLARE_METATYPE(Tile)

namespace
{

const Tile Ghost{{0x3C, 0x42, 0xA5, 0x81, 0xA5, 0x99, 0x42, 0x3C},
                 {0x00, 0x3C, 0x7E, 0x7E, 0x7E, 0x7E, 0x3C, 0x00}};
const Tile Stripes{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
                   {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00}};

QByteArray Png(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray SixColours()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < 5; ++x)
        image.setPixel(x, 0, qRgb(40 * x, 0, 0));
    return Png(image);
}

// The tile as an 8 x 8 GIF in the written levels, each colour its grey code.
// Every code is 3 bits: a clear code before each pair of pixels keeps the
// table from growing past them.
QByteArray Gif(const Tile &tile)
{
    QByteArray gif("GIF89a\x08\x00\x08\x00\x91\x00\x00", 13);
    for (const std::uint8_t level : ImageLevels)
        gif += QByteArray(3, static_cast<char>(level));
    gif += QByteArray("\x2C\0\0\0\0\x08\0\x08\0\0\x02", 11);
    constexpr unsigned Clear = 4, End = 5;
    QByteArray data;
    unsigned bits = 0, held = 0;
    const auto put = [&](unsigned code) {
        bits |= code << held;
        for (held += 3; held >= 8; held -= 8, bits >>= 8)
            data += static_cast<char>(bits & 0xFF);
    };
    for (int cell = 0; cell < CellCount; ++cell) {
        if (cell % 2 == 0)
            put(Clear);
        put(static_cast<unsigned>(GreyOf(tile, cell)));
    }
    put(End);
    if (held > 0)
        data += static_cast<char>(bits & 0xFF);
    gif += static_cast<char>(data.size()) + data + QByteArray("\0;", 2);
    return gif;
}

QByteArray Saved(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

std::vector<QString> heard;

// Each result is shown as a notification of its own, named by its words.
void Record(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && iface &&
        iface->role() == QAccessible::Notification)
        heard.push_back(iface->text(QAccessible::Name));
}

const QString GhostText = QStringLiteral(".db $3C, $42, $A5, $81, $A5, $99, $42, $3C\n"
                                         ".db $00, $3C, $7E, $7E, $7E, $7E, $3C, $00");

} // namespace

class ImageWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TSPRT8> window;
    QTemporaryDir dir;

    template <typename T = QWidget> T *find(const QString &name) const
    {
        return Named<T>(window.get(), name);
    }
    QAction *action(const char *name) const { return find<QAction>(QString::fromLatin1(name)); }
    QString status() const { return window->statusBar()->currentMessage(); }
    Tile tile() const { return window->document().Bytes(); }
    QString lines() const
    {
        return find<QLineEdit>("data_light")->text() + '\n' + find<QLineEdit>("data_dark")->text();
    }
    void key(QKeyCombination k)
    {
        QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
    }
    QString file(const QString &name, const QByteArray &bytes) const
    {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write a test file");
        return f.fileName();
    }

    // Drags the files over the grid and drops them there, as the platform
    // does. Returns whether the drag and then the drop were taken, as a copy.
    // `meanwhile` runs between the drag's arrival and the drop.
    std::pair<bool, bool> drop(const QStringList &paths,
                               Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction,
                               Qt::KeyboardModifiers modifiers = {},
                               const std::function<void()> &meanwhile = {})
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls.append(QUrl::fromLocalFile(p));
        data.setUrls(urls);
        QWidget *over = find(QStringLiteral("Panel20"));
        const QPoint at = over->rect().center();
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(over, &enter);
        QDragMoveEvent move(at + QPoint(1, 1), actions, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(over, &move);
        // Never a move: that would have the source delete the file.
        if (!enter.isAccepted() || !move.isAccepted() || move.dropAction() != Qt::CopyAction)
            return {false, false};
        if (meanwhile)
            meanwhile();
        QDropEvent dropped(QPointF(at), actions, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(over, &dropped);
        return {true, dropped.isAccepted() && dropped.dropAction() == Qt::CopyAction};
    }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }

    void init()
    {
        QGuiApplication::clipboard()->clear();
        window = std::make_unique<TSPRT8>();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    void copyAsImageCarriesImageAndText()
    {
        QVERIFY(window->document().ReplaceTile(Ghost));
        action("CopyBothLines1")->trigger();
        const QString bothLines = QGuiApplication::clipboard()->text();
        QCOMPARE(action("CopyasImage1")->shortcuts(), QList<QKeySequence>());
        action("CopyasImage1")->trigger();
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(ReadTileImage(data->data(QStringLiteral("image/png"))).Read,
                 std::optional<Tile>(Ghost));
        QVERIFY(data->hasImage());
        const QImage image = qvariant_cast<QImage>(data->imageData());
        QCOMPARE(image.size(), QSize(SpriteSide, SpriteSide));
        QCOMPARE(QColor(image.pixel(0, 0)).value(), int(ImageLevels[GreyWhite]));
        // The text is what Copy Both Lines gives.
        QCOMPARE(data->text(), bothLines);
        // Nothing about the sprite changed.
        QCOMPARE(tile(), Ghost);
        QVERIFY(!status().startsWith(QLatin1String("Cannot paste: ")));
    }

    void copyAsImagePastesBackAsOneStep()
    {
        window->document().ReplaceTile(Stripes);
        const QString before = lines();
        action("CopyasImage1")->trigger();
        // Only the image: the text would win otherwise.
        auto *data = new QMimeData;
        data->setData(QStringLiteral("image/png"),
                      QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")));
        QGuiApplication::clipboard()->setMimeData(data);
        window->document().ClearSprite();
        key(Qt::CTRL | Qt::Key_V);
        QCOMPARE(tile(), Stripes);
        QCOMPARE(lines(), before);
        QCOMPARE(status(), QStringLiteral("Pasted a tile from an image"));
        key(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(tile(), Tile{});
        key(Qt::CTRL | Qt::Key_Y);
        QCOMPARE(tile(), Stripes);
    }

    // What Paste takes when the clipboard holds an image, text, or both.
    void pasteImageBesideText_data()
    {
        QTest::addColumn<QByteArray>("png"); // empty: no image
        QTest::addColumn<QString>("text");   // empty: no text
        QTest::addColumn<bool>("changes");
        QTest::addColumn<Tile>("after");
        QTest::addColumn<QString>("message");
        const QByteArray ghost = TilePng(Ghost);
        const QByteArray stripes = TilePng(Stripes);
        const QString fromImage = QStringLiteral("Pasted a tile from an image");
        const QString tooWide =
            QStringLiteral("Cannot paste: the image is 10 × 8 pixels, not 8 × 8");
        QTest::newRow("image only") << ghost << "" << true << Ghost << fromImage;
        QTest::newRow("text that reads wins")
            << stripes << GhostText << true << Ghost
            << "Pasted a planar tile: light plane, then dark plane";
        QTest::newRow("text that does not read: the image")
            << ghost << "hello" << true << Ghost << fromImage;
        QTest::newRow("both refused: the text's cause")
            << Png(QImage(10, 8, QImage::Format_RGB32)) << "1, 2, 3" << false << Tile{}
            << RefusalLine(ReadPastedText("1, 2, 3").Refused);
        QTest::newRow("no text, image refused: the image's cause")
            << Png(QImage(10, 8, QImage::Format_RGB32)) << "" << false << Tile{} << tooWide;
        QTest::newRow("six colours")
            << SixColours() << "" << false << Tile{}
            << "Cannot paste: the image has 6 colours; a sprite has at most 4";
        QTest::newRow("damaged image")
            << ghost.left(ghost.size() / 2) << "" << false << Tile{}
            << QStringLiteral("Cannot paste: the PNG image is damaged or incomplete");
        QTest::newRow("no PNG under the PNG type") << QByteArray("GIF89a") << "" << false << Tile{}
                                                   << RefusalLine(ReadPastedText("").Refused);
    }

    void pasteImageBesideText()
    {
        QFETCH(QByteArray, png);
        QFETCH(QString, text);
        QFETCH(bool, changes);
        QFETCH(Tile, after);
        QFETCH(QString, message);
        auto *data = new QMimeData;
        if (!png.isEmpty())
            data->setData(QStringLiteral("image/png"), png);
        if (!text.isEmpty())
            data->setText(text);
        QGuiApplication::clipboard()->setMimeData(data);
        key(Qt::SHIFT | Qt::Key_Insert);
        QCOMPARE(tile(), after);
        QCOMPARE(action("Undo1")->isEnabled(), changes);
        QCOMPARE(status(), message);
    }

    void everyPasteItemTakesAnImage_data()
    {
        QTest::addColumn<QString>("item");
        for (const char *item : {"Paste1", "PasteInterleavedTile1", "PastePlanarTile1"})
            QTest::newRow(item) << QString::fromLatin1(item);
    }

    void everyPasteItemTakesAnImage()
    {
        QFETCH(QString, item);
        auto *data = new QMimeData;
        data->setData(QStringLiteral("image/png"), TilePng(Ghost));
        data->setText(QStringLiteral("not a sprite"));
        QGuiApplication::clipboard()->setMimeData(data);
        find<QAction>(item)->trigger();
        QCOMPARE(tile(), Ghost);
        QCOMPARE(status(), QStringLiteral("Pasted a tile from an image"));
    }

    // A dropped file reads as a paste; the window takes only what it can read.
    void dropFile_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<Tile>("after");
        QTest::addColumn<QString>("message");
        const QString fromImage = QStringLiteral("Pasted a tile from an image");
        QTest::newRow("PNG") << QStringList{file("ghost.png", TilePng(Ghost))} << true << Ghost
                             << fromImage;
        QTest::newRow("PNG, 8x enlarged")
            << QStringList{file("big.png", Png(TileImage(Stripes).scaled(64, 64)))} << true
            << Stripes << fromImage;
        // Other images, known by their bytes whatever their names say.
        QTest::newRow("BMP") << QStringList{file("ghost.bmp", Saved(TileImage(Ghost), "BMP"))}
                             << true << Ghost << fromImage;
        QTest::newRow("GIF") << QStringList{file("ghost.gif", Gif(Ghost))} << true << Ghost
                             << fromImage;
        // 8 x 8, RLE8, white and black: one run of 8 black, then nothing.
        QTest::newRow("BMP ending after one run")
            << QStringList{file("cut.bmp", QByteArray::fromHex(
                                               "424d40000000000000003e0000002800000008000000080000"
                                               "000100080001000000020000000000000000000000020000"
                                               "0000000000ffffff00000000000801"))}
            << true << Tile{} << "Cannot paste: the image is damaged or incomplete";
        QTest::newRow("JPEG")
            << QStringList{file("ghost.jpg", Saved(TileImage(Ghost), "JPEG"))} << true << Tile{}
            << QStringLiteral("Cannot paste: the image is a JPEG, whose colours are not exact");
        QTest::newRow("text named as a GIF")
            << QStringList{file("text.gif", GhostText.toLatin1())} << true << Tile{}
            << QStringLiteral("Cannot paste: not an image Tilvarn can read");
        QTest::newRow("assembler text")
            << QStringList{file("ghost.s", GhostText.toLatin1() + '\n')} << true << Ghost
            << "Pasted a planar tile: light plane, then dark plane";
        QTest::newRow("one line to the focused plane")
            << QStringList{file("row.inc", "db 255,0,0,0,0,0,0,1\n")} << true
            << Tile{{255, 0, 0, 0, 0, 0, 0, 1}, {}} << "Pasted into the Light Plane";
        QTest::newRow("six colours")
            << QStringList{file("six.png", SixColours())} << true << Tile{}
            << "Cannot paste: the image has 6 colours; a sprite has at most 4";
        QTest::newRow("text named as a PNG")
            << QStringList{file("text.png", GhostText.toLatin1())} << true << Tile{}
            << "Cannot paste: the file is not a PNG image";
        // The largest text, saved as UTF-16 with its mark, twice its size.
        QString padded16 = GhostText;
        padded16.resize(static_cast<qsizetype>(MostPastedText), u' ');
        QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
        const QByteArray utf16 = toUtf16(padded16);
        QTest::newRow("UTF-16 text") << QStringList{file("ghost16.s", utf16)} << true << Ghost
                                     << "Pasted a planar tile: light plane, then dark plane";
        // Text gets what Paste gets: the reader sees it is too long.
        QTest::newRow("text over the text limit")
            << QStringList{file("long.s", QByteArray(MostPastedText + 1, ' '))} << true << Tile{}
            << RefusalLine(ReadPastedText(std::string(MostPastedText + 1, ' ')).Refused);
        // Its own bytes, as Paste and the command line read them: not a
        // string converted back, which turns each bad byte into three.
        const QByteArray notUtf8("db $3C, \x89\n");
        QTest::newRow("text that is not UTF-8")
            << QStringList{file("latin.s", notUtf8)} << true << Tile{}
            << RefusalLine(ReadPastedText(notUtf8.toStdString()).Refused);
        const QByteArray commented = "db 1,2,3,4,5,6,7,8 ; " + QByteArray(1380, '\x89');
        QTest::newRow("1,401 bytes, most not UTF-8")
            << QStringList{file("comment.s", commented)} << true
            << Tile{{1, 2, 3, 4, 5, 6, 7, 8}, {}} << "Pasted into the Light Plane";
        QByteArray padded = TilePng(Ghost);
        padded += QByteArray(static_cast<qsizetype>(ImageByteLimit) + 1 - padded.size(), '\0');
        QTest::newRow("PNG over the byte limit")
            << QStringList{file("padded.png", padded)} << true << Tile{}
            << QStringLiteral("Cannot paste: the image file is larger than 1 MB");
        // Refused while dragged, so that the pointer shows it: said then.
        QTest::newRow("two files")
            << QStringList{dir.filePath("ghost.png"), dir.filePath("ghost.s")} << false << Tile{}
            << "Cannot paste: two files";
        QTest::newRow("folder") << QStringList{dir.path()} << false << Tile{}
                                << "Cannot paste: a folder";
        QTest::newRow("other type") << QStringList{file("data.dat", QByteArray(64, '\0'))} << false
                                    << Tile{} << "Cannot paste: not a file Tilvarn reads";
        // Raw tiles, in the layout the file's name gives.
        const auto laidOut = [](const Tile &t, const TileLayout &layout) {
            const LaidOutTile bytes = LaidOut(t, layout);
            return QByteArray(reinterpret_cast<const char *>(bytes.data()), bytes.size());
        };
        QTest::newRow(".2bpp, one tile")
            << QStringList{file("ghost.2bpp", laidOut(Ghost, InterleavedLayout))} << true << Ghost
            << "Pasted an interleaved tile: light and dark byte of each row";
        QTest::newRow(".chr, one tile")
            << QStringList{file("ghost.chr", laidOut(Ghost, PlanarLayout))} << true << Ghost
            << "Pasted a planar tile: light plane, then dark plane";
        QTest::newRow(".chr, not whole tiles")
            << QStringList{file("odd.chr", laidOut(Ghost, PlanarLayout) + 'x')} << true << Tile{}
            << QStringLiteral("Cannot paste: found 17 bytes; raw tiles come in 16 bytes each");
    }

    // Many tiles (a sheet, a text of several) open the picker, dropped or
    // pasted: keys choose one and Enter pastes it as one undo step; Escape
    // leaves the sprite as it was. A bank dropped opens as the bank instead.
    void manyTilesOpenThePicker_data()
    {
        QTest::addColumn<QString>("source"); // "sheet" or "text"
        QTest::addColumn<bool>("dropped");   // else pasted
        QTest::addColumn<bool>("take");
        QTest::addColumn<QString>("message");
        const QString fromImage = QStringLiteral("Pasted a tile from an image");
        const QString planar = QStringLiteral("Pasted a planar tile: light plane, then dark plane");
        for (const bool take : {true, false}) {
            const char *key = take ? "Enter" : "Escape";
            QTest::addRow("sheet dropped, %s", key) << "sheet" << true << take << fromImage;
            QTest::addRow("sheet pasted, %s", key) << "sheet" << false << take << fromImage;
            QTest::addRow("text dropped, %s", key) << "text" << true << take << planar;
            QTest::addRow("text pasted, %s", key) << "text" << false << take << planar;
        }
    }
    void manyTilesOpenThePicker()
    {
        QFETCH(QString, source);
        QFETCH(bool, dropped);
        QFETCH(bool, take);
        QFETCH(QString, message);
        // A 128 x 128 sheet holds 256 tiles; a bank or a text 40.
        const bool sheet = source == QLatin1String("sheet");
        const int count = sheet ? 256 : 40;
        std::vector<Tile> tiles;
        for (int i = 0; i < count; ++i) {
            Tile t;
            for (std::size_t row = 0; row < SpriteSide; ++row) {
                t.Light[row] = static_cast<std::uint8_t>(i * 8 + static_cast<int>(row));
                t.Dark[row] = static_cast<std::uint8_t>(255 - i);
            }
            tiles.push_back(t);
        }
        QByteArray bytes;
        QString name;
        if (sheet) { // Each tile as Copy as Image draws it, sixteen to a row.
            QImage image(16 * SpriteSide, 16 * SpriteSide, QImage::Format_Grayscale8);
            for (int i = 0; i < count; ++i) {
                const QImage one = TileImage(tiles[static_cast<std::size_t>(i)]);
                for (int y = 0; y < SpriteSide; ++y)
                    for (int x = 0; x < SpriteSide; ++x)
                        image.setPixel(i % 16 * SpriteSide + x, i / 16 * SpriteSide + y,
                                       one.pixel(x, y));
            }
            bytes = Png(image);
            name = QStringLiteral("sheet.png");
        } else {
            // Lines of one plane each: planes in turn.
            for (const Tile &t : tiles)
                for (const PlaneBytes &plane : {t.Light, t.Dark}) {
                    bytes += "db";
                    for (std::size_t at = 0; at < plane.size(); ++at)
                        bytes += (at == 0 ? " " : ",") + QByteArray::number(plane[at]);
                    bytes += '\n';
                }
            QVERIFY(bytes.size() <= static_cast<qsizetype>(MostPastedText));
            name = QStringLiteral("tiles.s");
        }
        int chosen = -1;
        QString said;
        // The picker runs its own loop: it is driven from inside it.
        QTimer poll;
        poll.callOnTimeout([&] {
            TilePicker *picker = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *p = qobject_cast<TilePicker *>(w); p && p->isVisible())
                    picker = p;
            if (!picker)
                return;
            poll.stop();
            // Keys go to the grid itself: the picker may not be active yet.
            auto *grid = picker->findChild<QWidget *>(QStringLiteral("TileGrid"));
            for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Right})
                QTest::keyClick(grid, k);
            chosen = picker->current();
            said = static_cast<QAbstractItemView *>(grid)
                       ->currentIndex()
                       .data(Qt::AccessibleTextRole)
                       .toString();
            QTest::keyClick(grid, take ? Qt::Key_Return : Qt::Key_Escape);
        });
        poll.start(10);
        window->statusBar()->clearMessage();
        if (dropped) {
            const auto [dragTaken, dropTaken] = drop({file(name, bytes)});
            QVERIFY(dragTaken && dropTaken);
        } else {
            auto *data = new QMimeData;
            if (sheet)
                data->setData(QStringLiteral("image/png"), bytes);
            else
                data->setText(QString::fromLatin1(bytes));
            QGuiApplication::clipboard()->setMimeData(data);
            key(Qt::CTRL | Qt::Key_V);
        }
        QTRY_VERIFY(chosen >= 0);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Three steps right and one down, on a grid of some width.
        QVERIFY(chosen > 3);
        QCOMPARE(said, QStringLiteral("Tile %1 of %2").arg(chosen).arg(count));
        QCOMPARE(tile(), take ? tiles[static_cast<std::size_t>(chosen)] : Tile{});
        QCOMPARE(action("Undo1")->isEnabled(), take);
        QCOMPARE(status(), take ? message : QString());
        if (take) {
            action("Undo1")->trigger();
            QCOMPARE(tile(), Tile{});
            QVERIFY(!action("Undo1")->isEnabled());
        }
    }

    // A file of raw tiles dropped opens as the bank, its first sprite in the
    // grid; no picker, and nothing pasted.
    void bankDroppedOpensAsTheBank()
    {
        QByteArray bytes;
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 16; ++j)
                bytes += static_cast<char>((i + 17 * j) % 256);
        const auto [dragTaken, dropTaken] = drop({file(QStringLiteral("bank.chr"), bytes)});
        QVERIFY(dragTaken && dropTaken);
        QTRY_VERIFY(window->document().OpenedBank());
        QCOMPARE(window->document().SpriteCount(), 40);
        // Planes in turn: tile 0's light plane is its first 8 bytes.
        QCOMPARE(tile().Light[1], 17);
        QCOMPARE(tile().Dark[0], 8 * 17 % 256);
        QCOMPARE(window->windowTitle().remove(QStringLiteral("[*]")),
                 QStringLiteral("Tilvarn - bank.chr"));
        QVERIFY(!action("Undo1")->isEnabled());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!(qobject_cast<TilePicker *>(w) && w->isVisible()));
        window->document().CloseBank();
    }

    // Under 8 x 16 a sprite is a pair of tiles, upper then lower: the picker
    // offers pairs, and an odd number of tiles is refused.
    void pickerOffersPairsUnder8x16()
    {
        action("N8x16Sprite1")->trigger();
        QVERIFY(window->document().ChosenKind().Tall);
        // Four tiles as text, one line of 16 bytes each: interleaved rows.
        std::vector<Tile> tiles(4);
        QList<QByteArray> lines;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            tiles[i].Light.fill(static_cast<std::uint8_t>(0x11 * (i + 1)));
            tiles[i].Dark.fill(static_cast<std::uint8_t>(0x80 >> i));
            const LaidOutTile laid = LaidOut(tiles[i], InterleavedLayout);
            QByteArray line = "db";
            for (std::size_t at = 0; at < laid.size(); ++at)
                line += (at == 0 ? " " : ",") + QByteArray::number(laid[at]);
            lines << line + '\n';
        }
        const QByteArray bytes = lines.join();
        QString said;
        QTimer poll;
        poll.callOnTimeout([&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *picker = qobject_cast<TilePicker *>(w); picker && picker->isVisible()) {
                    poll.stop();
                    auto *grid = picker->findChild<QWidget *>(QStringLiteral("TileGrid"));
                    QTest::keyClick(grid, Qt::Key_Right);
                    said = static_cast<QAbstractItemView *>(grid)
                               ->currentIndex()
                               .data(Qt::AccessibleTextRole)
                               .toString();
                    QTest::keyClick(grid, Qt::Key_Return);
                }
        });
        poll.start(10);
        const auto [dragTaken, dropTaken] = drop({file(QStringLiteral("four.s"), bytes)});
        QVERIFY(dragTaken && dropTaken);
        QTRY_COMPARE(said, QStringLiteral("Tile 1 of 2"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(window->document().Sprite(), (SpriteBytes{{tiles[2], tiles[3]}}));
        QCOMPARE(status(), QStringLiteral("Pasted an 8 \u00D7 16 sprite: interleaved rows"));

        const SpriteBytes before = window->document().Sprite();
        drop({file(QStringLiteral("three.s"), lines[0] + lines[1] + lines[2])});
        QCOMPARE(status(),
                 QStringLiteral("Cannot paste: found 3 tiles; an 8 \u00D7 16 sprite takes two"));
        QCOMPARE(window->document().Sprite(), before);
        action("N8x16Sprite1")->trigger();
    }

    void dropFile()
    {
        QFETCH(QStringList, paths);
        QFETCH(bool, taken);
        QFETCH(Tile, after);
        QFETCH(QString, message);
        window->statusBar()->clearMessage();
        const auto [dragTaken, dropTaken] = drop(paths);
        QCOMPARE(dragTaken, taken);
        QCOMPARE(dropTaken, taken);
        QCOMPARE(tile(), after);
        QCOMPARE(action("Undo1")->isEnabled(), after != Tile{});
        QCOMPARE(status(), message);
    }

    // A screen reader hears why a drag is refused, once, as the status bar
    // shows it.
    void refusedDragIsHeard()
    {
        QPlatformAccessibility *platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(Record);
        const auto restore = qScopeGuard([&] {
            QAccessible::installUpdateHandler(before);
            platform->setActive(false);
        });
        heard.clear();
        QCOMPARE(drop({dir.path()}), std::make_pair(false, false));
        QCOMPARE(heard, std::vector<QString>{QStringLiteral("Cannot paste: a folder")});
    }

    // A file that goes, or turns into something else, between the drag's
    // arrival and the drop: refused with its cause, and the source is told
    // that nothing was copied. A FIFO put in its place does not block.
    void dropOfAFileChangedSinceTheDragCame_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("swapped for a FIFO") << "fifo";
        QTest::newRow("swapped for a folder") << "folder";
    }

    void dropOfAFileChangedSinceTheDragCame()
    {
        QFETCH(QString, change);
        QCOMPARE(drop({file("first.s", "db 1,2,3,4,5,6,7,8")}), std::make_pair(true, true));
        const QString before = status();
        QCOMPARE(before, QStringLiteral("Pasted into the Light Plane"));
        const QString path = file(change + QStringLiteral(".s"), "db 9,9,9,9,9,9,9,9");
        const auto [dragTaken, dropTaken] = drop({path}, Qt::CopyAction, {}, [&] {
            QVERIFY(QFile::remove(path));
            if (change == QLatin1String("fifo"))
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            else if (change == QLatin1String("folder"))
                QVERIFY(QDir().mkdir(path));
        });
        QVERIFY(dragTaken);
        QVERIFY(!dropTaken);
        QCOMPARE(tile(), (Tile{{1, 2, 3, 4, 5, 6, 7, 8}, {}}));
        QVERIFY(status().startsWith(QLatin1String("Cannot paste: ")));
        QCOMPARE(status(),
                 RefusalLine(ReadDroppedFile({path, Content::Text()}, MostPastedText).Refused));
        QVERIFY(status() != before);
    }

    void dropNeverMoves()
    {
        // A source that offers only a move gets no drop: it would delete the file.
        const QString png = file("moved.png", TilePng(Ghost));
        QCOMPARE(drop({png}, Qt::MoveAction), std::make_pair(false, false));
        QCOMPARE(tile(), Tile{});
        // Shift proposes a move where one is possible; the window still copies.
        QCOMPARE(drop({png}, Qt::MoveAction | Qt::CopyAction, Qt::ShiftModifier),
                 std::make_pair(true, true));
        QCOMPARE(tile(), Ghost);
        QVERIFY(QFile::exists(png));
    }

    void dropOverADataFieldReachesTheWindow()
    {
        const QString s = file("dark.s", "0xC0, 0, 0, 0, 0, 0, 0, 0");
        find(QStringLiteral("data_dark"))->setFocus();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(s)});
        QWidget *field = find(QStringLiteral("data_dark"));
        QDragEnterEvent enter(field->rect().center(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(field, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(field->rect().center()), Qt::CopyAction, &data, Qt::LeftButton,
                           {});
        QApplication::sendEvent(field, &dropped);
        QCOMPARE(tile(), (Tile{{}, {0xC0, 0, 0, 0, 0, 0, 0, 0}}));
        // The read-only field took no text of its own.
        QCOMPARE(find<QLineEdit>("data_dark")->text(),
                 QStringLiteral("0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00"));
    }
};

QTEST_MAIN(ImageWindowTest)
#include "image_window_tests.moc"
