#include "Accessibility.h"

#include "ColorBox.h"
#include "SpriteState.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>

#include <algorithm>

namespace
{

// Marks a window that declared itself a dialog.
constexpr const char *DialogProperty = "tilvarnAccessibleDialog";

QString GreyName(TColor color)
{
    const auto row = std::find_if(Palette.begin(), Palette.end(),
                                  [color](const PaletteEntry &e) { return e.Color == color; });
    if (row == Palette.end())
        return QStringLiteral("#%1").arg(color, 6, 16, QLatin1Char('0'));
    return QString::fromLatin1(row->Name);
}

// Cells and swatches are buttons whose press action is a click; the preview
// is a text that names the current grey. The box's role is read on every
// question, so an interface made before the role was set still answers right.
class BoxInterface : public QAccessibleWidget
{
public:
    explicit BoxInterface(ColorBox *box) : QAccessibleWidget(box) {}

    ColorBox *box() const { return static_cast<ColorBox *>(object()); }

    bool pressable() const
    {
        return box()->role() == ColorBox::Role::Cell || box()->role() == ColorBox::Role::Swatch;
    }

    QAccessible::Role role() const override
    {
        switch (box()->role()) {
        case ColorBox::Role::Cell:
        case ColorBox::Role::Swatch:
            return QAccessible::Button;
        case ColorBox::Role::Preview:
            return QAccessible::StaticText;
        case ColorBox::Role::Plain:
            break;
        }
        return QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || box()->role() == ColorBox::Role::Plain)
            return QAccessibleWidget::text(t);
        const QString grey = GreyName(box()->color());
        switch (box()->role()) {
        case ColorBox::Role::Cell:
            return QStringLiteral("Row %1, column %2: %3")
                .arg(box()->cell() / SpriteSide + 1)
                .arg(box()->cell() % SpriteSide + 1)
                .arg(grey);
        case ColorBox::Role::Preview:
            // Named by its label, if it has one, like the fields.
            if (const QString label = box()->accessibleName(); !label.isEmpty())
                return label + QStringLiteral(": ") + grey;
            return grey;
        case ColorBox::Role::Swatch:
        case ColorBox::Role::Plain:
            break;
        }
        return grey;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction() && pressable())
            emit box()->clicked();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *Interfaces(const QString &, QObject *object)
{
    if (auto *box = qobject_cast<ColorBox *>(object))
        return new BoxInterface(box);
    // A plain widget would read as a filler.
    if (object->isWidgetType() && object->property(DialogProperty).toBool())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Dialog);
    return nullptr;
}

// The words a caption shows: no access-letter marker, no padding, no
// trailing colon.
QString ShownWords(const QString &caption)
{
    QString words;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (++i == caption.size())
                break;
        }
        words += caption[i];
    }
    words = words.trimmed();
    if (words.endsWith(QLatin1Char(':')))
        words.chop(1);
    return words;
}

} // namespace

void MakeAccessible(QWidget *window, AccessibleKind kind)
{
    if (kind == AccessibleKind::Dialog)
        window->setProperty(DialogProperty, true);
    static const bool installed = [] {
        QAccessible::installFactory(Interfaces);
        return true;
    }();
    Q_UNUSED(installed);

    for (const QLabel *label : window->findChildren<QLabel *>())
        if (QWidget *buddy = label->buddy(); buddy && buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(ShownWords(label->text()));
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->accessibleName().isEmpty() && button->text() != button->text().trimmed())
            button->setAccessibleName(ShownWords(button->text()));
}
