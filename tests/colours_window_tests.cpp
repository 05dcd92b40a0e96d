// The Colours menu on the real window: the greys shown in a machine's
// colours, said, heard and remembered, and Edit's copies of the palette.
#include "ColorBox.h"
#include "Colors.h"
#include "KindSettings.h"
#include "Layout.h"
#include "Named.h"
#include "Sprite8unit.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>
#include <vector>

#include <sys/stat.h>

using Colours = QList<QColor>;
Q_DECLARE_METATYPE(Colours)

namespace
{

std::vector<QString> heard;

void Record(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && iface &&
        iface->role() == QAccessible::Notification)
        heard.push_back(iface->text(QAccessible::Name));
}

QColor Hex(const char *rgb)
{
    return QColor(QStringLiteral("#") + QLatin1StringView(rgb));
}

// The published colours of the presets, lightest first.
const Colours GameBoy{Hex("9BBC0F"), Hex("8BAC0F"), Hex("306230"), Hex("0F380F")};
const Colours Greys{Hex("FFFFFF"), Hex("C0C0C0"), Hex("808080"), Hex("000000")};

// The colour in the middle of a box, as painted on the screen.
QColor Inside(QWidget *box)
{
    const QImage image = box->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

QString NameOf(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

const char *const Swatches[] = {"Select_White", "Select_Lightgray", "Select_Darkgray",
                                "Select_Black"};

} // namespace

class ColoursWindowTest : public QObject
{
    Q_OBJECT

    QTemporaryDir settings;
    std::unique_ptr<TSPRT8> window;

    template <typename T = QWidget> T *find(const QString &name) const
    {
        return Named<T>(window.get(), name);
    }
    QAction *action(const char *name) const { return find<QAction>(QString::fromLatin1(name)); }
    QString status() const { return window->statusBar()->currentMessage(); }
    QString settingsText() const
    {
        QFile file(settings.filePath(QStringLiteral("tilvarn/tilvarn.conf")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    void open()
    {
        window = std::make_unique<TSPRT8>();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    // Cells 1 to 4 painted White, Light Gray, Dark Gray and Black.
    void paintFourGreys()
    {
        for (int grey = 0; grey < PaletteSize; ++grey) {
            window->document().SelectColor(grey);
            window->document().PaintPixel(grey);
        }
    }
    // Each grey as the cells, the swatches and the preview show it.
    void verifyShown(const Colours &expected)
    {
        for (int grey = 0; grey < PaletteSize; ++grey) {
            const QString cell = QStringLiteral("Panel%1").arg(grey + 1);
            QCOMPARE(Inside(find(cell)), expected[grey]);
            QCOMPARE(Inside(find(QString::fromLatin1(Swatches[grey]))), expected[grey]);
        }
        // Painting ended with Black.
        QCOMPARE(Inside(find(QStringLiteral("CView"))), expected[3]);
    }
    // The offscreen platform leaves activation to the program, as a window
    // manager would not.
    static void activate(QWidget *dialog)
    {
        dialog->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
    }
    template <typename T> T *modal() const
    {
        return qobject_cast<T *>(QApplication::activeModalWidget());
    }
    // Each grey's number typed in the open dialog from the keyboard alone:
    // the old digits erased, the new ones typed, Tab to the next field and
    // Return to end. An empty list keeps the numbers offered.
    void typeEntries(const QStringList &entries)
    {
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = QApplication::activeModalWidget()));
        activate(dialog);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            QWidget *field = QApplication::focusWidget();
            QVERIFY(field);
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, entries[i]);
            if (i + 1 < entries.size())
                QTest::keyClick(field, Qt::Key_Tab);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    // Custom: one colour dialog after another, White's first.
    void pickColours(const Colours &colours)
    {
        for (const QColor &colour : colours) {
            QColorDialog *dialog = nullptr;
            QTRY_VERIFY((dialog = modal<QColorDialog>()));
            dialog->setCurrentColor(colour);
            dialog->accept();
        }
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    QString writeFile(const char *name, const QByteArray &bytes)
    {
        const QString path = settings.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    void loadPalette(const QString &path)
    {
        action("LoadPalette1")->trigger();
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = modal<QFileDialog>()));
        dialog->selectFile(path);
        // As its Open button does.
        static_cast<QDialog *>(dialog)->accept();
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(settings.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
        QAccessible::installUpdateHandler(Record);
        QPlatformAccessibility *platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
    }

    void init()
    {
        QFile::remove(settings.filePath(QStringLiteral("tilvarn/tilvarn.conf")));
        open();
        heard.clear();
    }
    void cleanup() { window.reset(); }

    // After Tile and before ?, the presets as one radio group with Greys
    // checked, then Load Palette.
    void menuOfItsOwn()
    {
        QStringList top;
        for (QAction *a : window->menuBar()->actions())
            top << a->text();
        QCOMPARE(top,
                 QStringList({"&File", "&Edit", "F&ormat", "&Tile", "&Bank", "Co&lours", "&?"}));
        QStringList shape;
        for (QAction *a : find<QMenu>(QStringLiteral("Colours1"))->actions())
            shape << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(shape, QStringList({"&Greys", "Game &Boy", "Game Boy &Pocket", "&NES...",
                                     "&C64...", "C&ustom...", "-", "&Load Palette..."}));
        QActionGroup *group = action("Colours_greys")->actionGroup();
        QVERIFY(group && group->isExclusive());
        QCOMPARE(group->actions().size(), 6);
        QCOMPARE(group->checkedAction(), action("Colours_greys"));
        QVERIFY(!action("LoadPalette1")->isCheckable());
    }

    // Every way of choosing: the cells, swatches and preview take the
    // colours; the choice is checked, said and heard; bytes stay.
    void chosenColoursArePainted_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<Colours>("expected");
        QTest::addColumn<QString>("said");
        QTest::newRow("Game Boy") << "Colours_gb" << QStringList() << GameBoy
                                  << "Colours: Game Boy";
        QTest::newRow("Game Boy Pocket")
            << "Colours_pocket" << QStringList()
            << Colours{Hex("C4CFA1"), Hex("8B956D"), Hex("4D533C"), Hex("1F1F1F")}
            << "Colours: Game Boy Pocket";
        // The NES's $30, $27, $16 and $0F, offered as they are.
        QTest::newRow("NES offered")
            << "Colours_nes" << QStringList()
            << Colours{Hex("FCFCFC"), Hex("FCA044"), Hex("F83800"), Hex("000000")}
            << "Colours: NES $30 $27 $16 $0F";
        QTest::newRow("NES typed")
            << "Colours_nes" << QStringList({"0F", "16", "27", "30"})
            << Colours{Hex("000000"), Hex("F83800"), Hex("FCA044"), Hex("FCFCFC")}
            << "Colours: NES $0F $16 $27 $30";
        // The C64's black, yellow, red and white.
        QTest::newRow("C64 typed")
            << "Colours_c64" << QStringList({"0", "7", "2", "1"})
            << Colours{Hex("000000"), Hex("B8C76F"), Hex("68372B"), Hex("FFFFFF")}
            << "Colours: C64 $00 $07 $02 $01";
        QTest::newRow("Custom") << "Colours_custom" << QStringList()
                                << Colours{Hex("102030"), Hex("405060"), Hex("708090"),
                                           Hex("A0B0C0")}
                                << "Colours: Custom";
    }

    void chosenColoursArePainted()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, typed);
        QFETCH(Colours, expected);
        QFETCH(QString, said);
        paintFourGreys();
        verifyShown(Greys);
        const QString light = find<QLineEdit>(QStringLiteral("data_light"))->text();
        const QString dark = find<QLineEdit>(QStringLiteral("data_dark"))->text();
        heard.clear();

        find<QAction>(item)->trigger();
        if (item == "Colours_custom")
            pickColours(expected);
        else if (item == "Colours_nes" || item == "Colours_c64")
            typeEntries(typed);
        verifyShown(expected);
        QVERIFY(find<QAction>(item)->isChecked());
        QCOMPARE(status(), said);
        QCOMPARE(heard, std::vector<QString>{said});
        QCOMPARE(find<QLineEdit>(QStringLiteral("data_light"))->text(), light);
        QCOMPARE(find<QLineEdit>(QStringLiteral("data_dark"))->text(), dark);
        QVERIFY(action("Undo1")->isEnabled());
        window->document().Undo();
        QCOMPARE(Inside(find(QStringLiteral("Panel4"))), expected[0]);
    }

    // Escape in any dialog leaves the colours and the check mark as they were.
    void cancelChangesNothing_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("accepted"); // colour dialogs accepted before Escape
        QTest::newRow("NES") << "Colours_nes" << 0;
        QTest::newRow("C64") << "Colours_c64" << 0;
        QTest::newRow("Custom at once") << "Colours_custom" << 0;
        QTest::newRow("Custom at Dark Gray") << "Colours_custom" << 2;
        QTest::newRow("Load Palette") << "LoadPalette1" << 0;
    }

    void cancelChangesNothing()
    {
        QFETCH(QString, item);
        QFETCH(int, accepted);
        paintFourGreys();
        action("Colours_gb")->trigger();
        const QString said = status();
        find<QAction>(item)->trigger();
        for (int i = 0; i < accepted; ++i) {
            QColorDialog *dialog = nullptr;
            QTRY_VERIFY((dialog = modal<QColorDialog>()));
            dialog->setCurrentColor(Qt::red);
            dialog->accept();
        }
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = QApplication::activeModalWidget()));
        activate(dialog);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        verifyShown(GameBoy);
        QVERIFY(action("Colours_gb")->isChecked());
        QCOMPARE(status(), said);
        QVERIFY(settingsText().contains(QStringLiteral("colours=gb\n")));
    }

    // The keyboard's cursor keeps its black and white dashes on a colour.
    void cursorKeepsItsDashes()
    {
        action("Colours_gb")->trigger();
        action("PaintWithKeyboard1")->trigger();
        QWidget *cell = find(QStringLiteral("Panel1"));
        QTRY_VERIFY(qobject_cast<ColorBox *>(cell)->cursorShown());
        const QImage image = cell->grab().toImage();
        const qreal scale = image.devicePixelRatio();
        const int inset = int(2 * Layout::BoxBorder * scale);
        QSet<QRgb> ring;
        for (int x = inset; x < image.width() - inset; ++x)
            ring << image.pixel(x, inset);
        QCOMPARE(ring, QSet<QRgb>({qRgb(0, 0, 0), qRgb(255, 255, 255)}));
        QCOMPARE(Inside(cell), GameBoy[0]);
    }

    // A screen reader hears the grey, then the colour it is shown in.
    void namesAddTheColour()
    {
        paintFourGreys();
        QCOMPARE(NameOf(find(QStringLiteral("Select_Darkgray"))), QStringLiteral("Dark Gray"));
        action("Colours_gb")->trigger();
        const char *const expected[] = {"White, shown as green", "Light Gray, shown as green",
                                        "Dark Gray, shown as dark green",
                                        "Black, shown as dark green"};
        for (int grey = 0; grey < PaletteSize; ++grey)
            QCOMPARE(NameOf(find(QString::fromLatin1(Swatches[grey]))),
                     QString::fromLatin1(expected[grey]));
        QCOMPARE(NameOf(find(QStringLiteral("Panel3"))),
                 QStringLiteral("Row 1, column 3: Dark Gray, shown as dark green"));
        QCOMPARE(NameOf(find(QStringLiteral("CView"))),
                 QStringLiteral("Current Color: Black, shown as dark green"));
        // The status bar keeps the greys' names.
        QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Colours: Game Boy"));
        action("Colours_greys")->trigger();
        QCOMPARE(NameOf(find(QStringLiteral("Panel3"))),
                 QStringLiteral("Row 1, column 3: Dark Gray"));
    }

    // The rule: channels within 32 of each other make a grey, named by its
    // relative luminance; any other colour is named by its hue, dark below a
    // luminance of 0.1 and light above 0.5. Worked by hand.
    void colourWords_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("word");
        QTest::newRow("black") << Hex("1F1F1F") << "black";         // 0.014
        QTest::newRow("dark grey") << Hex("4D533C") << "dark grey"; // spread 23, 0.08
        QTest::newRow("grey") << Hex("808080") << "grey";           // 0.216
        QTest::newRow("light grey") << Hex("D8D8D8") << "light grey";
        QTest::newRow("white") << Hex("FCFCFC") << "white";
        QTest::newRow("red") << Hex("FF0000") << "red";            // 0.213
        QTest::newRow("crimson is red") << Hex("E40058") << "red"; // hue 337
        QTest::newRow("orange") << Hex("FCA044") << "orange";      // hue 30, 0.46
        QTest::newRow("light yellow") << Hex("FFFF00") << "light yellow";
        QTest::newRow("green") << Hex("9BBC0F") << "green";           // hue 71, 0.43
        QTest::newRow("dark green") << Hex("306230") << "dark green"; // 0.095
        QTest::newRow("cyan") << Hex("008888") << "cyan";             // hue 180, 0.2
        QTest::newRow("dark blue") << Hex("352879") << "dark blue";   // hue 250, 0.036
        QTest::newRow("purple") << Hex("8000FF") << "purple";         // hue 270
        QTest::newRow("pink") << Hex("F878F8") << "pink";             // hue 300, 0.40
    }

    void colourWords()
    {
        QFETCH(QColor, colour);
        QFETCH(QString, word);
        const Rgb rgb{std::uint8_t(colour.red()), std::uint8_t(colour.green()),
                      std::uint8_t(colour.blue())};
        QCOMPARE(ColourWord(rgb), word);
    }

    // Under Edit, one item for each machine, in the order of the issue.
    void copyPaletteMenu()
    {
        QMenu *edit = find<QMenu>(QStringLiteral("Edit1"));
        QAction *copy = action("CopyPalette1");
        QVERIFY(edit->actions().contains(copy));
        QCOMPARE(edit->actions().indexOf(copy),
                 edit->actions().indexOf(action("CopyasImage1")) + 1);
        QVERIFY(copy->menu());
        QStringList items;
        for (QAction *a : copy->menu()->actions())
            items << QString(a->text()).remove(u'&');
        QCOMPARE(items, QStringList({"Game Boy Color", "SNES", "NES", "Amiga", "Master System",
                                     "Game Gear", "Mega Drive"}));
    }

    // The colours shown, in the machine's form and the format chosen; worked
    // by hand from the published colours: the Game Boy's #9BBC0F is 19, 23
    // and 1 in five bits, $06F3; $9B0 in four; and so on.
    void copyPalette_data()
    {
        QTest::addColumn<QString>("colours");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("said");
        QTest::newRow("Game Boy Color, greys") << "Colours_greys"
                                               << "N68kArray1"
                                               << "CopyPalette_gbc"
                                               << "0x7FFF, 0x6318, 0x4210, 0x0000"
                                               << "Copied the Game Boy Color palette";
        QTest::newRow("Game Boy Color") << "Colours_gb"
                                        << "z801"
                                        << "CopyPalette_gbc"
                                        << ".dw $06F3, $06B1, $1986, $04E1"
                                        << "Copied the Game Boy Color palette";
        QTest::newRow("SNES") << "Colours_gb"
                              << "N68kdcb1"
                              << "CopyPalette_snes"
                              << "dc.w $06F3, $06B1, $1986, $04E1"
                              << "Copied the SNES palette";
        QTest::newRow("NES") << "Colours_nes"
                             << "N68kArray1"
                             << "CopyPalette_nes"
                             << "0x30, 0x27, 0x16, 0x0F"
                             << "Copied the NES palette";
        QTest::newRow("Amiga") << "Colours_gb"
                               << "N68kdcb1"
                               << "CopyPalette_amiga"
                               << "dc.w $09B0, $08A0, $0363, $0030"
                               << "Copied the Amiga palette";
        QTest::newRow("Master System") << "Colours_gb"
                                       << "z801"
                                       << "CopyPalette_sms"
                                       << ".db $0A, $0A, $04, $00"
                                       << "Copied the Master System palette";
        QTest::newRow("Game Gear") << "Colours_gb"
                                   << "z801"
                                   << "CopyPalette_gg"
                                   << ".dw $00B9, $00A8, $0363, $0030"
                                   << "Copied the Game Gear palette";
        QTest::newRow("Mega Drive") << "Colours_gb"
                                    << "N68kdcb1"
                                    << "CopyPalette_md"
                                    << "dc.w $00A8, $00A8, $0262, $0020"
                                    << "Copied the Mega Drive palette";
    }

    void copyPalette()
    {
        QFETCH(QString, colours);
        QFETCH(QString, format);
        QFETCH(QString, machine);
        QFETCH(QString, line);
        QFETCH(QString, said);
        find<QAction>(format)->trigger();
        find<QAction>(colours)->trigger();
        if (colours == "Colours_nes")
            typeEntries({});
        QGuiApplication::clipboard()->clear();
        heard.clear();
        find<QAction>(machine)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), line);
        QCOMPARE(status(), said);
        QCOMPARE(heard, std::vector<QString>{said});
        QVERIFY(!action("Undo1")->isEnabled());
    }

    // Written as the choice is made, read back by the next window, and gone
    // again with the greys; the kind of tile kept beside it either way.
    void choiceSurvivesRestart()
    {
        action("PlanesinTurnNES1")->trigger();
        action("Colours_nes")->trigger();
        typeEntries({"0F", "16", "27", "30"});
        QVERIFY2(settingsText().contains(QStringLiteral("\ncolours=nes:0F,16,27,30\n")),
                 qPrintable(settingsText()));
        QVERIFY(settingsText().contains(QStringLiteral("layout=planar")));

        window.reset();
        open();
        paintFourGreys();
        QVERIFY(action("Colours_nes")->isChecked());
        QVERIFY(action("PlanesinTurnNES1")->isChecked());
        verifyShown({Hex("000000"), Hex("F83800"), Hex("FCA044"), Hex("FCFCFC")});
        // The next dialog starts from the numbers shown.
        action("Colours_nes")->trigger();
        typeEntries({});
        QCOMPARE(status(), QStringLiteral("Colours: NES $0F $16 $27 $30"));

        action("Colours_custom")->trigger();
        pickColours({Hex("123456"), Hex("ABCDEF"), Hex("FEDCBA"), Hex("000001")});
        // A choice of the Tile menu keeps the colours as they are.
        action("LeftmostPixelinBit01")->trigger();
        QVERIFY(settingsText().contains(QStringLiteral("bit-order=lsb")));
        action("LeftmostPixelinBit01")->trigger();
        QVERIFY2(settingsText().contains(
                     QStringLiteral("\ncolours=custom:123456,ABCDEF,FEDCBA,000001\n")),
                 qPrintable(settingsText()));
        window.reset();
        open();
        QVERIFY(action("Colours_custom")->isChecked());
        QCOMPARE(Inside(find(QStringLiteral("Select_Lightgray"))), Hex("ABCDEF"));

        action("Colours_greys")->trigger();
        QVERIFY(!settingsText().contains(QStringLiteral("colours")));
        QVERIFY(settingsText().contains(QStringLiteral("layout=planar")));
        // Nothing left to remember: no file at all.
        action("AnyLayout1")->trigger();
        QVERIFY(!QFile::exists(settings.filePath(QStringLiteral("tilvarn/tilvarn.conf"))));
    }

    // A value that does not read, by hand or by another version, is the
    // greys; the kind beside it still counts.
    void unreadableChoiceIsGreys_data()
    {
        QTest::addColumn<QString>("value");
        for (const char *value : {"gameboy", "nes", "nes:0F,16,27", "nes:0F,16,27,40",
                                  "c64:00,01,02,10", "gb:01,02,03,04", "custom:123456,ABCDEF",
                                  "custom:#123456,ABCDEF,FEDCBA,000001", "custom:12345G,0,0,0"})
            QTest::newRow(value) << QString::fromLatin1(value);
    }

    void unreadableChoiceIsGreys()
    {
        QFETCH(QString, value);
        window.reset();
        QDir().mkpath(settings.filePath(QStringLiteral("tilvarn")));
        writeFile("tilvarn/tilvarn.conf",
                  "[tile]\ncolours=" + value.toLatin1() + "\nlayout=planar\n");
        open();
        QVERIFY(action("Colours_greys")->isChecked());
        QVERIFY(action("PlanesinTurnNES1")->isChecked());
        paintFourGreys();
        verifyShown(Greys);
    }

    // Where no plain file can be written, the choice is still shown, and the
    // one line says why it was not remembered; nothing waits on the FIFO.
    void unsavedChoiceIsSaid()
    {
        QDir().mkpath(settings.filePath(QStringLiteral("tilvarn")));
        const QByteArray fifo =
            QFile::encodeName(settings.filePath(QStringLiteral("tilvarn/tilvarn.conf")));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        paintFourGreys();
        action("Colours_gb")->trigger();
        verifyShown(GameBoy);
        QCOMPARE(
            status(),
            QStringLiteral("Colours: Game Boy; not saved: the settings file is not a plain file"));
        QVERIFY(QFile::remove(QFile::decodeName(fifo)));
    }

    // The first four colours of a palette file of any of the three forms.
    void paletteFileIsLoaded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("JASC") << QByteArray("JASC-PAL\r\n0100\r\n5\r\n224 248 208\r\n136 192 "
                                            "112\r\n52 104 86\r\n8 24 32\r\n255 0 0\r\n");
        QTest::newRow("GIMP") << QByteArray("GIMP Palette\nName: Moss\nColumns: 4\n# ours\n"
                                            "224 248 208\tpale\n136 192 112\tleaf\n"
                                            " 52 104  86\tpine\n  8  24  32\tnight\n");
        QTest::newRow("hex") << QByteArray("e0f8d0\n#88C070\n346856\n081820\n");
    }

    void paletteFileIsLoaded()
    {
        QFETCH(QByteArray, bytes);
        paintFourGreys();
        loadPalette(writeFile("moss.pal", bytes));
        verifyShown({Hex("E0F8D0"), Hex("88C070"), Hex("346856"), Hex("081820")});
        QVERIFY(action("Colours_custom")->isChecked());
        QCOMPARE(status(), QStringLiteral("Colours: Custom from moss.pal"));
        QVERIFY(
            settingsText().contains(QStringLiteral("colours=custom:E0F8D0,88C070,346856,081820")));
    }

    // A file that does not read changes nothing, and the status bar and a
    // screen reader say why in the words of the other refusals.
    void paletteFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("said");
        QTest::newRow("three colours")
            << QByteArray("ffffff\n808080\n000000\n")
            << "Cannot read the palette: the palette has 3 colours; it needs 4, one for each grey";
        QTest::newRow("damaged header")
            << QByteArray("JASC-PAL\n0200\n4\n")
            << "Cannot read the palette: the JASC palette's header is damaged at line 2";
        QTest::newRow("too large")
            << QByteArray(64 * 1024 + 1, '0')
            << "Cannot read the palette: the palette file is larger than 64 KB";
    }

    void paletteFileIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, said);
        paintFourGreys();
        action("Colours_gb")->trigger();
        heard.clear();
        loadPalette(writeFile("bad.pal", bytes));
        QCOMPARE(status(), said);
        QCOMPARE(heard, std::vector<QString>{said});
        verifyShown(GameBoy);
        QVERIFY(action("Colours_gb")->isChecked());
    }

    // A FIFO chosen in the dialog is refused unread: nothing waits on a writer.
    void paletteFifoIsRefused()
    {
        const QString path = settings.filePath(QStringLiteral("palette.fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        loadPalette(path);
        QCOMPARE(status(), QStringLiteral("Cannot read the palette: the file could not be read"));
        QVERIFY(action("Colours_greys")->isChecked());
        QVERIFY(QFile::remove(path));
    }

    // Copy as Image in the colours shown, its PNG too; the text beside it
    // stays the greys' lines.
    void imageCopyIsInTheColours()
    {
        paintFourGreys();
        action("Colours_gb")->trigger();
        action("CopyasImage1")->trigger();
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        const QImage image = qvariant_cast<QImage>(data->imageData());
        const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
        for (const QImage &copy : {image, png}) {
            QCOMPARE(copy.size(), QSize(8, 8));
            for (int grey = 0; grey < PaletteSize; ++grey)
                QCOMPARE(copy.pixelColor(grey, 0), GameBoy[grey]);
            QCOMPARE(copy.pixelColor(7, 7), GameBoy[0]);
        }
        const QString text = data->text();
        QVERIFY(text.startsWith(QStringLiteral("0x50, 0x00")));
        action("CopyBothLines1")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    // The copied image, dropped back in the colours it was copied in, is the
    // same sprite. White and Black alone are the lightest and darkest colours
    // shown: read by their brightness, the lightest green would be a grey.
    void imageInTheColoursReadsBack_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::newRow("Game Boy") << QStringLiteral("Colours_gb");
        QTest::newRow("Game Boy Pocket") << QStringLiteral("Colours_pocket");
    }
    void imageInTheColoursReadsBack()
    {
        QFETCH(QString, preset);
        window->document().SelectColor(3);
        window->document().PaintPixel(0);
        action(preset.toLatin1().constData())->trigger();
        action("CopyasImage1")->trigger();
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        // The top-left pixel Black, in C.
        const QString lines = QStringLiteral("0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,\n"
                                             "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00");
        QCOMPARE(data->text(), lines);
        QFile png(settings.filePath(QStringLiteral("copy.png")));
        QVERIFY(png.open(QIODevice::WriteOnly));
        png.write(data->data(QStringLiteral("image/png")));
        png.close();
        action("New1")->trigger();
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(png.fileName())});
        QWidget *over = find(QStringLiteral("Panel20"));
        const QPoint at = over->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(over, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(over, &drop);
        action("CopyBothLines1")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), lines);
    }

    // Back to the greys, the window is painted and named as before any choice.
    void greysAreTodaysWindow()
    {
        paintFourGreys();
        window->statusBar()->clearMessage();
        const QImage before = window->grab().toImage();
        const QSize size = window->size();
        action("Colours_c64")->trigger();
        typeEntries({});
        QVERIFY(window->grab().toImage() != before);
        action("Colours_greys")->trigger();
        QCOMPARE(status(), QStringLiteral("Colours: Greys"));
        window->statusBar()->clearMessage();
        // Active again, as it was, so that the focused line is drawn the same.
        activate(window.get());
        QCOMPARE(window->grab().toImage(), before);
        QCOMPARE(window->size(), size);
        QCOMPARE(NameOf(find(QStringLiteral("Select_White"))), QStringLiteral("White"));
        QCOMPARE(NameOf(find(QStringLiteral("CView"))), QStringLiteral("Current Color: Black"));
    }
};

QTEST_MAIN(ColoursWindowTest)
#include "colours_window_tests.moc"
