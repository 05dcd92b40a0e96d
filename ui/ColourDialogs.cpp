#include "ColourDialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace
{

// Two upper-case hex digits, as the machines' manuals write their numbers.
class HexSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

protected:
    QString textFromValue(int value) const override
    {
        return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    }
};

// The access letters of the greys' labels: W, L, D and B.
constexpr const char *GreyLabels[PaletteSize] = {
    QT_TRANSLATE_NOOP("EntriesDialog", "&White:"),
    QT_TRANSLATE_NOOP("EntriesDialog", "&Light Gray:"),
    QT_TRANSLATE_NOOP("EntriesDialog", "&Dark Gray:"),
    QT_TRANSLATE_NOOP("EntriesDialog", "&Black:"),
};

} // namespace

EntriesDialog::EntriesDialog(const QString &title, int colours, const PaletteEntries &entries,
                             QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    auto *form = new QFormLayout(this);
    for (int grey = 0; grey < PaletteSize; ++grey) {
        auto *field = new HexSpinBox(this);
        field->setDisplayIntegerBase(16);
        field->setPrefix(QStringLiteral("$"));
        field->setRange(0, colours - 1);
        field->setValue(entries[std::size_t(grey)]);
        field->setObjectName(QStringLiteral("Entry%1").arg(grey));
        auto *label = new QLabel(tr(GreyLabels[grey]), this);
        label->setBuddy(field);
        form->addRow(label, field);
        m_fields[std::size_t(grey)] = field;
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

PaletteEntries EntriesDialog::entries() const
{
    PaletteEntries entries{};
    for (std::size_t grey = 0; grey < entries.size(); ++grey)
        entries[grey] = static_cast<std::uint8_t>(m_fields[grey]->value());
    return entries;
}
