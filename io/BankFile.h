// A file opened as a bank and written back in its own form, without Qt.
#pragma once

#include "Bank.h"
#include "Refusal.h"

#include "OutputFile.h"
#include <optional>

#include <string>
#include <string_view>

// The most bytes read as a bank: a ROM dump with its tiles inside.
inline constexpr std::size_t BankByteLimit = 8 * 1024 * 1024;

// A FIFO, a device or a socket is neither read as a bank nor saved over:
// NotAPlainFile (OutputFile.h).

struct BankRead {
    std::optional<Bank> Opened;
    std::optional<Refusal> Refused; // what the file held, when it was no bank
    int Error = 0;                  // errno, when it could not be read at all
    bool NeedsLayout = false;       // bytes of a name that says no layout
};

// A plain file's bytes; anything else (a folder, a FIFO, a device) is
// refused unopened, with Error set.
BankRead ReadBankFile(const std::string &path, const TileKind &kind);
// The same bytes read as raw tiles in `layout` from `offset` on, as asked
// for a file whose name says no layout.
BankRead ReadBankFile(const std::string &path, KindLayout layout, std::size_t offset);
// Bytes already read, known by their first bytes and then the name.
BankRead BankOf(std::string bytes, std::string_view name, const TileKind &kind);

// What Save writes: a raw bank's bytes, a sheet as a PNG of its tiles, and
// for a text, raw tiles in the layout its name gives (TileFileKinds) or
// else source in `format`, every sprite's lines with a blank line between.
std::string BankFileBytes(const Bank &bank, std::string_view name, const TileKind &kind,
                          int format);
// Whether a bank saved to `name` is written as source text.
bool SavedAsText(const Bank &bank, std::string_view name, const TileKind &kind);

// Writes whole or nothing through the one writer; 0, the errno, or
// NotAPlainFile for a target that is there but no plain file (through a
// link too), which is left as it is: a FIFO would wait for a reader.
int WriteBankFile(const std::string &path, const Bank &bank, const TileKind &kind, int format);
