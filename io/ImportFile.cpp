// A dropped file, read with Qt, then taken as every other import is.
#include "Import.h"

#include "DroppedFile.h"

namespace
{

std::string_view View(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

Imported NothingImported(Refusal refusal)
{
    Imported imported;
    imported.Refused = std::move(refusal);
    return imported;
}

} // namespace

ImportedFile ImportFile(const DroppedFile &file, const TileKind &kind)
{
    const DroppedBytes read = ReadDroppedFile(file, MostTilesTextBytes);
    if (read.Refused)
        return {read.Opened, NothingImported(*read.Refused)};
    if (file.Image)
        return {true, ImportFileImage(
                          View(read.Bytes),
                          file.Path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive), kind)};
    // A .bin file's layout is the one chosen in the Tile menu.
    if (file.Tiles)
        return {true, ImportRawTiles(View(read.Bytes),
                                     *TileFileLayout(file.Path.toStdString(), kind.Layout),
                                     kind.LsbFirst)};
    // The file's own bytes, as the clipboard's text is read, and a text of
    // many tiles as long as the print filter's.
    return {true, ImportFileText(View(read.Bytes), kind)};
}
