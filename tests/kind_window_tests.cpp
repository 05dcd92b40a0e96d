// The Tile menu on the real window: the kind of tile chosen, said and
// remembered, and what each kind changes of the window.
#define QTEST_QPA_MOUSE_HANDLING

#include "ColorBox.h"
#include "KindSettings.h"
#include "Layout.h"
#include "Named.h"
#include "PlaneText.h"
#include "Sprite8unit.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <memory>
#include <vector>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

Q_DECLARE_METATYPE(SpriteBytes)

namespace
{

std::vector<QString> heard;

// Each result is shown as a notification of its own, named by its words.
void Record(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && iface &&
        iface->role() == QAccessible::Notification)
        heard.push_back(iface->text(QAccessible::Name));
}

// Root writes into any folder: `act` runs without that right, on this
// thread alone, which gets it back afterwards. Nothing changes for others.
void WithoutOverridingPermissions(const std::function<void()> &act)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct held[2]{};
    ::syscall(SYS_capget, &header, held);
    __user_cap_data_struct lowered[2] = {held[0], held[1]};
    lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
    ::syscall(SYS_capset, &header, lowered);
    act();
    ::syscall(SYS_capset, &header, held);
}

} // namespace

class KindWindowTest : public QObject
{
    Q_OBJECT

    // The settings of this program alone, so that nothing it remembers
    // reaches another test or the user's own.
    QTemporaryDir settings;
    std::unique_ptr<TSPRT8> window;

    template <typename T = QWidget> T *find(const QString &name) const
    {
        return Named<T>(window.get(), name);
    }
    QAction *action(const char *name) const { return find<QAction>(QString::fromLatin1(name)); }
    QLineEdit *field(const char *name) const { return find<QLineEdit>(QString::fromLatin1(name)); }
    QString status() const { return window->statusBar()->currentMessage(); }
    QMenu *tileMenu() const { return find<QMenu>(QStringLiteral("Tile1")); }
    // The Tile menu's items, separators left out, in their order.
    QList<QAction *> tileItems() const
    {
        QList<QAction *> items;
        for (QAction *a : tileMenu()->actions())
            if (!a->isSeparator())
                items << a;
        return items;
    }
    QAction *layoutItem(KindLayout layout) const
    {
        for (std::size_t i = 0; i < std::size(KindLayouts); ++i)
            if (KindLayouts[i].Layout == layout)
                return tileItems()[qsizetype(i)];
        return nullptr;
    }
    QAction *tallItem() const { return tileItems()[qsizetype(std::size(KindLayouts))]; }
    QAction *lsbItem() const { return tileItems()[qsizetype(std::size(KindLayouts)) + 1]; }
    void open()
    {
        window = std::make_unique<TSPRT8>();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    static void setClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }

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
        SaveTileKind({});
        open();
        heard.clear();
    }
    void cleanup() { window.reset(); }

    // Between Format and Bank: the layouts as one radio group, then the two
    // switches, with the table's captions and no keys of their own.
    void tileMenuItems()
    {
        QStringList top;
        for (QAction *a : window->menuBar()->actions())
            top << a->text();
        QCOMPARE(top.indexOf(tileMenu()->title()), top.indexOf(QStringLiteral("F&ormat")) + 1);
        QCOMPARE(top.indexOf(tileMenu()->title()), top.indexOf(QStringLiteral("&Bank")) - 1);
        QCOMPARE(tileMenu()->title(), QStringLiteral("&Tile"));
        const QList<QAction *> items = tileItems();
        QCOMPARE(items.size(), qsizetype(std::size(KindLayouts)) + 2);
        QActionGroup *group = items.front()->actionGroup();
        QVERIFY(group && group->isExclusive());
        const QStringList layouts{
            QStringLiteral("&Any Layout"), QStringLiteral("&Interleaved Rows (Game Boy, SNES)"),
            QStringLiteral("&Planes in Turn (NES)"), QStringLiteral("&One Bit per Pixel")};
        for (qsizetype i = 0; i < layouts.size(); ++i) {
            QCOMPARE(items[i]->text(), layouts[i]);
            QCOMPARE(items[i]->actionGroup(), group);
        }
        QCOMPARE(tallItem()->text(), QStringLiteral("8 \u00D7 16 &Sprite"));
        QCOMPARE(lsbItem()->text(), QStringLiteral("Leftmost Pixel in &Bit 0"));
        for (QAction *a : items) {
            QVERIFY(a->isCheckable());
            QVERIFY(a->shortcuts().isEmpty());
            QCOMPARE(a->isChecked(), a == layoutItem(KindLayout::Any));
        }
    }

    // Each choice is said and heard, never undone, and comes back in the
    // next window; the other choices stay as they were.
    void choiceIsSaidAndRemembered_data()
    {
        QTest::addColumn<int>("item");
        for (int i = 0; i < int(std::size(KindLayouts)) + 2; ++i)
            QTest::addRow("%d", i) << i;
    }

    void choiceIsSaidAndRemembered()
    {
        QFETCH(int, item);
        QAction *chosen = tileItems()[item];
        chosen->trigger();
        const QString words = chosen->text().remove(u'&');
        const bool isSwitch = !chosen->actionGroup();
        // A switch says which way it went.
        QCOMPARE(status(), QStringLiteral("Tile: ") + words + (isSwitch ? " on" : ""));
        QCOMPARE(heard, std::vector<QString>{status()});
        QVERIFY(!action("Undo1")->isEnabled());
        const TileKind kind = window->document().ChosenKind();
        QVERIFY(kind != TileKind{} || chosen == layoutItem(KindLayout::Any));

        window.reset();
        QCOMPARE(LoadTileKind(), kind);
        open();
        QCOMPARE(window->document().ChosenKind(), kind);
        chosen = tileItems()[item];
        for (QAction *a : tileItems())
            QCOMPARE(a->isChecked(), a == chosen || (isSwitch && a == layoutItem(KindLayout::Any)));
        // A switch turned off again says so.
        if (isSwitch) {
            chosen->trigger();
            QCOMPARE(status(), QStringLiteral("Tile: %1 off").arg(words));
            QCOMPARE(LoadTileKind(), TileKind{});
        }
    }

    // Whatever stands at the settings path, the window comes up: only a plain
    // file of at most 64 KB is read, nothing is written over at the start,
    // and a choice is written only as a plain file, through a link to one,
    // or not at all, which the status bar says and a screen reader hears.
    void settingsThatAreNotPlain_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("read");  // the interleaved layout written there is taken
        QTest::addColumn<bool>("saved"); // the choice that follows is read back
        QTest::newRow("FIFO") << "fifo" << false << false;
        QTest::newRow("link to a device") << "device" << false << false;
        QTest::newRow("file over 64 KB") << "huge" << false << true;
        QTest::newRow("file of 64 KB") << "64 KB" << true << true;
        QTest::newRow("link to a plain file") << "link" << true << true;
        QTest::newRow("read-only folder") << "read-only" << false << false;
    }

    void settingsThatAreNotPlain()
    {
        QFETCH(QString, what);
        QFETCH(bool, read);
        QFETCH(bool, saved);
        window.reset();
        const QString folder = settings.filePath(QStringLiteral("tilvarn"));
        const QString path = folder + QStringLiteral("/tilvarn.conf");
        const QByteArray name = QFile::encodeName(path);
        const QString device = settings.filePath(QStringLiteral("zero"));
        const QString linked = settings.filePath(QStringLiteral("kept.conf"));
        const auto tidy = qScopeGuard([&] {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QDir(folder).removeRecursively();
            QFile::remove(device);
            QFile::remove(linked);
        });
        QVERIFY(QDir().mkpath(folder));
        const QByteArray interleaved("[tile]\nbit-order=msb\nheight=8\nlayout=interleaved\n");
        const auto padded = [&](qsizetype size) {
            return interleaved + '#' + QByteArray(size - interleaved.size() - 2, 'x') + '\n';
        };
        QByteArray written; // what the file holds, when it is one
        if (what == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (what == QLatin1String("device")) {
            // A device of our own that reads as /dev/zero does.
            if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
                QSKIP("making a device needs root");
            QVERIFY(QFile::link(device, path));
        } else if (what == QLatin1String("huge")) {
            written = padded(64 * 1024 + 1);
        } else if (what == QLatin1String("64 KB")) {
            written = padded(64 * 1024);
        } else if (what == QLatin1String("link")) {
            QFile kept(linked);
            QVERIFY(kept.open(QIODevice::WriteOnly));
            kept.write(interleaved);
            kept.close();
            QVERIFY(QFile::link(linked, path));
        } else {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        if (!written.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(written), written.size());
        }

        open();
        QCOMPARE(window->document().ChosenKind().Layout,
                 read ? KindLayout::Interleaved : KindLayout::Any);
        if (!written.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll() == written);
        }

        heard.clear();
        WithoutOverridingPermissions([this] { layoutItem(KindLayout::Planar)->trigger(); });
        const QString chosen = QStringLiteral("Tile: Planes in Turn (NES)");
        if (saved)
            QCOMPARE(status(), chosen);
        else
            QVERIFY2(status().startsWith(chosen + QStringLiteral("; not saved: ")),
                     qPrintable(status()));
        QCOMPARE(heard, std::vector<QString>{status()});
        QCOMPARE(LoadTileKind().Layout, saved ? KindLayout::Planar : KindLayout::Any);

        // Nothing was put in the place of what was there.
        struct stat st;
        if (what == QLatin1String("fifo")) {
            QCOMPARE(::lstat(name.constData(), &st), 0);
            QVERIFY(S_ISFIFO(st.st_mode));
        } else if (what == QLatin1String("device")) {
            QCOMPARE(::stat(QFile::encodeName(device).constData(), &st), 0);
            QVERIFY(S_ISCHR(st.st_mode));
            QCOMPARE(QFileInfo(path).symLinkTarget(), device);
        } else if (what == QLatin1String("link")) {
            QCOMPARE(QFileInfo(path).symLinkTarget(), linked);
            QFile kept(linked);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QVERIFY(kept.readAll().contains("\nlayout=planar\n"));
        } else if (what == QLatin1String("read-only")) {
            QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                         QDir::System));
            QCOMPARE(status(), chosen + QStringLiteral("; not saved: Permission denied"));
        }
    }

    // Switched to one bit per pixel, the Light and Dark Gray pixels painted
    // become Black as one undo step, said with the choice, so that the two
    // lines are equal. Undo brings the greys back under the same kind; a
    // sprite of White and Black alone is no step.
    void oneBitMakesGreysBlack()
    {
        const int greys[] = {GreyLightGray, GreyDarkGray, GreyBlack};
        for (int cell = 0; cell < 3; ++cell) {
            window->document().SelectColor(greys[cell]);
            window->document().PaintPixel(cell);
        }
        const QString rest = QStringLiteral(", 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00");
        const QString painted =
            QStringLiteral("0xA0") + rest + '\n' + QStringLiteral("0x60") + rest;
        const QString black = QStringLiteral("0xE0") + rest + '\n' + QStringLiteral("0xE0") + rest;
        const auto lines = [this] {
            return field("data_light")->text() + '\n' + field("data_dark")->text();
        };
        QCOMPARE(lines(), painted);

        heard.clear();
        layoutItem(KindLayout::OneBit)->trigger();
        QCOMPARE(status(),
                 QStringLiteral("Tile: One Bit per Pixel; Light and Dark Gray became Black"));
        QCOMPARE(heard, std::vector<QString>{status()});
        QCOMPARE(lines(), black);
        action("Undo1")->trigger();
        QCOMPARE(lines(), painted);
        QVERIFY(layoutItem(KindLayout::OneBit)->isChecked());
        QCOMPARE(window->document().ChosenKind().Layout, KindLayout::OneBit);
        action("Redo1")->trigger();
        QCOMPARE(lines(), black);

        layoutItem(KindLayout::Any)->trigger();
        layoutItem(KindLayout::OneBit)->trigger();
        QCOMPARE(status(), QStringLiteral("Tile: One Bit per Pixel"));
        QVERIFY(!action("Redo1")->isEnabled());
        // The step before is the one that made the greys Black.
        action("Undo1")->trigger();
        QCOMPARE(lines(), painted);
    }

    // With the Game Boy's layout chosen, two C lines of 8 paste as the
    // interleaved rows they are; a plane still goes to the focused line.
    void pasteReadsTheChosenLayout()
    {
        layoutItem(KindLayout::Interleaved)->trigger();
        const Tile tile{{0x3C, 0x66, 0xDB, 0xFF, 0x81, 0xC3, 0x7E, 0x3C},
                        {0x3C, 0x5A, 0xA5, 0x81, 0xC3, 0xBD, 0x42, 0x3C}};
        setClipboard(
            QString::fromLatin1(BuildTileLines({{tile}}, FormatArray, InterleavedLayout, {}))
                .replace(QStringLiteral("0x81, "), QStringLiteral("0x81,\n")));
        QTest::keyClick(field("data_light"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window->document().Bytes(), tile);
        QCOMPARE(status(),
                 QStringLiteral("Pasted an interleaved tile: light and dark byte of each row"));
        setClipboard(QStringLiteral("1 2 3 4 5 6 7 8"));
        field("data_dark")->setFocus();
        QTest::keyClick(field("data_dark"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window->document().Bytes().Dark, (PlaneBytes{1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(window->document().Bytes().Light, tile.Light);
    }

    // Every line and copy holds the leftmost pixel in bit 0, and the same
    // line pastes back to the same sprite.
    void leftmostPixelInBitZero()
    {
        window->document().SelectColor(GreyBlack);
        window->document().PaintPixel(0);
        window->document().PaintPixel(CellCount - 2);
        const QString msb = field("data_light")->text();
        lsbItem()->trigger();
        const QString lsb = field("data_light")->text();
        QCOMPARE(lsb, QStringLiteral("0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40"));
        QCOMPARE(field("data_dark")->text(), lsb);
        action("CopyBothLines1")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), lsb + QStringLiteral(",\n") + lsb);
        const Tile before = window->document().Bytes();
        window->document().ClearSprite();
        QTest::keyClick(field("data_light"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window->document().Bytes(), before);
        lsbItem()->trigger();
        QCOMPARE(field("data_light")->text(), msb);
    }

    // One bit per pixel: two swatches left, the others hatched and deaf to
    // clicks and keys, Black setting both lines alike; 16 bytes refused.
    void oneBitPerPixel()
    {
        window->document().SelectColor(GreyDarkGray);
        layoutItem(KindLayout::OneBit)->trigger();
        const char *const swatches[] = {"Select_White", "Select_Lightgray", "Select_Darkgray",
                                        "Select_Black"};
        for (int grey = 0; grey < PaletteSize; ++grey)
            QCOMPARE(find(QString::fromLatin1(swatches[grey]))->isEnabled(),
                     grey == GreyWhite || grey == GreyBlack);
        QCOMPARE(find<ColorBox>(QStringLiteral("CView"))->color(), Palette[GreyBlack].Color);
        QTest::mouseClick(find(QStringLiteral("Select_Lightgray")), Qt::LeftButton);
        QCOMPARE(window->document().State().ColorIndex, GreyBlack);
        action("PaintWithKeyboard1")->trigger();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
        QCOMPARE(window->document().State().ColorIndex, GreyBlack);
        QCOMPARE(status(), QStringLiteral("One bit per pixel paints in White or Black"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(field("data_light")->text(),
                 QStringLiteral("0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00"));
        QCOMPARE(field("data_dark")->text(), field("data_light")->text());

        setClipboard(QStringLiteral("$38 $6C $C6 $C6 $FE $C6 $C6 $00\n$FC $66 $66 $7C"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(status(), QStringLiteral("Cannot paste: found 12 bytes; a one-bit tile has 8"));
        setClipboard(QStringLiteral("$38 $6C $C6 $C6 $FE $C6 $C6 $00"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(status(), QStringLiteral("Pasted a one-bit glyph"));
        QCOMPARE(window->document().Bytes().Dark, window->document().Bytes().Light);
        QCOMPARE(window->document().Bytes().Light[4], 0xFE);

        layoutItem(KindLayout::Any)->trigger();
        for (const char *swatch : swatches)
            QVERIFY(find(QString::fromLatin1(swatch))->isEnabled());
    }

    // 8 x 16: sixteen rows of smaller cells, the window grows, the palette
    // moves down with the grid, the lower tile's lines appear below the upper
    // tile's and the preview below them; nothing else moves, nothing overlaps,
    // and all of it goes back when the choice is turned off.
    void tallSpriteGrowsTheWindow()
    {
        const QSize before = window->size();
        QList<QWidget *> all = window->centralWidget()->findChildren<QWidget *>();
        std::vector<QRect> places;
        for (QWidget *w : all)
            places.push_back(w->geometry());
        tallItem()->trigger();
        QCOMPARE(window->size(), before + QSize(0, Layout::TallGrowth));
        // Within a screen 540 pixels high, with room for a title bar.
        QVERIFY(window->frameGeometry().height() <= 500);
        const auto drop = [](const QWidget *w) {
            const QString name = w->objectName();
            if (name == QLatin1String(Layout::ColorSelectLabel.Name) ||
                name.startsWith(QLatin1String("Select_")))
                return Layout::TallGrowth;
            if (name == QLatin1String(Layout::CurrentColorLabel.Name) ||
                name == QLatin1String(Layout::Preview.Name))
                return Layout::TallPreviewDrop;
            return 0;
        };
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all[i]->objectName().startsWith(QLatin1String("Panel")))
                continue;
            QRect expected = places[std::size_t(i)].translated(0, drop(all[i]));
            if (all[i]->objectName() == QLatin1String(Layout::Bevel.Name))
                expected = QRect(Layout::TallBevel.Left, Layout::TallBevel.Top,
                                 Layout::TallBevel.Width, Layout::TallBevel.Height);
            QVERIFY2(all[i]->geometry() == expected, qPrintable(all[i]->objectName()));
        }
        for (int cell = 0; cell < 2 * CellCount; ++cell) {
            auto *box = find<ColorBox>(QStringLiteral("Panel%1").arg(cell + 1));
            QVERIFY(box->isVisible());
            const Place p = Layout::TallCell(cell);
            QCOMPARE(box->geometry(), QRect(p.Left, p.Top, p.Width, p.Height));
        }
        // Every control inside the window; the grid's cells inside its frame
        // and nothing else in it; no two controls over each other.
        QWidget *form = window->centralWidget();
        const QRect bevel = find<QWidget>(QString::fromLatin1(Layout::Bevel.Name))->geometry();
        QList<QWidget *> shown;
        for (QWidget *w : form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible()) {
                QVERIFY2(form->rect().contains(w->geometry()), qPrintable(w->objectName()));
                const bool cell = w->objectName().startsWith(QLatin1String("Panel"));
                QVERIFY2(cell == bevel.contains(w->geometry()) || w->geometry() == bevel,
                         qPrintable(w->objectName()));
                if (!cell && w->geometry() != bevel)
                    shown << w;
            }
        for (QWidget *a : shown)
            for (QWidget *b : shown)
                QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + " " + b->objectName()));
        for (const Place &p : {Layout::DataLowerLight, Layout::DataLowerDark}) {
            QLineEdit *line = field(p.Name);
            QVERIFY(line->isVisible());
            QCOMPARE(line->geometry(), QRect(p.Left, p.Top, p.Width, p.Height));
        }
        QCOMPARE(field("data_lower_light")->accessibleName(),
                 QStringLiteral("Data for the Lower Light Plane"));

        tallItem()->trigger();
        QCOMPARE(window->size(), before);
        for (qsizetype i = 0; i < all.size(); ++i)
            QVERIFY2(all[i]->geometry() == places[std::size_t(i)],
                     qPrintable(all[i]->objectName()));
        QVERIFY(!field("data_lower_light")->isVisible());
        QVERIFY(!find(QStringLiteral("Panel128"))->isVisible());
    }

    // Painting reaches the lower tile's cells, with the mouse and with the
    // keyboard, and its lines follow; the upper lines stay as they are.
    void tallSpritePainting()
    {
        tallItem()->trigger();
        QTest::mouseClick(find(QStringLiteral("Select_Black")), Qt::LeftButton);
        QTest::mouseClick(find(QStringLiteral("Panel65")), Qt::LeftButton);
        QCOMPARE(field("data_lower_light")->text(),
                 QStringLiteral("0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00"));
        QCOMPARE(field("data_light")->text(),
                 QStringLiteral("0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00"));
        action("PaintWithKeyboard1")->trigger();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), find(QStringLiteral("Panel128")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(field("data_lower_dark")->text(),
                 QStringLiteral("0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S);
        QVERIFY(heard.back().contains(QStringLiteral("Row 16: 7 White, 1 Black")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field("data_lower_dark")->text(),
                 QStringLiteral("0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01"));
    }

    // Painting an 8 x 16 sprite from the keyboard, the lower tile's cells
    // are heard as such, and Page Up and Page Down take the cursor to the
    // same place in the other tile; in an 8 x 8 sprite they do nothing.
    void tallCellsFromTheKeyboard_data()
    {
        QTest::addColumn<bool>("tall");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("focused");
        QTest::newRow("down into the lower tile") << true << "Right Ctrl+End Up"
                                                  << "Lower tile, row 7, column 8: White";
        QTest::newRow("page down") << true << "Right Right Down PgDown"
                                   << "Lower tile, row 2, column 3: White";
        QTest::newRow("page down in the lower tile stays")
            << true << "Right Right Down PgDown PgDown"
            << "Lower tile, row 2, column 3: White";
        QTest::newRow("page up") << true << "Ctrl+End PgUp"
                                 << "Row 8, column 8: White";
        QTest::newRow("page up in the upper tile stays") << true << "Down PgDown PgUp PgUp"
                                                         << "Row 2, column 1: White";
        QTest::newRow("8 x 8: page down does nothing") << false << "Right PgDown"
                                                       << "Row 1, column 2: White";
    }
    void tallCellsFromTheKeyboard()
    {
        QFETCH(bool, tall);
        QFETCH(QString, keys);
        QFETCH(QString, focused);
        if (tall)
            tallItem()->trigger();
        action("PaintWithKeyboard1")->trigger();
        for (const QString &word : keys.split(u' ')) {
            const QKeySequence k(word);
            QTest::keyClick(QApplication::focusWidget(), k[0].key(), k[0].keyboardModifiers());
        }
        QAccessibleInterface *cell =
            QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), focused);
    }

    // 32 bytes are the sprite, 16 the focused line's tile, 8 its plane; the
    // copies cover both tiles.
    void tallSpritePasteAndCopies()
    {
        tallItem()->trigger();
        layoutItem(KindLayout::Interleaved)->trigger();
        const Tile upper{{0x3C, 0x66, 0xDB, 0xFF, 0x81, 0xC3, 0x7E, 0x3C},
                         {0x3C, 0x5A, 0xA5, 0x81, 0xC3, 0xBD, 0x42, 0x3C}};
        const Tile lower{{0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18},
                         {0x00, 0x18, 0x3C, 0x7E, 0x7E, 0x3C, 0x18, 0x00}};
        const SpriteBytes sprite{{upper, lower}};
        const TileKind kind = window->document().ChosenKind();
        // Four lines of 8, as converters write an 8 x 16 sprite.
        setClipboard(QString::fromLatin1(BuildTileLines(sprite, FormatZ80, InterleavedLayout, kind))
                         .replace(QStringLiteral("$81, "), QStringLiteral("$81\n.db ")));
        QTest::keyClick(field("data_light"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(status(), QStringLiteral("Pasted an 8 \u00D7 16 sprite: interleaved rows"));
        QCOMPARE(window->document().Sprite(), sprite);

        action("CopyBothLines1")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromLatin1(BuildSpriteLines(sprite, FormatArray, kind)));
        QCOMPARE(QGuiApplication::clipboard()->text().count(u'\n'), 3);
        action("CopyasImage1")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(8, 16));

        // The upper tile's bytes, pasted on the lower tile's line.
        setClipboard(
            QString::fromLatin1(BuildTileLines({{upper}}, FormatArray, InterleavedLayout, {})));
        field("data_lower_dark")->setFocus();
        QTest::keyClick(field("data_lower_dark"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window->document().Sprite(), (SpriteBytes{{upper, upper}}));
        setClipboard(QStringLiteral("1 2 3 4 5 6 7 8"));
        QTest::keyClick(field("data_lower_dark"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(status(), QStringLiteral("Pasted into the Lower Dark Plane"));
        QCOMPARE(window->document().Sprite().Tiles[1].Dark, (PlaneBytes{1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(window->document().Sprite().Tiles[0], upper);

        // Turned off, the lower line's focus goes up to its counterpart.
        tallItem()->trigger();
        QCOMPARE(QApplication::focusWidget(), field("data_dark"));
        QTest::keyClick(field("data_dark"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(status(), QStringLiteral("Pasted into the Dark Plane"));
    }

    // Each machine's source gives its picture with the matching choice, both
    // pasted and dropped as a file.
    void sourcesReadWithTheirChoice_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("tall");
        QTest::addColumn<bool>("lsb");
        QTest::addColumn<SpriteBytes>("sprite");
        QTest::addColumn<QString>("said");
        const Tile lantern{{0x3C, 0x66, 0xDB, 0xFF, 0x81, 0xC3, 0x7E, 0x3C},
                           {0x3C, 0x5A, 0xA5, 0x81, 0xC3, 0xBD, 0x42, 0x3C}};
        const Tile flame{{0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18},
                         {0x00, 0x18, 0x3C, 0x7E, 0x7E, 0x3C, 0x18, 0x00}};
        const auto glyph = [](const PlaneBytes &rows) { return Tile{rows, rows}; };
        const int interleaved = int(KindLayout::Interleaved), planar = int(KindLayout::Planar),
                  oneBit = int(KindLayout::OneBit);
        QTest::newRow("Game Boy tile as two C lines")
            << "gb-tile.c" << interleaved << false << false << SpriteBytes{{lantern}}
            << "Pasted an interleaved tile: light and dark byte of each row";
        QTest::newRow("NES tile a byte a line")
            << "nes-bytes.s" << planar << false << false << SpriteBytes{{lantern}}
            << "Pasted a planar tile: light plane, then dark plane";
        QTest::newRow("Game Boy 8 x 16")
            << "gb-tall.c" << interleaved << true << false << SpriteBytes{{lantern, flame}}
            << "Pasted an 8 \u00D7 16 sprite: interleaved rows";
        QTest::newRow("NES 8 x 16")
            << "nes-tall.s" << planar << true << false << SpriteBytes{{lantern, flame}}
            << "Pasted an 8 \u00D7 16 sprite: planes in turn";
        QTest::newRow("8 x 16 glyph")
            << "tall-glyph.h" << oneBit << true << false
            << SpriteBytes{{glyph({0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE}),
                            glyph({0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00})}}
            << "Pasted an 8 \u00D7 16 one-bit glyph";
        QTest::newRow("font row, leftmost pixel in bit 0")
            << "lsb-font.h" << oneBit << false << true
            << SpriteBytes{{glyph({0x7E, 0x40, 0x40, 0x7C, 0x40, 0x40, 0x40, 0x00})}}
            << "Pasted a one-bit glyph";
        // Without 8 x 16 the two glyphs are offered to choose from.
        QTest::newRow("two one-bit glyphs as one 8 x 16 glyph")
            << "two-glyphs.asm" << oneBit << true << false
            << SpriteBytes{{glyph({0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0x00}),
                            glyph({0xFC, 0x66, 0x66, 0x7C, 0x66, 0x66, 0xFC, 0x00})}}
            << "Pasted an 8 \u00D7 16 one-bit glyph";
    }

    void sourcesReadWithTheirChoice()
    {
        QFETCH(QString, file);
        QFETCH(int, layout);
        QFETCH(bool, tall);
        QFETCH(bool, lsb);
        QFETCH(SpriteBytes, sprite);
        QFETCH(QString, said);
        layoutItem(KindLayout(layout))->trigger();
        if (tall)
            tallItem()->trigger();
        if (lsb)
            lsbItem()->trigger();
        const QString path = QStringLiteral(TILVARN_PASTE_FIXTURES "/") + file;
        QFile source(path);
        QVERIFY(source.open(QIODevice::ReadOnly));
        setClipboard(QString::fromUtf8(source.readAll()));
        QTest::keyClick(field("data_light"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(status(), said);
        QCOMPARE(window->document().Sprite(), sprite);

        window->document().ClearSprite();
        window->statusBar()->clearMessage();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QWidget *over = find(QStringLiteral("Panel20"));
        const QPoint at = over->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(over, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(over, &dropped);
        QCOMPARE(status(), said);
        QCOMPARE(window->document().Sprite(), sprite);
    }
};

QTEST_MAIN(KindWindowTest)
#include "kind_window_tests.moc"
