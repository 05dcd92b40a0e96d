// The clipboard's side of the import path: its text first, then its image.
#include "Import.h"

#include "ClipboardReader.h"
#include "ImageTile.h"
#include "TileImage.h"

namespace
{

Intake Refused(Refusal refusal)
{
    Intake in;
    in.Refused = std::move(refusal);
    return in;
}

// The image on the clipboard, after a text that did not read.
void ImportClipboardImage(ClipboardReader &clipboard, const TileKind &kind,
                          std::optional<ColourSet> shown, bool noText, Intake fromText,
                          std::function<void(const Intake &)> done)
{
    clipboard.read(QStringLiteral("image/png"), ImageByteLimit,
                   [kind, shown, noText, fromText = std::move(fromText),
                    done = std::move(done)](const ClipboardReply &png) {
                       using Status = ClipboardReply::Status;
                       // Bytes under the PNG type that are no PNG at all are no image.
                       if (png.status == Status::Ok && HasPngSignature(png.data)) {
                           const Intake image =
                               TakeIn(ByteView(png.data), Content::Image("png"), KindLayout::Any,
                                      kind, 0, false, shown ? &*shown : nullptr);
                           if (!image.Refused || noText)
                               return done(image);
                       } else if (noText && png.status == Status::TooLarge) {
                           return done(Refused({Refusal::Code::ImageFileTooLarge}));
                       } else if (noText && png.status == Status::NoAnswer) {
                           return done(Refused({Refusal::Code::NoAnswer}));
                       }
                       done(fromText);
                   });
}

} // namespace

void ImportClipboard(ClipboardReader &clipboard, KindLayout layout, const TileKind &kind,
                     std::optional<ColourSet> shown, std::function<void(const Intake &)> done)
{
    clipboard.read(
        QLatin1String(ClipboardReader::PlainText), MostPastedText,
        [&clipboard, layout, kind, shown, done = std::move(done)](const ClipboardReply &text) {
            using Status = ClipboardReply::Status;
            if (text.status == Status::Busy)
                return;
            Intake fromText =
                text.status == Status::NoAnswer ? Refused({Refusal::Code::NoAnswer})
                : text.status == Status::TooLarge
                    ? Refused({Refusal::Code::TextTooLong})
                    : TakeIn(ByteView(text.data), Content::Text(), layout, kind, MostPastedText);
            // A program that did not answer for its text is not asked again.
            if (!fromText.Refused || text.status == Status::NoAnswer)
                return done(fromText);
            const bool noText =
                text.status == Status::Empty || (text.status == Status::Ok && text.data.isEmpty());
            ImportClipboardImage(clipboard, kind, shown, noText, std::move(fromText), done);
        });
}
