// The dialog that takes four numbers of a machine's fixed palette.
#pragma once

#include "Colours.h"

#include <QDialog>

#include <array>

class QSpinBox;

// One field for each grey, White's first, labelled with the grey's name and
// taking the machine's numbers as hex, "$0F".
class EntriesDialog : public QDialog
{
    Q_OBJECT

public:
    EntriesDialog(const QString &title, int colours, const PaletteEntries &entries,
                  QWidget *parent = nullptr);

    PaletteEntries entries() const;

private:
    std::array<QSpinBox *, PaletteSize> m_fields{};
};
