// Writes one bank of four tiles in every dialect, for
// tests/dialects_assemble.sh to feed to the real tools:
//   bank.bin               the bank's 64 bytes
//   NAME.lines.txt         the bank in lines of bytes
//   NAME.pictures.txt      the bank one byte a line, beside its picture
// Usage: write_bank DIRECTORY
#include "Dialects.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

namespace
{

bool Write(const std::string &path, const void *data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary);
    out.write(static_cast<const char *>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: write_bank DIRECTORY\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    // Both ends of a byte and its middle first, so a sign or a lost leading
    // zero shows; then a step that visits no byte twice.
    std::array<std::uint8_t, 64> bank{0x00, 0xFF, 0x80, 0x7F, 0x01, 0xFE, 0x0A, 0xA0};
    for (std::size_t i = 8; i < bank.size(); ++i)
        bank[i] = static_cast<std::uint8_t>(i * 167 + 0x35);

    bool ok = Write(dir + "/bank.bin", bank.data(), bank.size());
    for (const Dialect &dialect : Dialects)
        for (const auto &[form, name] : {std::pair{DialectForm::Lines, ".lines.txt"},
                                         std::pair{DialectForm::Pictures, ".pictures.txt"}}) {
            const std::string text = DialectBank(dialect, bank, 16, form);
            ok = ok && Write(dir + '/' + dialect.Name + name, text.data(), text.size());
        }
    if (!ok) {
        std::fprintf(stderr, "write_bank: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
