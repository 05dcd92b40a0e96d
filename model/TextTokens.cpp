#include "TextTokens.h"

#include <bit>
#include <iterator>

namespace paste
{

namespace
{

// Directives that may stand before the values of a line, and those whose
// lines are read in a whole source file without holding any data.
constexpr DirectiveRow Directives[] = {
    {"db", Token::ByteDirective},
    {".db", Token::ByteDirective},
    {"defb", Token::ByteDirective},
    {".defb", Token::ByteDirective},
    {"byte", Token::ByteDirective},
    {".byte", Token::ByteDirective},
    {"dc.b", Token::ByteDirective},
    {".dc.b", Token::ByteDirective},
    {"!byte", Token::ByteDirective},
    {"!by", Token::ByteDirective},
    {"!08", Token::ByteDirective},
    {"!8", Token::ByteDirective},
    {"dw", Token::WordDirective},
    {".dw", Token::WordDirective},
    {"dc.w", Token::WideDirective},
    {".dc.w", Token::WideDirective},
    {".word", Token::WideDirective},
    {"defw", Token::WideDirective},
    {"!word", Token::WideDirective},
    {"!wo", Token::WideDirective},
    {"!16", Token::WideDirective},
    {"data", Token::DataStatement},
    {"rem", Token::Remark},
    // Sections, placement, alignment, exports and other files' text.
    {"section", Token::NoDataDirective},
    {".section", Token::NoDataDirective},
    {".segment", Token::NoDataDirective},
    {".area", Token::NoDataDirective},
    {".text", Token::NoDataDirective},
    {".data", Token::NoDataDirective},
    {".rodata", Token::NoDataDirective},
    {"org", Token::NoDataDirective},
    {".org", Token::NoDataDirective},
    {"align", Token::NoDataDirective},
    {".align", Token::NoDataDirective},
    {".balign", Token::NoDataDirective},
    {".p2align", Token::NoDataDirective},
    {"even", Token::NoDataDirective},
    {".even", Token::NoDataDirective},
    {"cnop", Token::NoDataDirective},
    {"processor", Token::NoDataDirective},
    {"export", Token::NoDataDirective},
    {".export", Token::NoDataDirective},
    {"global", Token::NoDataDirective},
    {".global", Token::NoDataDirective},
    {".globl", Token::NoDataDirective},
    {"public", Token::NoDataDirective},
    {"xdef", Token::NoDataDirective},
    {"xref", Token::NoDataDirective},
    {".type", Token::NoDataDirective},
    {".size", Token::NoDataDirective},
    {".file", Token::NoDataDirective},
    {".ident", Token::NoDataDirective},
    {"equ", Token::Equate},
    {".equ", Token::NoDataDirective},
    {"end", Token::NoDataDirective},
    {".end", Token::NoDataDirective},
    {"include", Token::NoDataDirective},
    {".include", Token::NoDataDirective},
    {"#include", Token::NoDataDirective},
    {"#pragma", Token::NoDataDirective},
    {"#if", Token::NoDataDirective},
    {"#ifdef", Token::NoDataDirective},
    {"#ifndef", Token::NoDataDirective},
    {"#elif", Token::NoDataDirective},
    {"#else", Token::NoDataDirective},
    {"#endif", Token::NoDataDirective},
    {"#undef", Token::NoDataDirective},
    {"#define", Token::Define},
    {"incbin", Token::IncludeBinary},
    {".incbin", Token::IncludeBinary},
};

// Reads `digits` in `base`; the value stops growing past a byte, so long
// words cannot overflow. Returns false unless every character is a digit.
bool ReadDigits(std::string_view digits, unsigned base, unsigned &value)
{
    if (digits.empty())
        return false;
    value = 0;
    for (char c : digits) {
        const unsigned digit = DigitOf(c);
        if (digit >= base)
            return false;
        value = value > ByteMax ? value : value * base + digit;
    }
    return true;
}

// Whether a word starting with `c` may be written in notation `n`.
constexpr bool MayStart(const Notation &n, char c)
{
    if (!n.Prefix.empty())
        return Lower(c) == n.Prefix[0];
    return c >= '0' && c <= '9';
}

// For each first character, the rows of Notations that may match.
constexpr std::array<std::uint16_t, 256> RowsByFirst = [] {
    static_assert(std::size(Notations) <= 16);
    std::array<std::uint16_t, 256> rows{};
    for (std::size_t c = 0; c < rows.size(); ++c)
        for (std::size_t i = 0; i < std::size(Notations); ++i)
            if (MayStart(Notations[i], static_cast<char>(c)))
                rows[c] = static_cast<std::uint16_t>(rows[c] | 1u << i);
    return rows;
}();

// Whether `word`, whose first character fits, is written in notation `n`
// apart from its digits.
bool HasAffixes(std::string_view word, const Notation &n)
{
    if (word.size() < n.Prefix.size() + n.Suffix.size())
        return false;
    for (std::size_t i = 1; i < n.Prefix.size(); ++i)
        if (Lower(word[i]) != n.Prefix[i])
            return false;
    const std::size_t end = word.size() - n.Suffix.size();
    for (std::size_t i = 0; i < n.Suffix.size(); ++i)
        if (Lower(word[end + i]) != n.Suffix[i])
            return false;
    return true;
}

Word ReadNumber(std::string_view word, bool inC)
{
    for (unsigned rows = RowsByFirst[static_cast<unsigned char>(word.front())]; rows != 0;
         rows &= rows - 1) {
        const Notation &n = Notations[std::countr_zero(rows)];
        if (!HasAffixes(word, n))
            continue;
        std::string_view digits =
            word.substr(n.Prefix.size(), word.size() - n.Prefix.size() - n.Suffix.size());
        if ((n.Flags & CSuffix) && digits.size() > 1 && Lower(digits.back()) == 'u')
            digits.remove_suffix(1);
        unsigned base = n.Base;
        const bool octal = (n.Flags & OctalInC) && inC && digits.size() > 1 && digits[0] == '0';
        if (octal)
            base = 8;
        Word w;
        if (!ReadDigits(digits, base, w.Value)) {
            if (octal && ReadDigits(digits, n.Base, w.Value))
                return {Token::Bad, Fault::NotOctal, 0};
            continue;
        }
        if (w.Value > ByteMax)
            return {Token::Big, Fault::TooBig, 0};
        w.Kind = Token::Number;
        return w;
    }
    return {Token::Bad, Fault::NotANumber, 0};
}

bool IsName(std::string_view word)
{
    if (!IsLetter(word.front()))
        return false;
    for (char c : word)
        if (!IsLetter(c) && !IsDecimal(c))
            return false;
    return true;
}

const DirectiveRow *FindDirective(std::string_view word)
{
    for (const DirectiveRow &d : Directives)
        if (SameWord(word, d.Name))
            return &d;
    return nullptr;
}

} // namespace

Word Classify(std::string_view word, bool inC)
{
    if (word.front() == GraphicsRowMark)
        return {Token::Row, Fault::None, 0};
    if (!IsLetter(word.front())) { // every notation starts with a digit or its mark
        const Word number = ReadNumber(word, inC);
        // "#define", a directive where "#" marks a number.
        if (number.Why == Fault::NotANumber)
            if (const DirectiveRow *d = FindDirective(word))
                return {d->Kind, Fault::None, 0};
        return number;
    }
    if (const DirectiveRow *d = FindDirective(word))
        return {d->Kind, Fault::None, 0};
    return {IsName(word) ? Token::Name : Token::Bad, Fault::NotANumber, 0};
}

} // namespace paste
