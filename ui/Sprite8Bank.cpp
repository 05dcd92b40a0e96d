// The Bank menu: a file of many sprites opened beside the grid, the grid
// editing its current sprite, and the file saved back in its own form.
#include "Sprite8unit.h"

#include "Accessibility.h"
#include "BankFile.h"
#include "BankView.h"
#include "RefusalText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QSpinBox>

#include <algorithm>
#include <cstring>

namespace
{

std::string LocalPath(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString ErrorText(int error)
{
    if (error == NotAPlainFile)
        return TSPRT8::tr("not a plain file");
    return QString::fromLocal8Bit(std::strerror(error));
}

// The layout and the first tile's offset of raw tiles whose name says
// neither, as a ROM dump's: nothing when the dialog is left.
std::optional<std::pair<KindLayout, std::size_t>> AskRawLayout(QWidget *parent, const QString &name,
                                                               const TileKind &kind)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("RawLayoutDialog"));
    dialog.setWindowTitle(TSPRT8::tr("Open %1 as Raw Tiles").arg(name));
    auto *layouts = new QComboBox(&dialog);
    layouts->setObjectName(QStringLiteral("Layout"));
    for (const KindLayoutRow &row : KindLayouts)
        if (row.Layout != KindLayout::Any)
            layouts->addItem(ShownWords(TSPRT8::tr(row.Caption)), static_cast<int>(row.Layout));
    if (kind.Layout != KindLayout::Any)
        layouts->setCurrentIndex(layouts->findData(static_cast<int>(kind.Layout)));
    auto *offset = new QSpinBox(&dialog);
    offset->setObjectName(QStringLiteral("Offset"));
    offset->setRange(0, static_cast<int>(BankByteLimit));
    auto *form = new QFormLayout(&dialog);
    form->addRow(TSPRT8::tr("&Layout:"), layouts);
    form->addRow(TSPRT8::tr("Start at &byte:"), offset);
    auto *buttons =
        new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return std::pair{static_cast<KindLayout>(layouts->currentData().toInt()),
                     static_cast<std::size_t>(offset->value())};
}

} // namespace

bool TSPRT8::openBank(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    BankRead read = ReadBankFile(LocalPath(path), m_document.ChosenKind());
    if (read.NeedsLayout) {
        const auto asked = AskRawLayout(this, name, m_document.ChosenKind());
        if (!asked)
            return false;
        read = ReadBankFile(LocalPath(path), asked->first, asked->second);
    }
    if (!read.Opened) {
        ShowResult(tr("Cannot open %1: %2")
                       .arg(name, read.Refused
                                      ? QString::fromStdString(PrintRefusalText(*read.Refused))
                                      : ErrorText(read.Error)));
        return false;
    }
    // Asked once the file is known to open: a refusal keeps the bank as it is.
    if (!KeepChangesAsked())
        return false;
    m_bankPath = QFileInfo(path).absoluteFilePath();
    m_bankSaveable = read.Opened->From() != Bank::Form::Text;
    m_document.OpenBank(std::move(*read.Opened));
    ShowResult(tr("Opened %1: %n sprite(s)", nullptr, m_document.SpriteCount()).arg(name));
    return true;
}

// Each dialog opens over the window and answers later, as the others do.
void TSPRT8::OpenBank1Click()
{
    auto *dialog = new QFileDialog(
        this, tr("Open Bank"), QFileInfo(m_bankPath).absolutePath(),
        tr("Tiles, sheets and texts (*.chr *.2bpp *.1bpp *.bin *.png *.bmp *.gif *.s *.asm *.inc "
           "*.h *.c *.txt);;All files (*)"));
    dialog->setObjectName(QStringLiteral("OpenBank"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Once the dialog has gone: opening may ask more.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        QMetaObject::invokeMethod(
            this, [this, path] { openBank(path); }, Qt::QueuedConnection);
    });
    dialog->open();
}

bool TSPRT8::NoBankSaid()
{
    if (m_document.OpenedBank())
        return false;
    ShowResult(tr("No bank is open"));
    return true;
}

// Asked about unsaved changes, a text of tiles not yet saved is given its
// file and form at once.
bool TSPRT8::SaveBank()
{
    if (NoBankSaid())
        return false;
    if (m_bankSaveable)
        return SaveBankTo(m_bankPath);
    const QString path = QFileDialog::getSaveFileName(this, tr("Save Bank As"), m_bankPath);
    return !path.isEmpty() && SaveBankTo(path);
}

void TSPRT8::SaveBank1Click()
{
    if (m_document.OpenedBank() && !m_bankSaveable)
        SaveBankAs1Click();
    else
        SaveBank();
}

void TSPRT8::SaveBankAs1Click()
{
    if (NoBankSaid())
        return;
    auto *dialog = new QFileDialog(this, tr("Save Bank As"), m_bankPath);
    dialog->setObjectName(QStringLiteral("SaveBankAs"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        if (m_document.OpenedBank())
            SaveBankTo(path);
    });
    dialog->open();
}

bool TSPRT8::SaveBankTo(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const int error = WriteBankFile(LocalPath(path), *m_document.OpenedBank(),
                                    m_document.ChosenKind(), m_document.State().FormatIndex);
    if (error != 0) {
        ShowResult(tr("Cannot save %1: %2").arg(name, ErrorText(error)));
        return false;
    }
    m_bankPath = QFileInfo(path).absoluteFilePath();
    m_bankSaveable = true;
    m_document.MarkSaved();
    ShowResult(tr("Saved %1").arg(name));
    return true;
}

void TSPRT8::CloseBank1Click()
{
    if (NoBankSaid() || !KeepChangesAsked())
        return;
    m_document.CloseBank();
    m_bankPath.clear();
    ShowResult(tr("Closed the bank"));
}

bool TSPRT8::KeepChangesAsked()
{
    if (!m_document.Modified())
        return true;
    QMessageBox ask(QMessageBox::Warning, tr("Tilvarn"),
                    tr("%1 has changes that are not saved.").arg(QFileInfo(m_bankPath).fileName()),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    ask.setObjectName(QStringLiteral("UnsavedBank"));
    ask.setDefaultButton(QMessageBox::Save);
    ask.setEscapeButton(QMessageBox::Cancel);
    switch (ask.exec()) {
    case QMessageBox::Save:
        return SaveBank();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void TSPRT8::closeEvent(QCloseEvent *event)
{
    if (KeepChangesAsked())
        event->accept();
    else
        event->ignore();
}

void TSPRT8::PreviousSprite1Click()
{
    GoToSprite(m_document.CurrentSprite() - 1);
}

void TSPRT8::NextSprite1Click()
{
    GoToSprite(m_document.CurrentSprite() + 1);
}

void TSPRT8::GoToSprite1Click()
{
    if (NoBankSaid())
        return;
    auto *dialog = new QInputDialog(this);
    dialog->setObjectName(QStringLiteral("GoToSprite"));
    dialog->setWindowTitle(tr("Go to Sprite"));
    dialog->setInputMode(QInputDialog::IntInput);
    const int last = m_document.SpriteCount() - 1;
    dialog->setLabelText(tr("&Sprite, 0 to %1:").arg(last));
    dialog->setIntRange(0, last);
    dialog->setIntValue(m_document.CurrentSprite());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QInputDialog::intValueSelected, this, &TSPRT8::GoToSprite);
    dialog->open();
}

// Heard through the bank's item when it has the focus, else said.
void TSPRT8::GoToSprite(int sprite)
{
    if (NoBankSaid())
        return;
    if (!m_document.GoToSprite(sprite)) {
        ShowResult(sprite < 0 ? tr("First sprite") : tr("Last sprite"));
        return;
    }
    const QString where =
        tr("Sprite %1 of %2").arg(m_document.CurrentSprite()).arg(m_document.SpriteCount());
    if (m_bankView && m_bankView->hasFocus())
        ShowStatus(where);
    else
        ShowResult(where);
}

// The bank beside the grid while one is open, the caption with its name and
// a mark for unsaved changes; with none, the window as it always was.
void TSPRT8::ShowBank(unsigned aspects)
{
    const bool open = m_document.OpenedBank() != nullptr;
    if (open && !m_bankDock) {
        m_bankDock = new QDockWidget(this);
        m_bankDock->setObjectName(QStringLiteral("BankDock"));
        m_bankDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
        m_bankDock->setTitleBarWidget(new QWidget(m_bankDock));
        m_bankView = new BankView(m_document, m_bankDock);
        m_bankDock->setWidget(m_bankView);
        addDockWidget(Qt::RightDockWidgetArea, m_bankDock);
        connect(m_bankView, &BankView::spriteChosen, this, &TSPRT8::GoToSprite);
        aspects |= SpriteDocument::BankShown;
    }
    if (m_bankDock && (aspects & (SpriteDocument::BankShown | SpriteDocument::Kind))) {
        if (m_bankView->bankModel()->rowCount() != (open ? m_document.SpriteCount() : 0))
            m_bankView->bankModel()->reload();
        m_bankView->setFixedHeight(centralWidget()->height());
        m_bankView->viewport()->update();
        m_bankView->showCurrent();
        if (m_bankDock->isVisible() != open) {
            m_bankDock->setVisible(open);
            adjustSize();
            // Grown to the right, the window is moved back onto its screen.
            if (const QScreen *s = screen(); s && open) {
                const QRect room = s->availableGeometry();
                const QRect frame = frameGeometry();
                if (frame.right() > room.right())
                    move(std::max(room.left(), room.right() - frame.width()), pos().y());
            }
        }
    } else if (m_bankView && (aspects & SpriteDocument::Planes)) {
        m_bankView->bankModel()->spriteChanged(m_document.CurrentSprite());
    }
    if (open) {
        setWindowTitle(tr("Tilvarn - %1[*]").arg(QFileInfo(m_bankPath).fileName()));
        setWindowModified(m_document.Modified());
    } else if (aspects & SpriteDocument::BankShown) {
        setWindowTitle(tr("Tilvarn"));
        setWindowModified(false);
    }
}
