// The clipboard's side of the import path: its text first, then its image.
#include "Import.h"

#include "ClipboardReader.h"
#include "ImageTile.h"
#include "TileImage.h"

namespace
{

Imported NothingImported(Refusal refusal)
{
    Imported imported;
    imported.Refused = std::move(refusal);
    return imported;
}

std::string_view View(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The image on the clipboard, after a text that did not read.
void ImportClipboardImage(ClipboardReader &clipboard, const TileKind &kind, bool noText,
                          Imported fromText, std::function<void(const Imported &)> done)
{
    clipboard.read(QStringLiteral("image/png"), ImageByteLimit,
                   [kind, noText, fromText = std::move(fromText),
                    done = std::move(done)](const ClipboardReply &png) {
                       using Status = ClipboardReply::Status;
                       // Bytes under the PNG type that are no PNG at all are no image.
                       if (png.status == Status::Ok && HasPngSignature(png.data)) {
                           const Imported image = ImportImage(png.data, "png", kind);
                           if (!image.Refused || noText)
                               return done(image);
                       } else if (noText && png.status == Status::TooLarge) {
                           return done(NothingImported({Refusal::Code::ImageFileTooLarge}));
                       } else if (noText && png.status == Status::NoAnswer) {
                           return done(NothingImported({Refusal::Code::NoAnswer}));
                       }
                       done(fromText);
                   });
}

} // namespace

void ImportClipboard(ClipboardReader &clipboard, PasteLayout layout, const TileKind &kind,
                     std::function<void(const Imported &)> done)
{
    clipboard.read(QLatin1String(ClipboardReader::PlainText), MostPastedText,
                   [&clipboard, layout, kind, done = std::move(done)](const ClipboardReply &text) {
                       using Status = ClipboardReply::Status;
                       if (text.status == Status::Busy)
                           return;
                       Imported fromText = text.status == Status::NoAnswer
                                               ? NothingImported({Refusal::Code::NoAnswer})
                                           : text.status == Status::TooLarge
                                               ? NothingImported({Refusal::Code::TextTooLong})
                                               : ImportText(View(text.data), layout, kind);
                       // A program that did not answer for its text is not asked again.
                       if (!fromText.Refused || text.status == Status::NoAnswer)
                           return done(fromText);
                       const bool noText = text.status == Status::Empty ||
                                           (text.status == Status::Ok && text.data.isEmpty());
                       ImportClipboardImage(clipboard, kind, noText, std::move(fromText), done);
                   });
}
