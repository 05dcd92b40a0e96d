// Access letters of every menu, read from the running window: no two items
// of one menu share a letter, and typing a letter chooses its own item.
#include "Named.h"
#include "Sprite8unit.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

namespace
{

QList<QAction *> VisibleItems(const QWidget *menu)
{
    QList<QAction *> items;
    for (QAction *a : menu->actions())
        if (a->isVisible() && !a->isSeparator())
            items << a;
    return items;
}

// The key that types the marked letter of `caption`, or 0 without one.
int LetterKey(const QString &caption)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    return mnemonic.isEmpty() ? 0 : int(mnemonic[0].key());
}

// The menu bar first, then every menu and submenu reached from it.
std::vector<QWidget *> Menus(const TSPRT8 &window)
{
    std::vector<QWidget *> menus{window.menuBar()};
    for (std::size_t i = 0; i < menus.size(); ++i)
        for (const QAction *a : VisibleItems(menus[i]))
            if (a->menu())
                menus.push_back(a->menu());
    return menus;
}

} // namespace

class MenuTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TSPRT8> window;

    // Opens `menu` from the keyboard alone: Alt and the letter of a menu of
    // the bar, then the letter of each submenu on the way.
    void open(QMenu *menu)
    {
        QAction *opener = menu->menuAction();
        if (window->menuBar()->actions().contains(opener)) {
            QTest::keyClick(window.get(), Qt::Key(LetterKey(opener->text())), Qt::AltModifier);
        } else {
            QMenu *outer = nullptr;
            for (QWidget *m : Menus(*window))
                if (m != window->menuBar() && m->actions().contains(opener))
                    outer = static_cast<QMenu *>(m);
            QVERIFY2(outer, qPrintable(menu->objectName()));
            open(outer);
            QTest::keyClick(outer, Qt::Key(LetterKey(opener->text())));
        }
        QTRY_COMPARE(QApplication::activePopupWidget(), menu);
    }

private slots:
    void init()
    {
        window = std::make_unique<TSPRT8>();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }
    void cleanup() { window.reset(); }

    void everyItemHasALetterOfItsOwn()
    {
        for (const QWidget *menu : Menus(*window)) {
            std::map<int, QString> taken;
            for (const QAction *item : VisibleItems(menu)) {
                const int key = LetterKey(item->text());
                QVERIFY2(key, qPrintable(item->text() + " has no access letter"));
                const auto [at, added] = taken.emplace(key, item->text());
                QVERIFY2(added, qPrintable(QStringLiteral("%1 and %2 share a letter in %3")
                                               .arg(at->second, item->text(), menu->objectName())));
            }
            QVERIFY2(!taken.empty(), qPrintable(menu->objectName()));
        }
    }

    void letterChoosesItsItem_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("item");
        const TSPRT8 reference;
        for (const QWidget *menu : Menus(reference))
            for (const QAction *item : VisibleItems(menu))
                QTest::addRow(
                    "%s %s", qPrintable(menu->objectName()),
                    qPrintable(item->objectName().isEmpty() ? item->text() : item->objectName()))
                    << menu->objectName() << item->text();
    }

    // Undo and Redo are made available first, so that every item can be chosen.
    void letterChoosesItsItem()
    {
        QFETCH(QString, menu);
        QFETCH(QString, item);
        window->document().SelectColor(GreyBlack);
        window->document().PaintPixel(0);
        window->document().PaintPixel(1);
        window->document().Undo();

        if (menu == window->menuBar()->objectName()) {
            // A letter of the bar opens its menu.
            QMenu *opened = nullptr;
            for (QAction *a : window->menuBar()->actions())
                if (a->text() == item)
                    opened = a->menu();
            QVERIFY(opened);
            open(opened);
            QTest::keyClick(opened, Qt::Key_Escape);
            return;
        }
        auto *m = Named<QMenu>(window.get(), menu);
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        QAction *chosen = nullptr;
        for (QAction *a : VisibleItems(m)) {
            spies.push_back(std::make_unique<QSignalSpy>(a, &QAction::triggered));
            if (a->text() == item)
                chosen = a;
        }
        QVERIFY(chosen);
        QVERIFY(chosen->isEnabled());
        open(m);
        QTest::keyClick(m, Qt::Key(LetterKey(item)));
        // A submenu's letter opens it and chooses nothing yet.
        if (chosen->menu()) {
            QTRY_COMPARE(QApplication::activePopupWidget(), chosen->menu());
            for (const auto &spy : spies)
                QCOMPARE(spy->count(), 0);
            return;
        }
        const QList<QAction *> items = VisibleItems(m);
        for (qsizetype i = 0; i < items.size(); ++i)
            QVERIFY2(spies[std::size_t(i)]->count() == (items[i] == chosen ? 1 : 0),
                     qPrintable(items[i]->text()));
        QVERIFY(!m->isVisible());
    }
};

QTEST_MAIN(MenuTest)
#include "menu_tests.moc"
