// The Bank menu on the real window: a file opened, a sprite of it edited and
// saved back byte for byte, undo across sprites, unsaved changes asked about,
// and what cannot be opened or saved over left as it was.
#define QTEST_QPA_MOUSE_HANDLING

#include "BankView.h"
#include "ColorBox.h"
#include "Named.h"
#include "Sprite8unit.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <sys/stat.h>

namespace
{

// 512 planar tiles, 8 KB, no two alike.
QByteArray Bank8k()
{
    QByteArray bytes(8192, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 13 + i / 16) & 0xFF);
    return bytes;
}

QString Write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

QByteArray Read(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Runs `answer` on the next modal dialog, once it is up.
void WhenModal(std::function<void(QWidget *)> answer)
{
    QTimer::singleShot(0, [answer] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        answer(QApplication::activeModalWidget());
    });
}

QString Caption(const QWidget &w)
{
    return QString(w.windowTitle())
        .replace(QLatin1String("[*]"), w.isWindowModified() ? QStringLiteral("*") : QString());
}

} // namespace

class BankWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void paintsOneSpriteAndSavesEveryOtherByteAsItWas();
    void undoGoesBackToTheSpriteItChanged();
    void exitAsksOnlyWithUnsavedChanges();
    void refusalsChangeNothing();
    void rawFileOfAnotherNameAsksItsLayout();
};

void BankWindowTest::paintsOneSpriteAndSavesEveryOtherByteAsItWas()
{
    QTemporaryDir dir;
    const QByteArray original = Bank8k();
    const QString path = Write(dir, QStringLiteral("bank.chr"), original);
    TSPRT8 w;
    w.show();
    QVERIFY(w.openBank(path));
    QCOMPARE(Caption(w), QStringLiteral("Tilvarn - bank.chr"));
    QCOMPARE(w.document().SpriteCount(), 512);
    auto *view = Named<QListView>(&w, QStringLiteral("BankView"));
    QVERIFY(view->isVisible());

    WhenModal([](QWidget *dialog) {
        auto *ask = qobject_cast<QInputDialog *>(dialog);
        QVERIFY(ask);
        ask->setIntValue(37);
        ask->accept();
    });
    Named<QAction>(&w, QStringLiteral("GoToSprite1"))->trigger();
    QTRY_COMPARE(w.document().CurrentSprite(), 37);
    QCOMPARE(view->currentIndex().row(), 37);
    const QModelIndex item = view->model()->index(37, 0);
    QCOMPARE(item.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Sprite 37 of 512"));
    QVERIFY(
        item.data(Qt::AccessibleDescriptionRole).toString().startsWith(QStringLiteral("Row 1: ")));

    QTest::mouseClick(Named(&w, QStringLiteral("Select_Black")), Qt::LeftButton);
    QTest::mouseClick(Named(&w, QStringLiteral("Panel1")), Qt::LeftButton);
    QCOMPARE(Caption(w), QStringLiteral("Tilvarn - bank.chr*"));

    Named<QAction>(&w, QStringLiteral("SaveBank1"))->trigger();
    QCOMPARE(Caption(w), QStringLiteral("Tilvarn - bank.chr"));
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Saved bank.chr"));
    // Planes in turn: the top-left pixel Black is bit 7 of the tile's first
    // light byte and of its first dark byte, eight bytes on.
    QByteArray expected = original;
    expected[37 * 16] = static_cast<char>(expected[37 * 16] | 0x80);
    expected[37 * 16 + 8] = static_cast<char>(expected[37 * 16 + 8] | 0x80);
    QCOMPARE(Read(path), expected);

    // In the bank, the arrows make the next sprite current, and the grid shows it.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Right);
    QCOMPARE(w.document().CurrentSprite(), 38);
    QCOMPARE(w.document().Sprite().Tiles[0].Light[0], static_cast<std::uint8_t>(original[38 * 16]));
}

void BankWindowTest::undoGoesBackToTheSpriteItChanged()
{
    QTemporaryDir dir;
    const QString path = Write(dir, QStringLiteral("tiles.2bpp"), QByteArray(16 * 10, '\0'));
    TSPRT8 w;
    w.show();
    QVERIFY(w.openBank(path));
    w.document().SelectColor(GreyBlack);
    auto *next = Named<QAction>(&w, QStringLiteral("NextSprite1"));
    next->trigger();
    next->trigger();
    QTest::mouseClick(Named(&w, QStringLiteral("Panel10")), Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        next->trigger();
    QCOMPARE(w.document().CurrentSprite(), 5);

    Named<QAction>(&w, QStringLiteral("Undo1"))->trigger();
    QCOMPARE(w.document().CurrentSprite(), 2);
    QCOMPARE(Named<QListView>(&w, QStringLiteral("BankView"))->currentIndex().row(), 2);
    QCOMPARE(Named<ColorBox>(&w, QStringLiteral("Panel10"))->color(), Palette[GreyWhite].Color);
    QVERIFY(!w.isWindowModified());
    Named<QAction>(&w, QStringLiteral("PreviousSprite1"))->trigger();
    Named<QAction>(&w, QStringLiteral("Redo1"))->trigger();
    QCOMPARE(w.document().CurrentSprite(), 2);
    QCOMPARE(Named<ColorBox>(&w, QStringLiteral("Panel10"))->color(), Palette[GreyBlack].Color);
    QVERIFY(w.isWindowModified());
}

void BankWindowTest::exitAsksOnlyWithUnsavedChanges()
{
    QTemporaryDir dir;
    const QString path = Write(dir, QStringLiteral("font.1bpp"), QByteArray(8 * 4, '\0'));
    {
        TSPRT8 w;
        w.show();
        QVERIFY(w.openBank(path));
        auto *exit = Named<QAction>(&w, QStringLiteral("Exit1"));
        w.document().SelectColor(GreyBlack);
        w.document().PaintPixel(0);
        // Escape is Cancel: the window stays, the change with it.
        WhenModal([](QWidget *box) {
            QCOMPARE(box->objectName(), QStringLiteral("UnsavedBank"));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        exit->trigger();
        QVERIFY(w.isVisible());
        QVERIFY(w.isWindowModified());
        // Discard closes without writing.
        WhenModal([](QWidget *box) {
            qobject_cast<QMessageBox *>(box)->button(QMessageBox::Discard)->click();
        });
        exit->trigger();
        QVERIFY(!w.isVisible());
        QCOMPARE(Read(path), QByteArray(8 * 4, '\0'));
    }
    TSPRT8 w;
    w.show();
    QVERIFY(w.openBank(path));
    bool asked = false;
    QTimer::singleShot(0, [&asked] { asked = QApplication::activeModalWidget() != nullptr; });
    Named<QAction>(&w, QStringLiteral("Exit1"))->trigger();
    QVERIFY(!w.isVisible());
    QCoreApplication::processEvents();
    QVERIFY(!asked);
}

void BankWindowTest::refusalsChangeNothing()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.chr"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    TSPRT8 w;
    w.show();
    const QSize plain = w.size();
    for (const QString &path : {dir.path(), fifo, dir.filePath(QStringLiteral("gone.chr"))}) {
        QVERIFY(!w.openBank(path));
        QVERIFY(w.statusBar()->currentMessage().startsWith(QStringLiteral("Cannot open ")));
        QCOMPARE(w.document().OpenedBank(), nullptr);
        QCOMPARE(w.windowTitle(), QStringLiteral("Tilvarn"));
        QCOMPARE(w.size(), plain);
    }

    const QString path = Write(dir, QStringLiteral("bank.chr"), Bank8k());
    QVERIFY(w.openBank(path));
    QVERIFY(w.size() != plain);
    w.document().SelectColor(GreyBlack);
    w.document().PaintPixel(0);
    // Saved over a FIFO, nothing is written and the FIFO stays one.
    WhenModal([&fifo](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        files->selectFile(fifo);
        // The dialog's own question whether to replace the file, if it asks.
        QTimer::singleShot(0, [] {
            if (auto *replace = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                replace->button(QMessageBox::Yes)->click();
        });
        static_cast<QDialog *>(files)->accept();
    });
    Named<QAction>(&w, QStringLiteral("SaveBankAs1"))->trigger();
    QTRY_VERIFY(w.statusBar()->currentMessage().startsWith(QStringLiteral("Cannot save pipe.chr")));
    struct stat st {
    };
    QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    QVERIFY(w.isWindowModified());
    // A refused open leaves the bank that is open.
    QVERIFY(!w.openBank(dir.path()));
    QCOMPARE(Caption(w), QStringLiteral("Tilvarn - bank.chr*"));

    WhenModal([](QWidget *box) {
        qobject_cast<QMessageBox *>(box)->button(QMessageBox::Discard)->click();
    });
    Named<QAction>(&w, QStringLiteral("CloseBank1"))->trigger();
    QCOMPARE(w.document().OpenedBank(), nullptr);
    QCOMPARE(w.windowTitle(), QStringLiteral("Tilvarn"));
    QTRY_COMPARE(w.size(), plain);
    QCOMPARE(Read(path), Bank8k());
}

// A ROM dump: its name says no layout, so the dialog asks for the layout and
// the byte the tiles start at.
void BankWindowTest::rawFileOfAnotherNameAsksItsLayout()
{
    QTemporaryDir dir;
    // 5 bytes of header, then 3 planar tiles: tile 1's light plane all 0x0F,
    // its dark plane all 0xF0.
    QByteArray bytes("HEAD!");
    for (int t = 0; t < 3; ++t)
        bytes += QByteArray(8, t == 1 ? '\x0F' : '\0') + QByteArray(8, t == 1 ? '\xF0' : '\0');
    const QString path = Write(dir, QStringLiteral("game.rom"), bytes);
    TSPRT8 w;
    w.show();
    WhenModal([](QWidget *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("RawLayoutDialog"));
        auto *layout = Named<QComboBox>(dialog, QStringLiteral("Layout"));
        layout->setCurrentIndex(layout->findText(QStringLiteral("Planes in Turn (NES)")));
        QVERIFY(layout->currentIndex() >= 0);
        Named<QSpinBox>(dialog, QStringLiteral("Offset"))->setValue(5);
        static_cast<QDialog *>(dialog)->accept();
    });
    QVERIFY(w.openBank(path));
    QCOMPARE(w.document().SpriteCount(), 3);
    QVERIFY(w.document().GoToSprite(1));
    // Light 0x0F, dark 0xF0: the left half of each row Dark Gray, the right Light Gray.
    QCOMPARE(w.document().GreyAt(0), GreyDarkGray);
    QCOMPARE(w.document().GreyAt(7), GreyLightGray);
    const QModelIndex item = Named<QListView>(&w, QStringLiteral("BankView"))->model()->index(1, 0);
    QCOMPARE(item.data(BankModel::OffsetRole).toString(), QStringLiteral("0x15"));
}

QTEST_MAIN(BankWindowTest)
#include "bank_window_tests.moc"
