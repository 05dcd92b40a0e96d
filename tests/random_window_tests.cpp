// Long seeded random sessions of user input against the real window. After
// every event the window must agree with a small reference that follows the
// events alone and never asks the model. Input goes through the platform, so
// grabs, double-clicks and the widget under the pointer are the real ones.
#define QTEST_QPA_MOUSE_HANDLING

#include "ColorBox.h"
#include "Layout.h"
#include "Named.h"
#include "Sprite8unit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace
{

const QString Sentinel = QStringLiteral("clipboard before");

// Screen colours of the four greys, 0x00BBGGRR.
constexpr std::array<TColor, 4> GreyColour{0xFFFFFF, 0xC0C0C0, 0x808080, 0x000000};

// --- Where things are, in client coordinates (the window below its menu bar) --

enum class Part { Cell, Swatch, Preview, Field };

struct Control {
    Part part;
    int index; // cell 0..63, grey 0..3, field 0 light / 1 dark
    QRect rect;
    QString name;
};

// The sunken border is two pixels wide; clicks count only inside it.
QRect Inner(const QRect &r)
{
    return r.adjusted(2, 2, -2, -2);
}

QRect ToRect(const Place &p)
{
    return {p.Left, p.Top, p.Width, p.Height};
}

// The controls that can be clicked, as laid out; a later entry lies on top.
const std::vector<Control> &Controls()
{
    static const std::vector<Control> controls = [] {
        std::vector<Control> all;
        for (int cell = 0; cell < 64; ++cell)
            all.push_back({Part::Cell, cell, ToRect(Layout::Cell(cell)),
                           QStringLiteral("Panel%1").arg(cell + 1)});
        const char *const swatches[] = {"Select_White", "Select_Lightgray", "Select_Darkgray",
                                        "Select_Black"};
        for (int grey = 0; grey < 4; ++grey)
            all.push_back({Part::Swatch, grey, ToRect(Layout::Swatch(grey)),
                           QString::fromLatin1(swatches[grey])});
        all.push_back({Part::Preview, 0, ToRect(Layout::Preview), QStringLiteral("CView")});
        all.push_back({Part::Field, 0, ToRect(Layout::DataLight), QStringLiteral("data_light")});
        all.push_back({Part::Field, 1, ToRect(Layout::DataDark), QStringLiteral("data_dark")});
        return all;
    }();
    return controls;
}

const Control *ControlAt(QPoint p)
{
    const auto &all = Controls();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->rect.contains(p))
            return &*it;
    return nullptr;
}

const QRect ClientArea(0, 0, Layout::ClientWidth, Layout::ClientHeight); // status bar included
const QRect BevelArea = ToRect(Layout::Bevel);

// --- Events -----------------------------------------------------------------

// Press: the press action a screen reader offers, on the control at `at`.
enum class Kind { Click, Drag, DoubleClick, RightClick, Key, Clipboard, Press };

// What a text on the clipboard holds for a paste, as its maker intended it.
// A part of a line that a pointer or arrow keys selected is Unknown.
struct Pasteable {
    enum { Nothing, OnePlane, Tile, Unknown } kind = Nothing;
    std::array<int, 8> light{}, dark{}; // OnePlane uses `light`
};

struct Event {
    Kind kind;
    QPoint at;      // client coordinates
    QPoint to = {}; // release point of a drag
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = {};
    // Kind::Clipboard: a text put on the clipboard from elsewhere, and its meaning.
    QString text = {};
    Pasteable meaning = {};
};

struct Label {
    QString name;
    QRect rect;
};

QString Describe(QPoint p, const std::vector<Label> &labels)
{
    if (const Control *c = ControlAt(p)) {
        const QPoint local = p - c->rect.topLeft();
        return QStringLiteral("%1 at (%2,%3)%4")
            .arg(c->name)
            .arg(local.x())
            .arg(local.y())
            .arg(Inner(c->rect).contains(p) ? QString() : QStringLiteral(" [border]"));
    }
    QString where = QStringLiteral("background");
    for (const Label &l : labels)
        if (l.rect.contains(p))
            where = l.name;
    if (p.y() >= Layout::FormHeight)
        where = QStringLiteral("status bar");
    else if (where == QLatin1String("background") && BevelArea.contains(p))
        where = QStringLiteral("Bevel1");
    return QStringLiteral("%1 at client (%2,%3)").arg(where).arg(p.x()).arg(p.y());
}

QString Describe(const Event &e, const std::vector<Label> &labels)
{
    switch (e.kind) {
    case Kind::Click:
        return QStringLiteral("click ") + Describe(e.at, labels);
    case Kind::Drag:
        return QStringLiteral("press ") + Describe(e.at, labels) + QStringLiteral(", release ") +
               Describe(e.to, labels);
    case Kind::DoubleClick:
        return QStringLiteral("double-click ") + Describe(e.at, labels);
    case Kind::RightClick:
        return QStringLiteral("right click ") + Describe(e.at, labels);
    case Kind::Key:
        return QStringLiteral("key ") + QKeySequence(QKeyCombination(e.modifiers, e.key))
                                            .toString(QKeySequence::PortableText);
    case Kind::Clipboard:
        return QStringLiteral("clipboard set to \"%1\"").arg(e.text);
    case Kind::Press:
        return QStringLiteral("press action on ") + ControlAt(e.at)->name;
    }
    return {};
}

// --- The reference ----------------------------------------------------------

QString ReferenceLine(const std::array<int, 64> &pixels, int bit, int format)
{
    static const char *const linePrefix[] = {".db ", "dc.b ", ""};
    static const char *const bytePrefix[] = {"$", "$", "0x"};
    QString line = QLatin1String(linePrefix[format]);
    for (int row = 0; row < 8; ++row) {
        int byte = 0;
        for (int column = 0; column < 8; ++column)
            if (pixels[row * 8 + column] & bit)
                byte |= 128 >> column;
        if (row > 0)
            line += QLatin1String(", ");
        line += QLatin1String(bytePrefix[format]) +
                QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return line;
}

using Pixels = std::array<int, 64>;

// The row bytes of one bit of the pixels' greys.
std::array<int, 8> RowBytes(const Pixels &pixels, int bit)
{
    std::array<int, 8> bytes{};
    for (int cell = 0; cell < 64; ++cell)
        if (pixels[std::size_t(cell)] & bit)
            bytes[std::size_t(cell / 8)] |= 128 >> (cell % 8);
    return bytes;
}

// The pixels moved as the Edit menu's flips, rotation and shifts move them:
// pixel (r, c) takes what stood at from(r, c).
template <typename From> Pixels Moved(const Pixels &pixels, From from)
{
    Pixels moved{};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const auto [fr, fc] = from(r, c);
            moved[std::size_t(r * 8 + c)] = pixels[std::size_t(fr * 8 + fc)];
        }
    return moved;
}

struct Reference {
    int grey = 0;
    int format = 2;
    Pixels pixels{};
    QString clipboard = Sentinel;
    Pasteable clipboardMeaning{};
    int copies = 0; // a double-click copies once, not twice
    std::vector<Pixels> undo, redo;
    // Whether Ctrl+C in the focused field may copy less than its line: a
    // drag or a double-click on its border, or Shift with an arrow key, can
    // leave a part selected. Otherwise nothing or all of it is selected.
    bool partSelected = false;
    // Facts only the window can tell, given before each event: which part a
    // pointer selected lies in the text's layout, and what a paste of such a
    // part reads is the paste parser's business.
    struct Shown {
        int focusedField = 0;
        QString selection;  // of the focused field
        Pixels pixels = {}; // after the event
    } shown;
    // A deliberate mistake, only to prove that the harness notices one.
    bool newResetsGrey = false;

    QString line(int field) const { return ReferenceLine(pixels, field == 0 ? 1 : 2, format); }

    void change(const Pixels &now)
    {
        if (now == pixels)
            return;
        undo.push_back(pixels);
        if (undo.size() > 1000)
            undo.erase(undo.begin());
        redo.clear();
        pixels = now;
    }
    void step(std::vector<Pixels> &from, std::vector<Pixels> &to)
    {
        if (from.empty())
            return;
        to.push_back(pixels);
        pixels = from.back();
        from.pop_back();
    }
    void copy(const QString &text, const Pasteable &meaning)
    {
        clipboard = text;
        clipboardMeaning = meaning;
        ++copies;
    }
    void paste(int focusedField)
    {
        Pixels now = pixels;
        const Pasteable &m = clipboardMeaning;
        if (m.kind == Pasteable::Nothing)
            return;
        if (m.kind == Pasteable::Unknown) {
            change(shown.pixels);
            return;
        }
        for (int cell = 0; cell < 64; ++cell) {
            const auto bitOf = [&](const std::array<int, 8> &bytes) {
                return bytes[std::size_t(cell / 8)] >> (7 - cell % 8) & 1;
            };
            int &p = now[std::size_t(cell)];
            if (m.kind == Pasteable::Tile)
                p = bitOf(m.light) | bitOf(m.dark) << 1;
            else if (focusedField == 0)
                p = (p & 2) | bitOf(m.light);
            else
                p = (p & 1) | bitOf(m.light) << 1;
        }
        change(now);
    }

    // A left press at `press` released at `release`: the pressed control
    // clicks when the release lies inside its inner area.
    void leftPressRelease(QPoint press, QPoint release)
    {
        const Control *c = ControlAt(press);
        // A press in a field moves its cursor; releasing it elsewhere than
        // where it started leaves the text between selected.
        if (c && c->part == Part::Field)
            partSelected = release != press && !Inner(c->rect).contains(release);
        if (!c || !Inner(c->rect).contains(release))
            return;
        switch (c->part) {
        case Part::Cell: {
            Pixels now = pixels;
            now[std::size_t(c->index)] = grey;
            change(now);
            break;
        }
        case Part::Swatch:
            grey = c->index;
            break;
        case Part::Field: {
            Pasteable meaning{Pasteable::OnePlane};
            meaning.light = RowBytes(pixels, c->index == 0 ? 1 : 2);
            copy(line(c->index), meaning);
            break;
        }
        case Part::Preview:
            break;
        }
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers, int focusedField)
    {
        const auto is = [&](Qt::KeyboardModifiers m, Qt::Key k) {
            return modifiers == m && key == k;
        };
        const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier,
                                    ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
        if (is(none, Qt::Key_F6) || is(none, Qt::Key_F7) || is(none, Qt::Key_F8))
            format = key - Qt::Key_F6;
        if (is(ctrl, Qt::Key_N)) {
            change(Pixels{});
            if (newResetsGrey)
                grey = 0;
        }
        if (is(ctrl, Qt::Key_Z))
            step(undo, redo);
        if (is(ctrl | shift, Qt::Key_Z) || is(ctrl, Qt::Key_Y))
            step(redo, undo);
        if (is(ctrl, Qt::Key_V) || is(shift, Qt::Key_Insert))
            paste(focusedField);
        if (is(ctrl, Qt::Key_C) || is(ctrl, Qt::Key_Insert)) {
            // With nothing or everything selected the whole line goes.
            const QString whole = line(focusedField);
            const QString part = partSelected ? shown.selection : QString();
            if (part.isEmpty() || part == whole) {
                Pasteable meaning{Pasteable::OnePlane};
                meaning.light = RowBytes(pixels, focusedField == 0 ? 1 : 2);
                copy(whole, meaning);
            } else {
                copy(whole.contains(part) ? part : QStringLiteral("(not a part of the line)"),
                     {Pasteable::Unknown});
            }
        }
        if (key == Qt::Key_Tab && !(modifiers & (ctrl | alt)))
            partSelected = false; // the next field, all selected
        if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
            key == Qt::Key_Down) {
            if (modifiers & shift)
                partSelected = true;
            else if ((key == Qt::Key_Left || key == Qt::Key_Right) && !(modifiers & alt))
                partSelected = false; // the cursor moves and the selection goes
        }
        if (is(ctrl | shift, Qt::Key_C)) {
            Pasteable meaning{Pasteable::Tile, RowBytes(pixels, 1), RowBytes(pixels, 2)};
            // In C the first line ends with a comma, so both stand inside one { }.
            copy(line(0) + QLatin1String(format == FormatArray ? ",\n" : "\n") + line(1), meaning);
        }
        using RC = std::pair<int, int>;
        if (is(shift, Qt::Key_H))
            change(Moved(pixels, [](int r, int c) { return RC{r, 7 - c}; }));
        if (is(shift, Qt::Key_V))
            change(Moved(pixels, [](int r, int c) { return RC{7 - r, c}; }));
        if (is(shift, Qt::Key_R))
            change(Moved(pixels, [](int r, int c) { return RC{7 - c, r}; }));
        if (is(alt, Qt::Key_Up))
            change(Moved(pixels, [](int r, int c) { return RC{(r + 1) % 8, c}; }));
        if (is(alt, Qt::Key_Down))
            change(Moved(pixels, [](int r, int c) { return RC{(r + 7) % 8, c}; }));
        if (is(alt, Qt::Key_Left))
            change(Moved(pixels, [](int r, int c) { return RC{r, (c + 1) % 8}; }));
        if (is(alt, Qt::Key_Right))
            change(Moved(pixels, [](int r, int c) { return RC{r, (c + 7) % 8}; }));
    }

    void apply(const Event &e, int focusedField, int focusedAfter)
    {
        const QString before[] = {line(0), line(1)};
        // A field that takes the focus has nothing or everything selected.
        if (focusedAfter != focusedField)
            partSelected = false;
        switch (e.kind) {
        case Kind::Click:
            leftPressRelease(e.at, e.at);
            break;
        case Kind::DoubleClick:
            leftPressRelease(e.at, e.at);
            // On the border the first press is no click, and the second
            // selects the word under the pointer.
            if (const Control *c = ControlAt(e.at); c && c->part == Part::Field)
                partSelected = !Inner(c->rect).contains(e.at);
            break;
        case Kind::Press:
            // Exactly what a click inside does.
            leftPressRelease(Inner(ControlAt(e.at)->rect).center(),
                             Inner(ControlAt(e.at)->rect).center());
            break;
        case Kind::Drag:
            leftPressRelease(e.at, e.to);
            break;
        case Kind::RightClick:
            break;
        case Kind::Key:
            key(e.key, e.modifiers, focusedField);
            break;
        case Kind::Clipboard:
            copy(e.text, e.meaning);
            break;
        }
        // So does one whose line is replaced.
        if (line(focusedAfter) != before[focusedAfter])
            partSelected = false;
    }
};

// --- Making up sessions -----------------------------------------------------

class Generator
{
public:
    Generator(quint64 seed, std::vector<Label> labels) : m_rng(seed), m_labels(std::move(labels)) {}

    Event next()
    {
        const int roll = below(100);
        if (roll < 55)
            return {Kind::Click, point()};
        if (roll < 58)
            return pressAction();
        if (roll < 70)
            return drag();
        if (roll < 76)
            return {Kind::DoubleClick, point()};
        if (roll < 81)
            return {Kind::RightClick, point()};
        if (roll < 84)
            return clipboardText();
        return key();
    }

private:
    int below(int n) { return int(m_rng() % quint64(n)); }
    QPoint in(const QRect &r) { return {r.x() + below(r.width()), r.y() + below(r.height())}; }
    QPoint ring(const QRect &r)
    {
        for (;;)
            if (const QPoint p = in(r); !Inner(r).contains(p))
                return p;
    }
    QPoint outsideControls(const QRect &r)
    {
        for (;;)
            if (const QPoint p = in(r); !ControlAt(p))
                return p;
    }
    const Control &pick(Part part, int count, int first = 0)
    {
        for (const Control &c : Controls())
            if (c.part == part && c.index == first)
                return (&c)[below(count)];
        qFatal("no such control");
    }

    QPoint point()
    {
        const int roll = below(100);
        if (roll < 40)
            return in(Inner(pick(Part::Cell, 64).rect));
        if (roll < 52)
            return ring(pick(Part::Cell, 64).rect);
        if (roll < 64)
            return in(Inner(pick(Part::Swatch, 4).rect));
        if (roll < 67)
            return ring(pick(Part::Swatch, 4).rect);
        if (roll < 70)
            return in(pick(Part::Preview, 1).rect);
        if (roll < 79)
            return in(Inner(pick(Part::Field, 2).rect));
        if (roll < 82)
            return ring(pick(Part::Field, 2).rect);
        if (roll < 88)
            return outsideControls(m_labels[std::size_t(below(int(m_labels.size())))].rect);
        if (roll < 91)
            return outsideControls(BevelArea);
        return outsideControls(ClientArea);
    }

    Event drag()
    {
        Event e{Kind::Drag, point()};
        // Often the release stays on the pressed control, border included.
        const Control *c = ControlAt(e.at);
        e.to = c && below(2) ? in(c->rect) : point();
        return e;
    }

    // Each key with the modifiers it is meant for; half the time others.
    Event key()
    {
        static constexpr QKeyCombination commands[] = {Qt::Key_F6,
                                                       Qt::Key_F7,
                                                       Qt::Key_F8,
                                                       Qt::CTRL | Qt::Key_N,
                                                       Qt::Key_Tab,
                                                       Qt::CTRL | Qt::Key_Z,
                                                       Qt::CTRL | Qt::SHIFT | Qt::Key_Z,
                                                       Qt::CTRL | Qt::Key_Y,
                                                       Qt::CTRL | Qt::Key_V,
                                                       Qt::SHIFT | Qt::Key_Insert,
                                                       Qt::CTRL | Qt::SHIFT | Qt::Key_C,
                                                       Qt::CTRL | Qt::Key_C,
                                                       Qt::CTRL | Qt::Key_Insert,
                                                       Qt::SHIFT | Qt::Key_H,
                                                       Qt::SHIFT | Qt::Key_V,
                                                       Qt::SHIFT | Qt::Key_R,
                                                       Qt::ALT | Qt::Key_Up,
                                                       Qt::ALT | Qt::Key_Down,
                                                       Qt::ALT | Qt::Key_Left,
                                                       Qt::ALT | Qt::Key_Right};
        const QKeyCombination command = commands[below(std::size(commands))];
        Event e{Kind::Key, {}};
        e.key = command.key();
        if (below(2)) {
            e.modifiers = command.keyboardModifiers();
        } else {
            static constexpr Qt::KeyboardModifier extra[] = {Qt::ShiftModifier, Qt::ControlModifier,
                                                             Qt::AltModifier};
            for (Qt::KeyboardModifier m : extra)
                if (below(2))
                    e.modifiers |= m;
        }
        return e;
    }

    // Mostly cells, some swatches, now and then the preview, which has none.
    Event pressAction()
    {
        const int roll = below(20);
        const Control &c = roll < 14   ? pick(Part::Cell, 64)
                           : roll < 19 ? pick(Part::Swatch, 4)
                                       : pick(Part::Preview, 1);
        return {Kind::Press, Inner(c.rect).center()};
    }

    // A byte as someone's source code might write it.
    QString number(int byte)
    {
        switch (below(6)) {
        case 0:
            return QStringLiteral("$%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        case 1:
            return QStringLiteral("0x%1").arg(byte, 2, 16, QLatin1Char('0'));
        case 2:
            return QStringLiteral("0%1h").arg(byte, 2, 16, QLatin1Char('0'));
        case 3:
            return QStringLiteral("%%1").arg(byte, 8, 2, QLatin1Char('0'));
        case 4:
            return QStringLiteral("0B%1").arg(byte, 0, 2);
        default:
            return QString::number(byte);
        }
    }
    QString line(const std::vector<int> &bytes)
    {
        static const char *const starts[] = {
            "",       ".db ",  "db ",        "dc.b ",
            ".byte ", "defb ", "tile: .db ", "const unsigned char t[] = { "};
        static const char *const separators[] = {", ", ",", " ", "\t"};
        static const char *const ends[] = {"", " ; note", " // note", " };"};
        const char *separator = separators[below(std::size(separators))];
        QStringList numbers;
        for (int b : bytes)
            numbers << number(b);
        return QLatin1String(starts[below(std::size(starts))]) +
               numbers.join(QLatin1String(separator)) + QLatin1String(ends[below(std::size(ends))]);
    }
    std::array<int, 8> bytes()
    {
        std::array<int, 8> b{};
        for (int &x : b)
            x = below(4) ? below(256) : 0;
        return b;
    }

    // Good and bad texts, each with what a paste of it must do.
    Event clipboardText()
    {
        Event e{Kind::Clipboard, {}};
        const std::array<int, 8> light = bytes(), dark = bytes();
        const std::vector<int> l(light.begin(), light.end()), d(dark.begin(), dark.end());
        switch (below(8)) {
        case 0:
        case 1:
            e.text = line(l);
            e.meaning = {Pasteable::OnePlane, light};
            break;
        case 2:
        case 3:
            e.text = line(l) + QLatin1String(below(2) ? "\r\n" : "\n\n") + line(d);
            e.meaning = {Pasteable::Tile, light, dark};
            break;
        case 4: {
            std::vector<int> both;
            for (std::size_t row = 0; row < 8; ++row)
                both.insert(both.end(), {light[row], dark[row]});
            e.text = line(both);
            e.meaning = {Pasteable::Tile, light, dark};
            break;
        }
        case 5:
            e.text = line(std::vector<int>(l.begin(), l.begin() + 1 + below(7)));
            break;
        case 6: {
            std::vector<int> big = l;
            big[std::size_t(below(8))] = 256 + below(700);
            e.text = below(2)
                         ? line(big)
                         : line(l) + QLatin1String("\n") + line(d) + QLatin1String("\n") + line(l);
            break;
        }
        default:
            e.text = below(2) ? QString() : QStringLiteral("0x1G, 0, 0, 0, 0, 0, 0, 0");
            break;
        }
        return e;
    }

    std::mt19937_64 m_rng;
    std::vector<Label> m_labels;
};

// --- Running sessions on the real window ------------------------------------

std::vector<Label> LabelsOf(const TSPRT8 &window)
{
    std::vector<Label> labels;
    for (const char *name : {"light_plane", "dark_plane", "color_select", "current_color"}) {
        auto *label = window.findChild<QLabel *>(QString::fromLatin1(name));
        if (!label)
            qFatal("no label named %s", name);
        labels.push_back({label->objectName(), label->geometry()});
    }
    return labels;
}

class Session
{
public:
    explicit Session(bool newResetsGrey = false)
    {
        m_reference.newResetsGrey = newResetsGrey;
        QGuiApplication::clipboard()->setText(Sentinel);
        m_copies =
            std::make_unique<QSignalSpy>(QGuiApplication::clipboard(), &QClipboard::dataChanged);
        m_window = std::make_unique<TSPRT8>();
        m_window->show();
        if (!QTest::qWaitForWindowActive(m_window.get()))
            qFatal("the window never became active");
        m_handle = m_window->windowHandle();
        m_client = m_window->centralWidget()->mapTo(m_window.get(), QPoint());
        for (int cell = 0; cell < 64; ++cell)
            m_cells[std::size_t(cell)] = find<ColorBox>(QStringLiteral("Panel%1").arg(cell + 1));
        m_preview = find<ColorBox>(QStringLiteral("CView"));
        m_fields = {find<QLineEdit>(QStringLiteral("data_light")),
                    find<QLineEdit>(QStringLiteral("data_dark"))};
    }

    std::vector<Label> labels() const { return LabelsOf(*m_window); }

    void perform(const Event &e)
    {
        const QPoint at = e.at + m_client, to = e.to + m_client;
        // Which field has, or last had, the focus is the platform's business.
        const int focusedField = focused();
        m_reference.shown.focusedField = focusedField;
        m_reference.shown.selection = m_fields[std::size_t(focusedField)]->selectedText();
        switch (e.kind) {
        case Kind::Click:
            QTest::mouseClick(m_handle, Qt::LeftButton, {}, at);
            break;
        case Kind::Drag:
            QTest::mousePress(m_handle, Qt::LeftButton, {}, at);
            QTest::mouseMove(m_handle, to);
            QTest::mouseRelease(m_handle, Qt::LeftButton, {}, to);
            break;
        case Kind::DoubleClick:
            QTest::mouseDClick(m_handle, Qt::LeftButton, {}, at);
            break;
        case Kind::RightClick:
            QTest::mouseClick(m_handle, Qt::RightButton, {}, at);
            break;
        case Kind::Key:
            QTest::keyClick(m_handle, e.key, e.modifiers);
            break;
        case Kind::Clipboard:
            QGuiApplication::clipboard()->setText(e.text);
            break;
        case Kind::Press: {
            QWidget *control = Named(m_window.get(), ControlAt(e.at)->name);
            if (QAccessibleActionInterface *actions =
                    QAccessible::queryAccessibleInterface(control)->actionInterface())
                actions->doAction(QAccessibleActionInterface::pressAction());
            break;
        }
        }
        // A right click on a field opens its context menu; close it so that
        // it does not take the next event.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        for (int cell = 0; cell < 64; ++cell)
            m_reference.shown.pixels[std::size_t(cell)] =
                int(std::find(GreyColour.begin(), GreyColour.end(),
                              m_cells[std::size_t(cell)]->color()) -
                    GreyColour.begin());
        m_reference.apply(e, focusedField, focused());
    }

    // What differs between the window and the reference, or nothing.
    QString mismatch() const
    {
        for (int field = 0; field < 2; ++field) {
            const QString shown = m_fields[std::size_t(field)]->text(),
                          expected = m_reference.line(field);
            if (shown != expected)
                return QStringLiteral("%1 shows \"%2\", expected \"%3\"")
                    .arg(m_fields[std::size_t(field)]->objectName(), shown, expected);
        }
        for (int cell = 0; cell < 64; ++cell) {
            const TColor shown = m_cells[std::size_t(cell)]->color(),
                         expected = GreyColour[std::size_t(m_reference.pixels[std::size_t(cell)])];
            if (shown != expected)
                return QStringLiteral("Panel%1 is %2, expected %3")
                    .arg(cell + 1)
                    .arg(shown, 6, 16, QLatin1Char('0'))
                    .arg(expected, 6, 16, QLatin1Char('0'));
        }
        if (const TColor shown = m_preview->color();
            shown != GreyColour[std::size_t(m_reference.grey)])
            return QStringLiteral("CView is %1, expected grey %2")
                .arg(shown, 6, 16, QLatin1Char('0'))
                .arg(m_reference.grey);
        if (const QString text = QGuiApplication::clipboard()->text();
            text != m_reference.clipboard)
            return QStringLiteral("clipboard holds \"%1\", expected \"%2\"")
                .arg(text, m_reference.clipboard);
        if (m_copies->count() != m_reference.copies)
            return QStringLiteral("the clipboard changed %1 times, expected %2")
                .arg(m_copies->count())
                .arg(m_reference.copies);
        return {};
    }

private:
    int focused() const { return m_window->focusWidget() == m_fields[1] ? 1 : 0; }

    template <typename T> T *find(const QString &name) const
    {
        return Named<T>(m_window.get(), name);
    }

    std::unique_ptr<TSPRT8> m_window;
    QWindow *m_handle = nullptr;
    QPoint m_client;
    Reference m_reference;
    std::array<ColorBox *, 64> m_cells{};
    ColorBox *m_preview = nullptr;
    std::array<QLineEdit *, 2> m_fields{};
    std::unique_ptr<QSignalSpy> m_copies;
};

struct Failure {
    std::size_t index; // of the event after which the check failed
    QString what;
};

// Runs the events on a fresh window, checking after each one.
std::optional<Failure> Replay(const std::vector<Event> &events, bool newResetsGrey)
{
    Session session(newResetsGrey);
    for (std::size_t i = 0; i < events.size(); ++i) {
        session.perform(events[i]);
        if (QString what = session.mismatch(); !what.isEmpty())
            return Failure{i, what};
    }
    return std::nullopt;
}

struct Shrunk {
    std::size_t prefix; // length of the shortest failing prefix found
    std::vector<Event> events;
    QString what;
};

// Finds a short sequence that still fails on a fresh window: the shortest
// failing prefix by bisection, then drops chunks of events, halving the chunk
// size, for as long as the rest still fails. Returns nothing when not even
// the whole failing prefix fails again on a fresh window.
std::optional<Shrunk> Shrink(const std::vector<Event> &events, std::size_t failedAt,
                             bool newResetsGrey)
{
    const auto prefix = [&](std::size_t n) {
        return std::vector<Event>(events.begin(), events.begin() + std::ptrdiff_t(n));
    };
    std::optional<Failure> last = Replay(prefix(failedAt + 1), newResetsGrey);
    if (!last)
        return std::nullopt;
    std::size_t low = 1, high = failedAt + 1;
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (auto f = Replay(prefix(mid), newResetsGrey)) {
            high = f->index + 1;
            last = f;
        } else {
            low = mid + 1;
        }
    }
    Shrunk result{high, prefix(high), last->what};

    // Bounded so that a failure in a long session still reports promptly.
    QElapsedTimer budget;
    budget.start();
    const auto dropChunks = [&](std::size_t chunk) {
        bool dropped = false;
        for (std::size_t start = 0; start < result.events.size() && budget.elapsed() < 60'000;) {
            std::vector<Event> fewer = result.events;
            const std::size_t end = std::min(start + chunk, fewer.size());
            fewer.erase(fewer.begin() + std::ptrdiff_t(start), fewer.begin() + std::ptrdiff_t(end));
            if (auto f = Replay(fewer, newResetsGrey)) {
                fewer.resize(f->index + 1);
                result.events = std::move(fewer);
                result.what = f->what;
                dropped = true;
            } else {
                start += chunk;
            }
        }
        return dropped;
    };
    for (std::size_t chunk = result.events.size() / 2; chunk > 1; chunk /= 2)
        dropChunks(chunk);
    while (dropChunks(1) && budget.elapsed() < 60'000) {
    }
    return result;
}

std::vector<Event> MakeSession(quint64 seed, std::size_t length, const std::vector<Label> &labels)
{
    Generator generate(seed, labels);
    std::vector<Event> events;
    events.reserve(length);
    for (std::size_t i = 0; i < length; ++i)
        events.push_back(generate.next());
    return events;
}

QString Listing(const std::vector<Event> &events, const std::vector<Label> &labels)
{
    QString text;
    for (std::size_t i = 0; i < events.size(); ++i)
        text += QStringLiteral("  %1. %2\n").arg(i + 1).arg(Describe(events[i], labels));
    return text;
}

// TILVARN_RANDOM_SEED takes one seed or a comma-separated list;
// TILVARN_RANDOM_EVENTS the number of events per seed.
std::vector<quint64> Seeds()
{
    const QByteArray given = qgetenv("TILVARN_RANDOM_SEED");
    if (given.isEmpty())
        return {1, 2, 3, 4, 5};
    std::vector<quint64> seeds;
    for (const QByteArray &s : given.split(','))
        seeds.push_back(s.trimmed().toULongLong());
    return seeds;
}

std::size_t EventsPerSeed()
{
    bool ok = false;
    const qulonglong n = qEnvironmentVariable("TILVARN_RANDOM_EVENTS").toULongLong(&ok);
    return ok && n > 0 ? std::size_t(n) : 6000;
}

QtMessageHandler PassOn = nullptr;

// Every context menu the offscreen platform opens says it cannot raise it or
// grab the keyboard; thousands of those would bury a real report.
void QuietAboutPopups(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && (text == QLatin1String("This plugin does not support raise()") ||
                                 text == QLatin1String("This plugin does not support grabbing "
                                                       "the keyboard")))
        return;
    PassOn(type, context, text);
}

} // namespace

class RandomWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { PassOn = qInstallMessageHandler(QuietAboutPopups); }
    void cleanupTestCase() { qInstallMessageHandler(PassOn); }

    void randomSession_data()
    {
        QTest::addColumn<quint64>("seed");
        for (quint64 seed : Seeds())
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }

    void randomSession()
    {
        QFETCH(quint64, seed);
        const std::size_t length = EventsPerSeed();
        std::vector<Label> labels;
        std::vector<Event> events;
        std::optional<Failure> failure;
        {
            Session session;
            labels = session.labels();
            events = MakeSession(seed, length, labels);
            for (std::size_t i = 0; i < events.size() && !failure; ++i) {
                session.perform(events[i]);
                if (QString what = session.mismatch(); !what.isEmpty())
                    failure = Failure{i, what};
            }
        }
        if (!failure)
            return;

        QString report = QStringLiteral("seed %1: after event %2 of %3: %4\n")
                             .arg(seed)
                             .arg(failure->index + 1)
                             .arg(length)
                             .arg(failure->what);
        if (auto shrunk = Shrink(events, failure->index, false)) {
            report += QStringLiteral("shortest failing prefix: %1 event(s); these %2 of them "
                                     "still fail (%3):\n")
                          .arg(shrunk->prefix)
                          .arg(shrunk->events.size())
                          .arg(shrunk->what);
            report += Listing(shrunk->events, labels);
        } else {
            report += QStringLiteral("does not fail again on a fresh window; the events were:\n");
            events.resize(failure->index + 1);
            report += Listing(events, labels);
        }
        QFAIL(qPrintable(report));
    }

    // The harness itself: a reference with a planted mistake (Ctrl+N also
    // going back to white) must be caught and cut down to its two causes.
    void harnessCatchesAndShrinksAFault()
    {
        std::vector<Label> labels;
        {
            Session session;
            labels = session.labels();
        }
        const std::vector<Event> events = MakeSession(7, 1500, labels);
        const std::optional<Failure> failure = Replay(events, true);
        QVERIFY(failure);
        QVERIFY2(failure->what.startsWith(QLatin1String("CView")), qPrintable(failure->what));
        const std::optional<Shrunk> shrunk = Shrink(events, failure->index, true);
        QVERIFY(shrunk);
        QVERIFY2(shrunk->events.size() == 2, qPrintable(Listing(shrunk->events, labels)));
        const Event &choose = shrunk->events[0], &clear = shrunk->events[1];
        QVERIFY(choose.kind != Kind::Key && choose.kind != Kind::RightClick);
        const Control *swatch = ControlAt(choose.at);
        QVERIFY(swatch && swatch->part == Part::Swatch && swatch->index != 0);
        QCOMPARE(clear.kind, Kind::Key);
        QCOMPARE(clear.key, Qt::Key_N);
        QCOMPARE(clear.modifiers, Qt::KeyboardModifiers(Qt::ControlModifier));
        // Without the planted mistake the same events pass.
        QVERIFY(!Replay(shrunk->events, false));
        QVERIFY(!Replay(
            std::vector<Event>(events.begin(), events.begin() + std::ptrdiff_t(failure->index + 1)),
            false));
    }
};

QTEST_MAIN(RandomWindowTest)
#include "random_window_tests.moc"
