// Which drags the window takes, and how much of a dropped file is read.
#include "DroppedFile.h"
#include "ImageTile.h"
#include "RefusalWords.h"
#include "TileQImage.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

class DroppedFileTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        const QByteArray png = TilePng(Tile{{0x3C, 0x42}, {0x18}});
        const QByteArray text(".db $3C, $42, $A5, $81, $A5, $99, $42, $3C\n");
        write("tile.png", png);
        write("tile", png); // no name to go by
        write("tile.s", text);
        write("tile.h", "const unsigned char tile[] = {0x3C};\n");
        write("notes", text);
        write("TILE.TXT", text);
        write("looks.png", text); // named as an image, holds text
        write("data.dat", QByteArray("\x00\x01\x02\xff\xfe\x00\x00\x10", 8));
        // Raw tiles are known by name alone, whatever their bytes look like.
        for (const char *name : {"bank.chr", "tiles.2bpp", "tiles.bin", "TILES.CHR", "font.1bpp"})
            write(name, QByteArray(".db $3C, $42, $A5, $81, $A5, $99, $42, $3C\n"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        QVERIFY(image.save(path("tile.bmp"), "BMP"));
        // Qt writes no GIF; the type goes by the name and the signature.
        write("tile.gif", QByteArray("GIF89a\x08\x00\x08\x00\x00\x00\x00;", 14));
        write("gif.txt", QByteArray("GIF89a\x08\x00\x08\x00\x00\x00\x00;", 14));
        write("png.chr", png);
        QVERIFY(image.save(path("tile.jpg"), "JPEG"));
        QVERIFY(QDir(dir.path()).mkdir("folder.png"));
        // Opened, it would wait for a writer.
        QCOMPARE(::mkfifo(QFile::encodeName(path("pipe.s")).constData(), 0600), 0);
    }

    void verdict_data()
    {
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QString>("taken"); // what it holds, or "" when not taken
        const auto file = [this](const char *name) {
            return QUrl::fromLocalFile(path(QString::fromLatin1(name))).toString();
        };
        QTest::newRow("PNG") << QStringList{file("tile.png")} << "image png";
        QTest::newRow("PNG without a suffix") << QStringList{file("tile")} << "image png";
        QTest::newRow("assembler") << QStringList{file("tile.s")} << "text";
        QTest::newRow("C header") << QStringList{file("tile.h")} << "text";
        QTest::newRow("text without a suffix") << QStringList{file("notes")} << "text";
        QTest::newRow("upper-case suffix") << QStringList{file("TILE.TXT")} << "text";
        // Named as an image, it is never read as text.
        QTest::newRow("text named .png") << QStringList{file("looks.png")} << "refused not PNG";
        // The signature outranks the name.
        QTest::newRow("GIF named .txt") << QStringList{file("gif.txt")} << "image gif";
        QTest::newRow("PNG named .chr") << QStringList{file("png.chr")} << "image png";
        QTest::newRow("two files") << QStringList{file("tile.png"), file("tile.s")} << "";
        QTest::newRow("the same file twice")
            << QStringList{file("tile.png"), file("tile.png")} << "";
        QTest::newRow("folder") << QStringList{file("folder.png")} << "";
        QTest::newRow("binary") << QStringList{file("data.dat")} << "";
        QTest::newRow(".chr") << QStringList{file("bank.chr")} << "tiles planar";
        QTest::newRow(".2bpp") << QStringList{file("tiles.2bpp")} << "tiles interleaved";
        QTest::newRow(".bin") << QStringList{file("tiles.bin")} << "tiles interleaved";
        QTest::newRow(".1bpp") << QStringList{file("font.1bpp")} << "tiles 1bpp";
        QTest::newRow("upper-case .CHR") << QStringList{file("TILES.CHR")} << "tiles planar";
        QTest::newRow("BMP image") << QStringList{file("tile.bmp")} << "image bmp";
        QTest::newRow("GIF image") << QStringList{file("tile.gif")} << "image gif";
        // Taken, to be told why it is not read.
        QTest::newRow("JPEG image") << QStringList{file("tile.jpg")} << "refused JPEG";
        QTest::newRow("missing file") << QStringList{file("gone.png")} << "";
        QTest::newRow("device") << QStringList{QStringLiteral("file:///dev/zero")} << "";
        QTest::newRow("FIFO named as text") << QStringList{file("pipe.s")} << "";
        QTest::newRow("remote") << QStringList{QStringLiteral("https://example.org/tile.png")}
                                << "";
        QTest::newRow("no URL") << QStringList{} << "";
    }

    void verdict()
    {
        QFETCH(QStringList, urls);
        QFETCH(QString, taken);
        QMimeData data;
        QList<QUrl> list;
        for (const QString &u : urls)
            list.append(QUrl(u));
        if (!list.isEmpty())
            data.setUrls(list);
        else
            data.setText(QStringLiteral(".db $3C, $42, $A5, $81, $A5, $99, $42, $3C"));
        const std::optional<DroppedFile> file = DroppableFile(&data, {}).File;
        const auto said = [](const Content &c) {
            switch (c.What) {
            case Content::Is::Image:
                return QStringLiteral("image ") + QLatin1String(c.Format);
            case Content::Is::RawTiles:
                return QString::fromLatin1(c.Layout == KindLayout::Planar ? "tiles planar"
                                           : c.Layout == KindLayout::Interleaved
                                               ? "tiles interleaved"
                                           : c.Layout == KindLayout::OneBit ? "tiles 1bpp"
                                                                            : "tiles ?");
            case Content::Is::Text:
                return QStringLiteral("text");
            case Content::Is::Refused:
                return QString::fromLatin1(
                    c.Refused->What == Refusal::Code::LossyImage ? "refused JPEG"
                    : c.Refused->What == Refusal::Code::NotPng   ? "refused not PNG"
                                                                 : "refused");
            case Content::Is::Unknown:
                break;
            }
            return QStringLiteral("unknown");
        };
        QCOMPARE(file ? said(file->What) : QString(), taken);
        if (file)
            QCOMPARE(file->Path, QUrl(urls.front()).toLocalFile());
    }

    // A drag the window does not take says why, in the words of a refusal;
    // one it takes says nothing yet.
    void refusalNamesItsCause_data()
    {
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<QString>("said");
        const auto file = [this](const char *name) {
            return QUrl::fromLocalFile(path(QString::fromLatin1(name))).toString();
        };
        const QString unread = QStringLiteral("Cannot paste: not a file Tilvarn reads");
        QTest::newRow("two files")
            << QStringList{file("tile.png"), file("tile.s")} << "Cannot paste: two files";
        QTest::newRow("the same file twice")
            << QStringList{file("tile.png"), file("tile.png")} << "Cannot paste: two files";
        QTest::newRow("three files") << QStringList{file("tile.png"), file("tile.s"), file("notes")}
                                     << "Cannot paste: 3 files";
        QTest::newRow("folder") << QStringList{file("folder.png")} << "Cannot paste: a folder";
        QTest::newRow("binary") << QStringList{file("data.dat")} << unread;
        QTest::newRow("remote") << QStringList{QStringLiteral("https://example.org/tile.png")}
                                << unread;
        QTest::newRow("no URL") << QStringList{} << unread;
        QTest::newRow("missing file")
            << QStringList{file("gone.png")} << "Cannot paste: the dropped file no longer exists";
        QTest::newRow("FIFO named as text")
            << QStringList{file("pipe.s")} << "Cannot paste: the dropped file is not a plain file";
        QTest::newRow("taken") << QStringList{file("tile.s")} << "";
    }

    void refusalNamesItsCause()
    {
        QFETCH(QStringList, urls);
        QFETCH(QString, said);
        QMimeData data;
        QList<QUrl> list;
        for (const QString &u : urls)
            list.append(QUrl(u));
        if (!list.isEmpty())
            data.setUrls(list);
        else
            data.setText(QStringLiteral(".db $3C, $42, $A5, $81, $A5, $99, $42, $3C"));
        const DropOffer offer = DroppableFile(&data, {});
        QCOMPARE(RefusalLine(offer.Refused), said);
        QCOMPARE(offer.File.has_value(), said.isEmpty());
    }

    void readsNoMoreThanItsLimit()
    {
        const qint64 textLimit = 100;
        write("long.s", QByteArray(3 * textLimit, 'x'));
        QCOMPARE(ReadDroppedFile({path("long.s"), Content::Text()}, textLimit).Bytes.size(),
                 textLimit + 1);
        QCOMPARE(ReadDroppedFile({path("tile.s"), Content::Text()}, textLimit).Bytes,
                 QByteArray(".db $3C, $42, $A5, $81, $A5, $99, $42, $3C\n"));

        // An image over the limit is refused unread; one at it is read whole.
        const qint64 limit = static_cast<qint64>(ImageByteLimit);
        write("big.png", QByteArray(limit + 1, '\0'));
        const DroppedBytes big =
            ReadDroppedFile({path("big.png"), Content::Image("png")}, textLimit);
        QCOMPARE(big.Bytes, QByteArray());
        QCOMPARE(RefusalLine(big.Refused),
                 QStringLiteral("Cannot paste: the image file is larger than 1 MB"));
        write("full.png", QByteArray(limit, '\0'));
        QCOMPARE(ReadDroppedFile({path("full.png"), Content::Image("png")}, textLimit).Bytes.size(),
                 limit);

        const DroppedBytes gone = ReadDroppedFile({path("gone.s"), Content::Text()}, textLimit);
        QVERIFY(RefusalLine(gone.Refused).startsWith(QStringLiteral("Cannot paste: ")));
        QVERIFY(RefusalLine(
                    ReadDroppedFile({path("folder.png"), Content::Image("png")}, textLimit).Refused)
                    .startsWith(QStringLiteral("Cannot paste: ")));
        // What is no plain file is refused without waiting for it.
        for (const QString &other : {path("pipe.s"), QStringLiteral("/dev/zero")}) {
            const DroppedBytes read = ReadDroppedFile({other, Content::Text()}, textLimit);
            QVERIFY(read.Bytes.isEmpty());
            QVERIFY(RefusalLine(read.Refused).startsWith(QStringLiteral("Cannot paste: ")));
        }
    }
};

QTEST_GUILESS_MAIN(DroppedFileTest)
#include "dropped_file_tests.moc"
