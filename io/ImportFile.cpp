// A dropped file, read with Qt, then taken in as every other import is.
#include "Import.h"

#include "DroppedFile.h"

ImportedFile ImportFile(const DroppedFile &file, const TileKind &kind, const ColourSet *shown)
{
    const DroppedBytes read = ReadDroppedFile(file, MostBytes(file.What, MostTilesText));
    Intake in;
    if (read.Refused)
        in.Refused = read.Refused;
    else
        // A text file is read as the clipboard's text, with as many tiles as
        // the print filter takes.
        in = TakeIn(ByteView(read.Bytes), file.What, KindLayout::Any, kind, MostTilesText, false,
                    shown);
    return {read.Opened, std::move(in)};
}
