// What assistive technology sees of both windows, asked through Qt's
// accessibility interfaces, and copying a data line from the keyboard.
#define QTEST_QPA_MOUSE_HANDLING

#include "ColorBox.h"
#include "Named.h"
#include "PlaneField.h"
#include "Sp8About.h"
#include "Spoken.h"
#include "Sprite8unit.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace
{

const QString Sentinel = QStringLiteral("clipboard before");

struct Heard {
    QAccessible::Event type;
    QObject *object;
    QString name; // the object's accessible name when the event came
    QString description;
    int role;
};
std::vector<Heard> heard;

void Record(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    heard.push_back({event->type(), event->object(),
                     iface ? iface->text(QAccessible::Name) : QString(),
                     iface ? iface->text(QAccessible::Description) : QString(),
                     iface ? int(iface->role()) : -1});
}

QAccessibleInterface *Interface(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

QStringList Actions(QObject *object)
{
    QAccessibleActionInterface *actions = Interface(object)->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}

void Press(QObject *object)
{
    QAccessibleActionInterface *actions = Interface(object)->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::pressAction());
}

QString RoleName(QAccessible::Role role)
{
    const QMetaEnum roles = QAccessible::staticMetaObject.enumerator(
        QAccessible::staticMetaObject.indexOfEnumerator("Role"));
    return QString::fromLatin1(roles.valueToKey(role));
}

// One line per node: role, name, object name, value, state and actions.
// A control (a node without children, the bevel's frame and menu separators
// aside) that has no name or reads as a bare client area goes to `faults`.
void Walk(QAccessibleInterface *iface, int depth, QStringList &out, QStringList &faults)
{
    const QString name = iface->text(QAccessible::Name);
    QString line = QString(depth * 2, QLatin1Char(' ')) + RoleName(iface->role()) +
                   QStringLiteral(" \"") + name + QLatin1Char('"');
    if (QObject *o = iface->object(); o && !o->objectName().isEmpty())
        line += QStringLiteral(" [") + o->objectName() + QLatin1Char(']');
    if (const QString value = iface->text(QAccessible::Value); !value.isEmpty())
        line += QStringLiteral(" value=\"") + value + QLatin1Char('"');
    if (iface->state().readOnly)
        line += QStringLiteral(" read-only");
    if (QAccessibleActionInterface *a = iface->actionInterface(); a && !a->actionNames().isEmpty())
        line += QStringLiteral(" actions=") + a->actionNames().join(QLatin1Char(','));
    out << line;
    const bool decoration =
        iface->role() == QAccessible::Border || iface->role() == QAccessible::Separator;
    if (iface->childCount() == 0 && !decoration &&
        (name.isEmpty() || iface->role() == QAccessible::Client))
        faults << line;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface *child = iface->child(i))
            Walk(child, depth + 1, out, faults);
}

// Each word a key as QKeySequence writes it, typed where the focus is.
void Type(const QString &keys)
{
    for (const QString &word : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QKeySequence k(word);
        QTest::keyClick(QApplication::focusWidget(), k[0].key(), k[0].keyboardModifiers());
    }
}

// The names of the events of one type, in order; notifications spoken are
// those that show.
QStringList Names(QAccessible::Event type, int role = -1)
{
    QStringList names;
    for (const Heard &h : heard)
        if (h.type == type && (role < 0 || h.role == role))
            names << h.name;
    return names;
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

    const SpriteState &state() const { return window->document().State(); }
    std::unique_ptr<TSPRT8> window;
    TAboutForm *about() const { return &window->aboutForm(); }

    template <typename T = QWidget> T *find(const QString &name) const
    {
        if (T *w = about()->findChild<T *>(name))
            return w;
        return Named<T>(window.get(), name);
    }
    QObject *object(const QString &name) const
    {
        return name == QLatin1String("AboutForm") ? static_cast<QObject *>(about())
                                                  : find<QObject>(name);
    }
    PlaneField *field(const char *name) const
    {
        return find<PlaneField>(QString::fromLatin1(name));
    }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }

private slots:
    void initTestCase()
    {
        // Qt passes changes on only while assistive technology listens;
        // stand in for it.
        QAccessible::installUpdateHandler(Record);
        QPlatformAccessibility *platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
    }

    void init()
    {
        QGuiApplication::clipboard()->setText(Sentinel);
        window = std::make_unique<TSPRT8>();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        heard.clear();
    }

    void cleanup() { window.reset(); }

    // The press actions listed in `presses` run first, so painting and
    // choosing greys through actions alone is part of every row.
    void namesRolesActions_data()
    {
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pressable");
        const QStringList none;
        const int button = QAccessible::Button, cell = QAccessible::Cell;
        QTest::newRow("first cell") << none << "Panel1" << cell << "Row 1, column 1: White" << true;
        QTest::newRow("row before column") << QStringList{"Select_Lightgray", "Panel9"} << "Panel9"
                                           << cell << "Row 2, column 1: Light Gray" << true;
        QTest::newRow("painted cell") << QStringList{"Select_Darkgray", "Panel12"} << "Panel12"
                                      << cell << "Row 2, column 4: Dark Gray" << true;
        QTest::newRow("last cell") << QStringList{"Select_Black", "Panel64"} << "Panel64" << cell
                                   << "Row 8, column 8: Black" << true;
        QTest::newRow("white swatch") << none << "Select_White" << button << "White" << true;
        QTest::newRow("light swatch")
            << none << "Select_Lightgray" << button << "Light Gray" << true;
        QTest::newRow("dark swatch") << none << "Select_Darkgray" << button << "Dark Gray" << true;
        QTest::newRow("black swatch") << none << "Select_Black" << button << "Black" << true;
        QTest::newRow("preview at start")
            << none << "CView" << int(QAccessible::StaticText) << "Current Color: White" << false;
        QTest::newRow("preview follows the grey")
            << QStringList{"Select_Black"} << "CView" << int(QAccessible::StaticText)
            << "Current Color: Black" << false;
        QTest::newRow("light field") << none << "data_light" << int(QAccessible::EditableText)
                                     << "Data for the Light Plane" << false;
        QTest::newRow("dark field") << none << "data_dark" << int(QAccessible::EditableText)
                                    << "Data for the Dark Plane" << false;
        QTest::newRow("About window")
            << none << "AboutForm" << int(QAccessible::Dialog) << "Tilvarn - About" << false;
        QTest::newRow("Back button") << none << "BitBtn1" << button << "Back" << true;
    }

    void namesRolesActions()
    {
        QFETCH(QStringList, presses);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(bool, pressable);
        for (const QString &p : presses)
            Press(object(p));
        QAccessibleInterface *iface = Interface(object(control));
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(Actions(object(control)).contains(QAccessibleActionInterface::pressAction()),
                 pressable);
    }

    void fieldsAreReadOnlyAndReadTheirLine()
    {
        Press(object("Select_Black"));
        Press(object("Panel3"));
        for (const char *name : {"data_light", "data_dark"}) {
            QAccessibleInterface *iface = Interface(field(name));
            QVERIFY(iface->state().readOnly);
            QVERIFY(iface->state().editable);
            QCOMPARE(iface->text(QAccessible::Value), field(name)->text());
            QAccessibleTextInterface *text = iface->textInterface();
            QVERIFY(text);
            QCOMPARE(text->text(0, text->characterCount()), field(name)->text());
            QVERIFY(field(name)->text().contains(QLatin1String("0x20")));
        }
    }

    void labelsAndStatusBarReadWhatTheyShow()
    {
        // About's title and address read in three words or more, as screen
        // readers want a window's lines to be read with it.
        const std::map<QString, QString> worded = {
            {QStringLiteral("Label1"), QStringLiteral("Tilvarn version " TILVARN_VERSION)},
            {QStringLiteral("Label3"), QStringLiteral("Web address: kervast.net/tilvarn")}};
        for (QWidget *root :
             {static_cast<QWidget *>(window.get()), static_cast<QWidget *>(about())})
            for (QLabel *label : root->findChildren<QLabel *>()) {
                const auto w = root == about() ? worded.find(label->objectName()) : worded.end();
                QCOMPARE(Interface(label)->text(QAccessible::Name),
                         w == worded.end() ? label->text() : w->second);
            }
        QStatusBar *bar = window->statusBar();
        bar->showMessage(QStringLiteral("some guidance"));
        QCOMPARE(Interface(bar)->text(QAccessible::Name), QStringLiteral("some guidance"));
    }

    // The same strokes, once through actions and once with the mouse, leave
    // both windows in the same state.
    void pressActionsDoWhatClicksDo()
    {
        TSPRT8 clicked;
        clicked.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clicked));
        const QStringList strokes{"Select_Darkgray", "Panel1",       "Panel1",  "Select_Lightgray",
                                  "Panel2",          "Select_Black", "Panel64", "Select_White",
                                  "Panel2",          "Select_Black"};
        for (const QString &s : strokes) {
            Press(object(s));
            QTest::mouseClick(Named(&clicked, s), Qt::LeftButton);
        }
        for (const QString &s : QStringList{"data_light", "data_dark"})
            QCOMPARE(find<QLineEdit>(s)->text(), Named<QLineEdit>(&clicked, s)->text());
        for (int n = 1; n <= 64; ++n) {
            const QString cell = QStringLiteral("Panel%1").arg(n);
            QCOMPARE(find<ColorBox>(cell)->color(), Named<ColorBox>(&clicked, cell)->color());
        }
        QCOMPARE(find<ColorBox>("CView")->color(), Named<ColorBox>(&clicked, "CView")->color());
        QCOMPARE(find<ColorBox>("Panel1")->color(), find<ColorBox>("Select_Darkgray")->color());
        QCOMPARE(state().ColorIndex, clicked.document().State().ColorIndex);
        QVERIFY(find<QLineEdit>("data_light")->text() != find<QLineEdit>("data_dark")->text());
    }

    void backActionClosesAbout()
    {
        about()->ShowInFront();
        QVERIFY(QTest::qWaitForWindowExposed(about()));
        Press(about()->findChild<QPushButton *>("BitBtn1"));
        QTRY_VERIFY(!about()->isVisible());
    }

    void changesAreAnnounced()
    {
        Press(object("Select_Black"));
        Press(object("Panel10"));
        const auto saw = [](QAccessible::Event type, QObject *o) {
            return std::find_if(heard.begin(), heard.end(), [&](const Heard &h) {
                       return h.type == type && h.object == o;
                   }) != heard.end();
        };
        QVERIFY(saw(QAccessible::NameChanged, object("CView")));
        QVERIFY(saw(QAccessible::NameChanged, object("Panel10")));
        // The event comes after the change: a listener reads the new name.
        const auto cellEvent = std::find_if(heard.begin(), heard.end(), [&](const Heard &h) {
            return h.object == object("Panel10");
        });
        QCOMPARE(cellEvent->name, QStringLiteral("Row 2, column 2: Black"));
        // Both lines changed; each field tells its text changed.
        for (const char *name : {"data_light", "data_dark"}) {
            const bool textEvent = saw(QAccessible::TextUpdated, field(name)) ||
                                   saw(QAccessible::TextInserted, field(name)) ||
                                   saw(QAccessible::TextRemoved, field(name));
            QVERIFY2(textEvent, name);
        }
        QVERIFY(!saw(QAccessible::NameChanged, object("Panel11")));

        // Painting a cell in the grey it already has is no change.
        heard.clear();
        Press(object("Panel10"));
        QVERIFY(!saw(QAccessible::NameChanged, object("Panel10")));
    }

    // Every node of both windows is a known kind of control and every
    // control is named; the tree goes to $TILVARN_A11Y_TREE when that is set.
    void bothTreesAreNamed()
    {
        about()->ShowInFront();
        QVERIFY(QTest::qWaitForWindowExposed(about()));
        window->statusBar()->showMessage(QStringLiteral("Click to draw in Black"));
        QStringList dump, faults;
        for (QWidget *root :
             {static_cast<QWidget *>(window.get()), static_cast<QWidget *>(about())}) {
            Walk(Interface(root), 0, dump, faults);
            dump << QString();
        }
        if (const QString path = qEnvironmentVariable("TILVARN_A11Y_TREE"); !path.isEmpty()) {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Text));
            out.write(dump.join(QLatin1Char('\n')).toUtf8());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The walk reaches every control: all cells, the swatches, both fields.
        for (const char *name : {"Panel1", "Panel64", "Select_Black", "CView", "data_dark"})
            QVERIFY2(dump.filter(QStringLiteral("[%1]").arg(QLatin1String(name))).size() == 1,
                     name);
    }

    // --- Painting with the keyboard, and results heard ------------------

    // The cell under the cursor is the focused object; a move is a focus
    // change, painting changes its name, and its description follows the
    // grey. The notifications carry the same to readers that take no name
    // changes from the focused object.
    void keyboardPaintingIsHeard()
    {
        Type(QStringLiteral("F9 Right"));
        QCOMPARE(Names(QAccessible::Focus),
                 QStringList({"Row 1, column 1: White", "Row 1, column 2: White"}));
        QAccessibleInterface *cell = Interface(object("Panel2"));
        QVERIFY(cell->state().focused);
        QVERIFY(cell->state().focusable);
        QVERIFY(!Interface(object("Panel1"))->state().focusable);
        // The grey is told with the first cell only, not at every move.
        QCOMPARE(heard.front().description, QStringLiteral("Painting with White"));
        QCOMPARE(heard.front().object, object("Panel1"));
        QVERIFY(cell->text(QAccessible::Description).isEmpty());
        QVERIFY(Interface(object("Panel1"))->text(QAccessible::Description).isEmpty());

        heard.clear();
        Type(QStringLiteral("4 Space"));
        const auto on = [](QObject *o) {
            QStringList seen;
            for (const Heard &h : heard)
                if (h.object == o)
                    seen
                        << QStringLiteral("%1 %2 / %3").arg(int(h.type)).arg(h.name, h.description);
            return seen;
        };
        QCOMPARE(on(object("Panel2")), QStringList({QStringLiteral("%1 Row 1, column 2: Black / ")
                                                        .arg(int(QAccessible::NameChanged))}));
        QCOMPARE(Names(QAccessible::ObjectShow, QAccessible::Notification),
                 QStringList({"Painting with Black", "Row 1, column 2: Black"}));
        // A cell that is painted again with its own grey is still told.
        heard.clear();
        Type(QStringLiteral("Return"));
        QCOMPARE(Names(QAccessible::ObjectShow, QAccessible::Notification),
                 QStringList({"Row 1, column 2: Black"}));
        QVERIFY(Names(QAccessible::NameChanged).isEmpty());

        heard.clear();
        Type(QStringLiteral("Escape"));
        QCOMPARE(Names(QAccessible::Focus), QStringList({"Data for the Light Plane"}));
        QVERIFY(Interface(object("Panel2"))->text(QAccessible::Description).isEmpty());
        QVERIFY(!Interface(object("Panel2"))->state().focusable);
        // Off, the grey is not told: the preview's name says it.
        heard.clear();
        Press(object("Select_Darkgray"));
        QVERIFY(Names(QAccessible::ObjectShow).isEmpty());
    }

    // What each command tells a screen reader, and that only a refused
    // paste shows its text: the rest is for speech alone.
    void resultsAreAnnounced_data()
    {
        QTest::addColumn<QString>("field"); // that has the focus first
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("keys"); // or an item to trigger, or a field to click
        QTest::addColumn<QString>("said");
        const QString light = QStringLiteral("data_light"), dark = QStringLiteral("data_dark");
        const QString line = QStringLiteral("$FF, 0, 0, 0, 0, 0, 0, 0");
        // A format change is heard with the focused line in its new form, a
        // change of the sprite while painting with the cell under the cursor.
        QTest::newRow("undo") << light << ""
                              << "Ctrl+Z"
                              << "Undone";
        QTest::newRow("redo") << light << ""
                              << "Ctrl+Z Ctrl+Y"
                              << "Redone";
        QTest::newRow("flip") << light << ""
                              << "Shift+H"
                              << "Flipped horizontally";
        QTest::newRow("flip vertically") << light << ""
                                         << "Shift+V"
                                         << "Flipped vertically";
        QTest::newRow("rotate") << light << ""
                                << "Shift+R"
                                << "Rotated clockwise";
        QTest::newRow("shift up") << light << ""
                                  << "Alt+Up"
                                  << "Shifted up";
        QTest::newRow("shift down") << light << ""
                                    << "Alt+Down"
                                    << "Shifted down";
        QTest::newRow("shift left") << light << ""
                                    << "Alt+Left"
                                    << "Shifted left";
        QTest::newRow("shift right") << light << ""
                                     << "Alt+Right"
                                     << "Shifted right";
        QTest::newRow("F6") << light << ""
                            << "F6"
                            << "Format z80 + line";
        QTest::newRow("F7") << dark << ""
                            << "F7"
                            << "Format 68k (dc.b) + line";
        QTest::newRow("F8") << light << ""
                            << "F7 F8"
                            << "Format 68k (%Array) + line";
        QTest::newRow("new") << light << ""
                             << "Ctrl+N"
                             << "New sprite";
        // A paste says in the status bar how it read the text, or why not;
        // the same is heard.
        const QString status = QStringLiteral("(the status text)");
        QTest::newRow("paste a line") << light << line << "Ctrl+V" << status;
        QTest::newRow("paste into the dark plane") << dark << line << "Shift+Ins" << status;
        QTest::newRow("paste a tile") << light << "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"
                                      << "Ctrl+V" << status;
        QTest::newRow("refused paste") << light << "1, 2, 3"
                                       << "Ctrl+V" << status;
        QTest::newRow("Ctrl+C") << dark << ""
                                << "Ctrl+C"
                                << "Copied the Dark Plane line";
        QTest::newRow("Ctrl+Insert") << light << ""
                                     << "Ctrl+Ins"
                                     << "Copied the Light Plane line";
        QTest::newRow("Ctrl+C of a part") << light << ""
                                          << "Home Shift+Right Ctrl+C"
                                          << "Copied part of the Light Plane line";
        QTest::newRow("click on a line") << light << ""
                                         << "click data_dark"
                                         << "Copied the Dark Plane line";
        QTest::newRow("copy both") << light << ""
                                   << "Ctrl+Shift+C"
                                   << "Copied both lines";
        QTest::newRow("copy tile") << light << ""
                                   << "item CopyInterleavedTile1"
                                   << "Copied the interleaved tile";
        QTest::newRow("copy planar tile") << light << ""
                                          << "item CopyPlanarTile1"
                                          << "Copied the planar tile";
        QTest::newRow("copy graphics rows") << light << ""
                                            << "item CopyGraphicsRows1"
                                            << "Copied the graphics rows";
        QTest::newRow("copy binary rows") << dark << ""
                                          << "item CopyBinaryRows1"
                                          << "Copied the binary rows of the Dark Plane";
        QTest::newRow("copy as image") << light << ""
                                       << "item CopyasImage1"
                                       << "Copied as an image, with both lines";
        QTest::newRow("from the grid") << light << ""
                                       << "F9 Ctrl+Z"
                                       << "Undone + cell";
        QTest::newRow("flip from the grid") << light << ""
                                            << "F9 Shift+H"
                                            << "Flipped horizontally + cell";
        QTest::newRow("paste from the grid") << dark << line << "F9 Ctrl+V"
                                             << "(the status text) + cell";
        QTest::newRow("format from the grid") << light << ""
                                              << "F9 F6"
                                              << "Format z80";
        QTest::newRow("nothing to undo") << light << ""
                                         << "Ctrl+Z Ctrl+Z Ctrl+Z"
                                         << "Nothing to undo";
        QTest::newRow("nothing to redo") << light << ""
                                         << "Ctrl+Y"
                                         << "Nothing to redo";
        QTest::newRow("nothing to undo from the grid") << light << ""
                                                       << "F9 Ctrl+Z Ctrl+Z Ctrl+Z"
                                                       << "Nothing to undo";
    }

    void resultsAreAnnounced()
    {
        QFETCH(QString, field);
        QFETCH(QString, clipboard);
        QFETCH(QString, keys);
        QFETCH(QString, said);
        Press(object("Select_Black"));
        Press(object("Panel1"));
        Press(object("Panel10"));
        find(field)->setFocus();
        QGuiApplication::clipboard()->setText(clipboard);
        heard.clear();
        if (keys.startsWith(QLatin1String("click ")))
            QTest::mouseClick(find(keys.section(QLatin1Char(' '), 1)), Qt::LeftButton);
        else if (keys.startsWith(QLatin1String("item ")))
            find<QAction>(keys.section(QLatin1Char(' '), 1))->trigger();
        else
            Type(keys);
        const QStringList told = Names(QAccessible::ObjectShow, QAccessible::Notification);
        QVERIFY(!told.isEmpty());
        for (const Heard &h : heard)
            if (h.role == QAccessible::Notification)
                QVERIFY(!h.object->isWidgetType());
        const QString shown = window->statusBar()->currentMessage();
        const QString result = said.section(QLatin1String(" + "), 0, 0);
        const QString reread = said.section(QLatin1String(" + "), 1);
        const auto heardAs = [&](const QString &text) {
            if (reread == QLatin1String("line"))
                return Spoken::thenRead(text, find<QLineEdit>(field)->text());
            if (reread == QLatin1String("cell"))
                return Spoken::thenRead(
                    text, Interface(QApplication::focusWidget())->text(QAccessible::Name));
            return text;
        };
        if (result == QLatin1String("(the status text)")) {
            QVERIFY(shown.startsWith(QLatin1String("Pasted")) ||
                    shown.startsWith(QLatin1String("Cannot paste: ")));
            QCOMPARE(told.last(), heardAs(shown));
        } else {
            QCOMPARE(told.last(), heardAs(result));
            QVERIFY(shown != result); // for speech alone
        }
        // Each result is heard once.
        QCOMPARE(told.count(told.last()), 1);
    }

    // The grid is a table: a reader finds each cell by row and column, and
    // the cells are the table's alone, not also the form's.
    void gridIsATable()
    {
        QAccessibleInterface *table = Interface(object("Bevel1"));
        QCOMPARE(table->role(), QAccessible::Table);
        QVERIFY(!table->text(QAccessible::Name).isEmpty());
        QAccessibleTableInterface *cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->rowCount(), CellCount / SpriteSide);
        QCOMPARE(cells->columnCount(), SpriteSide);
        QCOMPARE(table->childCount(), CellCount);
        for (int n = 0; n < CellCount; ++n) {
            QObject *panel = object(QStringLiteral("Panel%1").arg(n + 1));
            QAccessibleInterface *cell = cells->cellAt(n / SpriteSide, n % SpriteSide);
            QVERIFY(cell);
            QCOMPARE(cell->object(), panel);
            QCOMPARE(cell->parent(), table);
            QCOMPARE(table->indexOfChild(cell), n);
            QAccessibleTableCellInterface *place = cell->tableCellInterface();
            QVERIFY(place);
            QCOMPARE(place->rowIndex(), n / SpriteSide);
            QCOMPARE(place->columnIndex(), n % SpriteSide);
            QCOMPARE(place->table(), table);
            // Found at its place on the screen too.
            const QPoint centre = cell->rect().center();
            QCOMPARE(table->childAt(centre.x(), centre.y()), cell);
        }
        QVERIFY(!cells->cellAt(CellCount / SpriteSide, 0));
        QVERIFY(!cells->cellAt(0, SpriteSide));
        QAccessibleInterface *form = Interface(object("Form"));
        for (int i = 0; i < form->childCount(); ++i)
            QVERIFY(form->child(i)->role() != QAccessible::Cell);
        QCOMPARE(form->child(form->indexOfChild(table)), table);
    }

    // Readers that split a line by its attribute runs join the runs; the
    // joined runs must reach the line's end, or its last digit is not heard.
    void lineIsOneAttributeRun()
    {
        Press(object("Select_Black"));
        Press(object("Panel64"));
        for (const char *name : {"data_light", "data_dark"}) {
            QAccessibleTextInterface *text = Interface(field(name))->textInterface();
            const int count = text->characterCount();
            int offset = 0, end = 0;
            while (offset < count) {
                int start = -1;
                text->attributes(offset, &start, &end);
                QVERIFY(start <= offset);
                offset = std::max(end, offset + 1);
            }
            QCOMPARE(end, count);
            QCOMPARE(text->text(0, end), field(name)->text());
            QVERIFY(field(name)->text().endsWith(QLatin1String("0x01")));
            // The caret and the selection a reader is given on focus.
            field(name)->setFocus();
            field(name)->selectAll();
            int from = -1, to = -1;
            text->selection(0, &from, &to);
            QCOMPARE(text->text(from, to), field(name)->text());
            QCOMPARE(text->cursorPosition(), count);
            const QRect last = text->characterRect(count - 1);
            QVERIFY(Interface(field(name))->rect().contains(last));
            QCOMPARE(text->offsetAtPoint({last.left() + last.width() / 4, last.center().y()}),
                     count - 1);
        }
    }

    // Tab reads a line once: the selection that comes with the focus is told
    // by the focus alone, and the line left behind, or left for the grid,
    // says nothing of the selection it loses.
    void focusCarriesTheSelection_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Tab") << "Tab"
                             << "data_dark";
        QTest::newRow("Tab back") << "Tab Shift+Tab"
                                  << "data_light";
        QTest::newRow("F9") << "F9"
                            << "Panel1";
    }

    void focusCarriesTheSelection()
    {
        QFETCH(QString, keys);
        QFETCH(QString, focus);
        QCOMPARE(field("data_light")->selectedText(), field("data_light")->text());
        heard.clear();
        Type(keys);
        QCOMPARE(Names(QAccessible::Focus).size(), keys.count(QLatin1Char(' ')) + 1);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        for (const Heard &h : heard)
            QVERIFY2(h.type != QAccessible::TextSelectionChanged &&
                         h.type != QAccessible::TextCaretMoved,
                     qPrintable(h.object->objectName()));
        if (auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
            int from = -1, to = -1;
            Interface(line)->textInterface()->selection(0, &from, &to);
            QCOMPARE(to - from, int(line->text().size()));
        }
        for (const char *name : {"data_light", "data_dark"})
            QCOMPARE(field(name)->hasSelectedText(), field(name)->hasFocus());
    }

    // R, C and S read the picture in one utterance each, as runs of a grey.
    void readingThePicture_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("said");
        QTest::newRow("empty row") << "R"
                                   << "Row 1: 8 White";
        QTest::newRow("runs in a row")
            << "Down Down Right Right Right 4 Space Right Space Right Right Right 2 Space R"
            << "Row 3: 3 White, 2 Black, 2 White, 1 Light Gray";
        QTest::newRow("a column") << "End 3 Space Down Down Space Down Space Ctrl+End Space C"
                                  << "Column 8: 1 Dark Gray, 1 White, 2 Dark Gray, 3 White, "
                                     "1 Dark Gray";
        QTest::newRow("the cursor's own row and column") << "Ctrl+End 4 Space Up R"
                                                         << "Row 7: 8 White";
        QTest::newRow("the whole sprite")
            << "4 Space Ctrl+End Space S"
            << "Row 1: 1 Black, 7 White. Row 2: 8 White. Row 3: 8 White. Row 4: 8 White. "
               "Row 5: 8 White. Row 6: 8 White. Row 7: 8 White. Row 8: 7 White, 1 Black";
    }

    void readingThePicture()
    {
        QFETCH(QString, keys);
        QFETCH(QString, said);
        Type(QStringLiteral("F9"));
        Type(keys);
        QCOMPARE(Names(QAccessible::ObjectShow, QAccessible::Notification).last(), said);
        // Reading changes nothing: no undo step, the cursor stays.
        const int undoable = find<QAction>("Undo1")->isEnabled();
        const QWidget *focused = QApplication::focusWidget();
        heard.clear();
        Type(keys.right(1));
        QCOMPARE(Names(QAccessible::ObjectShow, QAccessible::Notification), QStringList{said});
        QCOMPARE(find<QAction>("Undo1")->isEnabled(), bool(undoable));
        QCOMPARE(QApplication::focusWidget(), focused);
    }

    // An arrow against an edge says which edge, for speech alone.
    void edgesAreHeard_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("edge");
        QTest::addColumn<QString>("focus");
        QTest::newRow("top") << "Up" << int(Spoken::Edge::Top) << "Panel1";
        QTest::newRow("left") << "Left" << int(Spoken::Edge::Left) << "Panel1";
        QTest::newRow("right") << "End Right" << int(Spoken::Edge::Right) << "Panel8";
        QTest::newRow("bottom") << "Ctrl+End Down" << int(Spoken::Edge::Bottom) << "Panel64";
        QTest::newRow("keypad") << "Num+Up" << int(Spoken::Edge::Top) << "Panel1";
        QTest::newRow("no edge") << "Down" << int(Spoken::Edge::None) << "Panel9";
        QTest::newRow("Home at the start is no edge")
            << "Home" << int(Spoken::Edge::None) << "Panel1";
    }

    void edgesAreHeard()
    {
        QFETCH(QString, keys);
        QFETCH(int, edge);
        QFETCH(QString, focus);
        Type(QStringLiteral("F9"));
        const QString status = window->statusBar()->currentMessage();
        heard.clear();
        Type(keys);
        const QStringList told = Names(QAccessible::ObjectShow, QAccessible::Notification);
        if (edge == int(Spoken::Edge::None))
            QVERIFY(told.isEmpty());
        else
            QCOMPARE(told, QStringList{Spoken::edge(Spoken::Edge(edge))});
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(window->statusBar()->currentMessage(), status);
    }

    // A reader takes its time: when it asks for the words of a notification
    // after many more results came, each still says its own.
    void everyResultKeepsItsWords()
    {
        Type(QStringLiteral("F9 4"));
        for (int i = 0; i < 7; ++i)
            Type(QStringLiteral("Space Right"));
        Type(QStringLiteral("Right Ctrl+Z R"));
        QStringList told;
        for (const Heard &h : heard)
            if (h.type == QAccessible::ObjectShow && h.role == QAccessible::Notification) {
                told << h.name;
                QCOMPARE(Interface(h.object)->text(QAccessible::Name), h.name);
                // Heard plainly, as the status bar's.
                QCOMPARE(Interface(h.object)->parent()->role(), QAccessible::StatusBar);
            }
        QCOMPARE(told.size(), 11); // the grey, seven cells, an edge, the undo, the row
        QCOMPARE(told.removeDuplicates(), 0);
    }

    // --- Copying from the keyboard ---------------------------------------

    void copyFromKeyboard_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("whole");
        QTest::newRow("Ctrl+C with nothing selected") << "ctrl-c" << true;
        QTest::newRow("Ctrl+Insert with nothing selected") << "ctrl-insert" << true;
        QTest::newRow("double-click after the copying click") << "double" << true;
        QTest::newRow("triple-click after the copying click") << "triple" << true;
        QTest::newRow("double-click on the field without the focus") << "double-other" << true;
        QTest::newRow("part selected with the keyboard") << "keys" << false;
        QTest::newRow("part selected by a drag off the field") << "drag" << false;
    }

    void copyFromKeyboard()
    {
        QFETCH(QString, gesture);
        QFETCH(bool, whole);
        PlaneField *f = field("data_dark");
        const QPoint inside(f->width() / 3, f->height() / 2);
        Press(object("Select_Black"));
        Press(object("Panel1"));
        QTest::mouseClick(f, Qt::LeftButton, {}, inside);
        QCOMPARE(clipboard(), f->text());
        QGuiApplication::clipboard()->setText(Sentinel);
        // F6 rewrites the line and leaves the focused field with no selection.
        QTest::keyClick(f, Qt::Key_F6);
        QVERIFY(!f->hasSelectedText());
        QVERIFY(f->text().startsWith(QLatin1String(".db")));

        Qt::Key key = Qt::Key_C;
        if (gesture == "ctrl-insert") {
            key = Qt::Key_Insert;
        } else if (gesture == "double" || gesture == "triple") {
            QTest::mouseClick(f, Qt::LeftButton, {}, inside);
            QGuiApplication::clipboard()->setText(Sentinel);
            QTest::mouseDClick(f, Qt::LeftButton, {}, inside);
            if (gesture == "triple")
                QTest::mouseClick(f, Qt::LeftButton, {}, inside);
            QCOMPARE(f->selectedText(), f->text());
        } else if (gesture == "double-other") {
            f = field("data_light");
            QTest::mouseDClick(f, Qt::LeftButton, {}, inside);
            QCOMPARE(QApplication::focusWidget(), f);
            QCOMPARE(f->selectedText(), f->text());
        } else if (gesture == "keys") {
            QTest::keyClick(f, Qt::Key_Home);
            for (int i = 0; i < 7; ++i)
                QTest::keyClick(f, Qt::Key_Right, Qt::ShiftModifier);
        } else if (gesture == "drag") {
            // Released off the field, so it is no click and the part stays.
            QTest::mousePress(f, Qt::LeftButton, {}, inside);
            QTest::mouseMove(window.get(), f->mapTo(window.get(), QPoint(f->width() - 4, 40)));
            QTest::mouseRelease(window.get(), Qt::LeftButton, {},
                                f->mapTo(window.get(), QPoint(f->width() - 4, 40)));
        }
        QTest::keyClick(f, key, Qt::ControlModifier);

        if (whole) {
            QCOMPARE(clipboard(), f->text());
        } else {
            const QString part = f->selectedText();
            QVERIFY(!part.isEmpty());
            QVERIFY(part.size() < f->text().size());
            QVERIFY(f->text().contains(part));
            QCOMPARE(clipboard(), part);
        }
        QVERIFY(f->text().startsWith(QLatin1String(".db $80")));
    }

    // A hand is never quite still between the second press and its release.
    void doubleClickSurvivesAJitter()
    {
        PlaneField *f = field("data_light");
        const QPoint at(f->width() / 2, f->height() / 2);
        QTest::mouseClick(f, Qt::LeftButton, {}, at);
        QCOMPARE(f->selectedText(), f->text());
        const auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButtons held) {
            QMouseEvent e(type, p, f->mapToGlobal(p),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
            QApplication::sendEvent(f, &e);
        };
        // Qt delivers the second press of a double-click as the double-click alone.
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        send(QEvent::MouseMove, at + QPoint(1, 0), Qt::LeftButton);
        QCOMPARE(f->selectedText(), f->text());
        // A real drag still selects a part.
        send(QEvent::MouseMove, QPoint(f->width() / 4, at.y()), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPoint(f->width() / 4, at.y()), Qt::NoButton);
        QVERIFY(f->hasSelectedText());
        QVERIFY(f->selectedText().size() < f->text().size());
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_tests.moc"
