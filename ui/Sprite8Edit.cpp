// The Edit menu's own work: undo and redo, the copies and the transforms.
#include "Sprite8unit.h"

#include "Colors.h"
#include "ColourChoice.h"
#include "Dialects.h"
#include "MachinePalette.h"
#include "PlaneText.h"
#include "TileQImage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void TSPRT8::Undo1Click()
{
    m_document.Undo();
}

void TSPRT8::Redo1Click()
{
    m_document.Redo();
}

// Every copy covers the whole sprite, each byte as the kind of tile writes it.
void TSPRT8::CopyBothLines1Click()
{
    const SpriteDocument &d = m_document;
    CopyText(BuildSpriteLines(d.Sprite(), d.State().FormatIndex, d.ChosenKind()));
}

void TSPRT8::CopyInterleavedTile1Click()
{
    const SpriteDocument &d = m_document;
    CopyText(BuildTileLines(d.Sprite(), d.State().FormatIndex, InterleavedLayout, d.ChosenKind()));
}

void TSPRT8::CopyPlanarTile1Click()
{
    const SpriteDocument &d = m_document;
    CopyText(BuildTileLines(d.Sprite(), d.State().FormatIndex, PlanarLayout, d.ChosenKind()));
}

void TSPRT8::CopyGraphicsRows1Click()
{
    CopyText(BuildGraphicsRows(m_document.Sprite(), m_document.ChosenKind()));
}

void TSPRT8::CopyBinaryRows1Click()
{
    const SpriteDocument &d = m_document;
    CopyText(
        BuildBinaryRows(d.Sprite(), DarkFieldFocused(), d.State().FormatIndex, d.ChosenKind()));
    Announce(tr("Copied the binary rows of the %1").arg(PlaneName(m_lastField)));
}

// The whole sprite, every tile, as the dialect's tool takes it.
void TSPRT8::CopyAs(int dialect)
{
    const SpriteDocument &d = m_document;
    const Dialect &row = Dialects[static_cast<std::size_t>(dialect)];
    CopyText(DialectSprite(row, SpriteOrder(d.Sprite(), d.ChosenKind()), DialectForm::Lines));
    ShowResult(tr("Copied as %1").arg(QString::fromUtf8(row.Caption)));
}

// The image, one pixel per cell in the colours shown, for image editors and
// tile converters; the lines beside it for text editors. With the greys, the
// greyscale image every other copy makes; in colours, the indexed sheet of
// its tiles that --print png writes in them.
void TSPRT8::CopyasImage1Click()
{
    const SpriteDocument &d = m_document;
    const int tiles = d.ChosenKind().Tiles();
    auto *data = new QMimeData;
    if (const ColourSet *shown = ReadingColours()) {
        const std::string png = SheetPng(std::span(d.Sprite().Tiles).first(std::size_t(tiles)), 1,
                                         SheetColours(*shown));
        const QByteArray bytes(png.data(), qsizetype(png.size()));
        data->setData(QStringLiteral("image/png"), bytes);
        data->setImageData(QImage::fromData(bytes, "PNG"));
    } else {
        data->setData(QStringLiteral("image/png"), SpritePngBytes(d.Sprite(), tiles));
        data->setImageData(SpriteImage(d.Sprite(), tiles));
    }
    data->setText(
        QString::fromLatin1(BuildSpriteLines(d.Sprite(), d.State().FormatIndex, d.ChosenKind())));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TSPRT8::TransformSprite(Transform transform)
{
    m_document.Transform(transform);
}

// The text copies: plain text and nothing else.
void TSPRT8::CopyText(const std::string &text)
{
    QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
}

void TSPRT8::CopyPalette(int machine)
{
    CopyText(PaletteLine(machine, ColoursOf(ShownColourChoice()), m_document.State().FormatIndex));
    ShowResult(tr("Copied the %1 palette").arg(tr(PaletteMachines[machine].Caption)));
}
