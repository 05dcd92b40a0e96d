// The Edit menu's own work: undo and redo, the copies and the transforms.
#include "Sprite8unit.h"

#include "PlaneText.h"
#include "TileImage.h"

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

void TSPRT8::CopyBothLines1Click()
{
    CopyText(BuildBothLines(m_document.State()));
}

void TSPRT8::CopyInterleavedTile1Click()
{
    CopyText(BuildTileLine(m_document.State()));
}

void TSPRT8::CopyPlanarTile1Click()
{
    CopyText(BuildPlanarTileLine(m_document.State()));
}

void TSPRT8::CopyGraphicsRows1Click()
{
    CopyText(BuildGraphicsRows(m_document.State()));
}

void TSPRT8::CopyBinaryRows1Click()
{
    const SpriteState &s = m_document.State();
    CopyText(BuildBinaryRows(DarkFieldFocused() ? s.DarkPlane : s.LightPlane, s.FormatIndex));
    Announce(tr("Copied the binary rows of the %1").arg(PlaneName(m_lastField)));
}

// The image, one pixel per cell, for image editors and tile converters; the
// two lines beside it for text editors.
void TSPRT8::CopyasImage1Click()
{
    const Tile tile = m_document.Bytes();
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/png"), TilePng(tile));
    data->setImageData(TileImage(tile));
    data->setText(QString::fromLatin1(BuildBothLines(m_document.State())));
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
