#include "PasteText.h"

#include "Formats.h"
#include "Palette.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>

// The reader is a tokenizer (separators, comments, punctuation, words) and a
// grammar table that says, token by token, what is data. A word is classified
// once: a byte in one of the notations below, a graphics row, a directive, a
// name, or something that can be none of them. Each character is looked at a
// bounded number of times, so the time grows with the text's length alone.

namespace
{

constexpr std::size_t PlaneSize = SpriteSide;
constexpr std::size_t TileSize = 2 * SpriteSide;
constexpr std::size_t RowPixels = SpriteSide;
constexpr std::size_t TileRows = SpriteSide;
constexpr std::size_t SpriteSize = MostTiles * TileSize;
constexpr unsigned ByteMax = 0xFF;
// A quoted word longer than this is cut short in the message.
constexpr std::size_t MostShown = 24;

// --- Characters and tokens ----------------------------------------------------

enum class Token : std::uint8_t {
    End,
    Break,
    Open,
    Close,
    Equals,
    Colon,
    LeftParen,    // a cast's, or part of a declaration
    RightParen,   //
    LeftBracket,  // a list's, or part of a declaration
    RightBracket, //
    DeclPunct,    // < > *: only ever part of a declaration
    Word,         // a word before it is classified as one of those below
    Number,
    Row,
    ByteDirective,
    WordDirective,
    DataStatement,   // BASIC's DATA, maybe after a line number
    Remark,          // BASIC's REM, maybe after a line number
    NoDataDirective, // the rest of its line holds no data
    Define,          // #define: its value in braces is data
    IncludeBinary,   // incbin: the data is in another file
    Equate,          // "name EQU value": a constant, no data
    Name,
    Big, // a number past a byte
    Bad,
};
constexpr std::size_t TokenCount = static_cast<std::size_t>(Token::Bad) + 1;

enum CharKind : std::uint8_t { WordChar, Separator, Break, Semicolon, Slash, Punct };

struct CharTable {
    std::array<CharKind, 256> Kind{};
    std::array<Token, 256> PunctToken{};
    std::array<bool, 256> Letter{}; // starts a name: a-z, A-Z, _ and .
};

constexpr CharTable Chars = [] {
    CharTable t;
    for (char c : {' ', '\t', '\v', '\f', ','})
        t.Kind[static_cast<unsigned char>(c)] = Separator;
    t.Kind['\n'] = t.Kind['\r'] = Break;
    t.Kind[';'] = Semicolon;
    t.Kind['/'] = Slash;
    for (char c : {'{', '}', '=', ':', '[', ']', '(', ')', '<', '>', '*'}) {
        t.Kind[static_cast<unsigned char>(c)] = Punct;
        t.PunctToken[static_cast<unsigned char>(c)] = Token::DeclPunct;
    }
    t.PunctToken['{'] = Token::Open;
    t.PunctToken['}'] = Token::Close;
    t.PunctToken['='] = Token::Equals;
    t.PunctToken[':'] = Token::Colon;
    t.PunctToken['('] = Token::LeftParen;
    t.PunctToken[')'] = Token::RightParen;
    t.PunctToken['['] = Token::LeftBracket;
    t.PunctToken[']'] = Token::RightBracket;
    for (int c = 0; c < 26; ++c)
        t.Letter[static_cast<std::size_t>('a' + c)] = t.Letter[static_cast<std::size_t>('A' + c)] =
            true;
    t.Letter['_'] = t.Letter['.'] = true;
    return t;
}();

constexpr char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Digit values; anything that is no digit in any base is 16 or more.
constexpr std::array<std::uint8_t, 256> Digits = [] {
    std::array<std::uint8_t, 256> d{};
    d.fill(0xFF);
    for (std::uint8_t i = 0; i < 16; ++i)
        d[static_cast<unsigned char>(HexDigits[i])] =
            d[static_cast<unsigned char>(Lower(HexDigits[i]))] = i;
    return d;
}();

CharKind KindOf(char c)
{
    return Chars.Kind[static_cast<unsigned char>(c)];
}

unsigned DigitOf(char c)
{
    return Digits[static_cast<unsigned char>(c)];
}

bool IsLetter(char c)
{
    return Chars.Letter[static_cast<unsigned char>(c)];
}

bool IsDecimal(char c)
{
    return c >= '0' && c <= '9';
}

// Whether `word` is `lower` in any case.
bool SameWord(std::string_view word, std::string_view lower)
{
    if (word.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (Lower(word[i]) != lower[i])
            return false;
    return true;
}

struct Tokenizer {
    std::string_view Text;
    std::size_t At = 0;

    // The next token and, for a word, its text. Separators and comments are
    // skipped; a block comment over lines counts as one line break.
    Token Next(std::string_view &word)
    {
        const char *const text = Text.data();
        for (;;) {
            while (At < Text.size() && KindOf(text[At]) == Separator)
                ++At;
            if (At == Text.size())
                break;
            const char c = text[At];
            const CharKind kind = KindOf(c);
            if (kind == WordChar) [[likely]] {
                if (c == '#' && HashComment()) {
                    SkipLine();
                    continue;
                }
                if (c == '\\' && ContinuesLine(At + 1)) {
                    ++At;
                    continue;
                }
                return NextWord(word);
            }
            if (kind == Break) {
                ++At;
                return Token::Break;
            }
            if (kind == Punct) {
                ++At;
                return Chars.PunctToken[static_cast<unsigned char>(c)];
            }
            if (kind == Semicolon || (kind == Slash && CommentAt(At + 1) && Text[At + 1] == '/')) {
                SkipLine();
                continue;
            }
            if (kind == Slash && CommentAt(At + 1)) {
                if (SkipBlockComment())
                    return Token::Break;
                continue;
            }
            return NextWord(word); // a slash of its own is part of a word
        }
        return Token::End;
    }

private:
    Token NextWord(std::string_view &word)
    {
        const std::size_t start = At++;
        const char *const text = Text.data();
        for (;;) {
            while (At < Text.size() && KindOf(text[At]) == WordChar)
                ++At;
            if (At == Text.size() || Text[At] != '/' || CommentAt(At + 1))
                break;
            ++At;
        }
        word = Text.substr(start, At - start);
        if (word.size() > 1 && word.back() == '\\' && ContinuesLine(At))
            word.remove_suffix(1);
        return Token::Word;
    }

    // "# ..." is a comment, as in Python; "#3C" and "#define" are words.
    bool HashComment() const
    {
        if (At + 1 == Text.size())
            return true;
        const char next = Text[At + 1];
        return !IsDecimal(next) && !IsLetter(next);
    }

    // Whether only blanks stand between `i` and the line's end, so that the
    // backslash before `i` continues the line, as in a C macro.
    bool ContinuesLine(std::size_t i) const
    {
        while (i < Text.size() && KindOf(Text[i]) == Separator && Text[i] != ',')
            ++i;
        return i == Text.size() || KindOf(Text[i]) == Break;
    }

    // Whether the slash before `i` starts a comment.
    bool CommentAt(std::size_t i) const
    {
        return i < Text.size() && (Text[i] == '/' || Text[i] == '*');
    }

    void SkipLine()
    {
        while (At < Text.size() && KindOf(Text[At]) != Break)
            ++At;
    }

    // Returns whether the comment holds a line break. One never closed runs
    // to the end of the text, where nothing more can be data.
    bool SkipBlockComment()
    {
        bool broke = false;
        for (At += 2; At < Text.size(); ++At) {
            if (Text[At] == '*' && At + 1 < Text.size() && Text[At + 1] == '/') {
                At += 2;
                return broke;
            }
            broke = broke || KindOf(Text[At]) == Break;
        }
        return broke;
    }
};

// --- Words --------------------------------------------------------------------

struct DirectiveRow {
    std::string_view Name; // matched in any case
    Token Kind;
};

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
    {"dw", Token::WordDirective},
    {".dw", Token::WordDirective},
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

enum class Fault : std::uint8_t { None, NotANumber, TooBig, NotOctal };

struct Word {
    Token Kind = Token::Bad;
    Fault Why = Fault::None;
    unsigned Value = 0;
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

// --- Grammar ------------------------------------------------------------------

enum class State : std::uint8_t {
    Start,       // a line begins: a label, directive, declaration or values may follow
    Labelled,    // after "name:"
    Named,       // after a first name: a label, or the start of a declaration
    Directed,    // after a byte directive, or a type of that name ("byte tile[8] =")
    Declared,    // inside a declaration, waiting for its "="
    Assigned,    // after the declaration's "=", waiting for its "{"
    Values,      // reading bytes or graphics rows
    Words,       // after dw: graphics rows only
    Numbered,    // after a line's first byte: BASIC's line number when DATA follows
    NumberedBig, // after a line's first number, past a byte: only a line number
    Cast,        // inside "(unsigned char)" before a value
    NoData,      // after a directive whose line holds no data, unless it is a label
    Ignoring,    // the rest of such a line
    Defining,    // after "#define"
    Defined,     // after "#define NAME": data only in braces
};
constexpr std::size_t StateCount = static_cast<std::size_t>(State::Defined) + 1;

enum class Act : std::uint8_t {
    Skip,
    Data,
    Open,
    Close,
    Remember,       // the word that a later refusal of the line blames
    RefuseWord,     // this token is not data
    RefuseFirst,    // the remembered word begins no label or declaration
    RefuseWordSize, // bytes after dw
    LineNumber,     // the line's first byte was its number
    RefuseInFile,   // incbin: names the file
};

struct Rule {
    State Next;
    Act Do;
};

using GrammarTable = std::array<std::array<Rule, TokenCount>, StateCount>;

constexpr GrammarTable Grammar = [] {
    GrammarTable g{};
    const auto rule = [&g](State s, std::initializer_list<Token> tokens, State next, Act act) {
        for (Token t : tokens)
            g[static_cast<std::size_t>(s)][static_cast<std::size_t>(t)] = {next, act};
    };
    using enum Token;
    using enum State;
    // Whatever a state does not name below is not data there.
    for (std::size_t s = 0; s < StateCount; ++s)
        for (std::size_t t = 0; t < TokenCount; ++t)
            g[s][t] = {static_cast<State>(s), Act::RefuseWord};
    for (State s : {Named, Declared, Assigned, NumberedBig, Cast})
        for (std::size_t t = 0; t < TokenCount; ++t)
            g[static_cast<std::size_t>(s)][t] = {s, Act::RefuseFirst};
    // Directives' names are names too in a declaration: "uint8_t data[8] =".
    const auto namesInDeclarations = {Name,       ByteDirective,   WordDirective, DataStatement,
                                      Remark,     NoDataDirective, Equate,        LeftParen,
                                      RightParen, LeftBracket,     RightBracket,  DeclPunct};

    for (State s : {Start, Labelled}) {
        rule(s, {Break}, Start, Act::Skip);
        rule(s, {Open}, Values, Act::Open);
        rule(s, {Close}, Values, Act::Close);
        rule(s, {Row}, Values, Act::Data);
        rule(s, {ByteDirective, DataStatement}, Directed, Act::Remember);
        rule(s, {WordDirective}, Words, Act::Remember);
        rule(s, {Name}, Named, Act::Remember);
        rule(s, {NoDataDirective, Remark}, NoData, Act::Skip);
        rule(s, {Define}, Defining, Act::Skip);
        rule(s, {IncludeBinary}, Start, Act::RefuseInFile);
        rule(s, {LeftParen}, Cast, Act::Remember);
        // A Python list's rows: "[1, 2],".
        rule(s, {LeftBracket, RightBracket}, Values, Act::Skip);
    }
    rule(Start, {Number}, Numbered, Act::Data);
    rule(Start, {Big}, NumberedBig, Act::Remember);
    rule(Labelled, {Number}, Values, Act::Data);
    rule(Labelled, {Colon}, Labelled, Act::Skip); // "name::"

    rule(Named, namesInDeclarations, Declared, Act::Skip);
    rule(Named, {Colon}, Labelled, Act::Skip);
    rule(Named, {ByteDirective}, Directed, Act::Skip); // a label without its colon
    rule(Named, {WordDirective}, Words, Act::Remember);
    rule(Named, {IncludeBinary}, Start, Act::RefuseInFile);
    rule(Named, {Equate}, Ignoring, Act::Skip);
    rule(Named, {Break, Number, Big, Bad}, Declared, Act::Skip);
    rule(Named, {Equals}, Assigned, Act::Skip);

    rule(Directed, {Break}, Start, Act::Skip);
    rule(Directed, {Number, Row}, Values, Act::Data);
    rule(Directed, {Name}, Declared, Act::Remember);
    // The directive's name was a name: "data:", "data = [", "data[8] =".
    rule(Directed, {Colon}, Labelled, Act::Skip);
    rule(Directed, {Equals}, Assigned, Act::Skip);
    rule(Directed, {LeftBracket}, Declared, Act::Skip);

    // "static const uint8_t tile[16] =", "std::array<uint8_t, 16> tile =".
    rule(Declared, namesInDeclarations, Declared, Act::Skip);
    rule(Declared, {Break, Number, Big, Bad, Colon}, Declared, Act::Skip);
    rule(Declared, {Equals}, Assigned, Act::Skip);
    rule(Assigned, {Break}, Assigned, Act::Skip);
    rule(Assigned, {Open}, Values, Act::Open);
    rule(Assigned, {LeftBracket}, Values, Act::Skip); // "tile = ["

    for (State s : {Values, Numbered}) {
        rule(s, {Break}, Start, Act::Skip);
        rule(s, {Number, Row}, Values, Act::Data);
        rule(s, {Open}, Values, Act::Open);
        rule(s, {Close}, Values, Act::Close);
        rule(s, {LeftBracket, RightBracket}, Values, Act::Skip);
        rule(s, {LeftParen}, Cast, Act::Remember);
    }
    // "10 DATA 60, 102", "20 REM lantern", "30 END".
    rule(Numbered, {DataStatement}, Directed, Act::LineNumber);
    rule(Numbered, {Remark, NoDataDirective}, Ignoring, Act::LineNumber);
    rule(NumberedBig, {DataStatement}, Directed, Act::Skip);
    rule(NumberedBig, {Remark, NoDataDirective}, Ignoring, Act::Skip);

    // "(unsigned char)0x3C".
    rule(Cast, {Name, ByteDirective}, Cast, Act::Skip);
    rule(Cast, {RightParen}, Values, Act::Skip);

    for (State s : {NoData, Ignoring})
        for (std::size_t t = 0; t < TokenCount; ++t)
            g[static_cast<std::size_t>(s)][t] = {Ignoring, Act::Skip};
    rule(NoData, {Colon}, Labelled, Act::Skip); // "even:" is a label
    rule(NoData, {Break}, Start, Act::Skip);
    rule(Ignoring, {Break}, Start, Act::Skip);

    // "#define NAME { ... }"; an include guard's or a constant's line holds no data.
    for (std::size_t t = 0; t < TokenCount; ++t) {
        g[static_cast<std::size_t>(Defining)][t] = {Ignoring, Act::Skip};
        g[static_cast<std::size_t>(Defined)][t] = {Ignoring, Act::Skip};
    }
    rule(Defining, namesInDeclarations, Defined, Act::Skip);
    rule(Defining, {Break}, Start, Act::Skip);
    rule(Defined, {Open}, Values, Act::Open);
    rule(Defined, {Break}, Start, Act::Skip);

    rule(Words, {Break}, Start, Act::Skip);
    rule(Words, {Row}, Words, Act::Data);
    rule(Words, {Number, Big}, Words, Act::RefuseWordSize);
    return g;
}();

// --- Messages -----------------------------------------------------------------

// Control (Cc), format (Cf), line separator (Zl) and paragraph separator (Zp)
// characters as of Unicode 15.
constexpr std::pair<char32_t, char32_t> Hidden[] = {
    {0x0, 0x1F},        {0x7F, 0x9F},       {0xAD, 0xAD},       {0x600, 0x605},
    {0x61C, 0x61C},     {0x6DD, 0x6DD},     {0x70F, 0x70F},     {0x890, 0x891},
    {0x8E2, 0x8E2},     {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool IsHidden(char32_t c)
{
    for (const auto &[first, last] : Hidden)
        if (c >= first && c <= last)
            return true;
    return false;
}

// The length of the valid UTF-8 sequence at the start of `s` and its code
// point, or 0 for a broken one.
std::size_t DecodeUtf8(std::string_view s, char32_t &c)
{
    const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned lead = byte(0);
    std::size_t length;
    char32_t least;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, least = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, least = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, least = 0x10000, c = lead & 0x07;
    } else {
        return 0;
    }
    if (s.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    return c < least || c > 0x10FFFF || surrogate ? 0 : length;
}

void AppendHex(std::string &out, unsigned value, int digits)
{
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += HexDigits[(value >> shift) & 0xF];
}

PastedText TextRefused(Refusal::Code what, std::string_view word = {}, std::size_t count = 0)
{
    PastedText result;
    result.Refused = Refusal{what, std::string(word), count};
    return result;
}

PastedText RefusedWord(std::string_view word, Fault why)
{
    switch (why) {
    case Fault::TooBig:
        return TextRefused(Refusal::Code::TooBig, word);
    case Fault::NotOctal:
        return TextRefused(Refusal::Code::NotOctal, word);
    default:
        return TextRefused(Refusal::Code::NotANumber, word);
    }
}

bool HoldsNoText(std::string_view text)
{
    for (char c : text)
        if (c == ',' || (KindOf(c) != Separator && KindOf(c) != Break))
            return false;
    return true;
}

// --- Reading ------------------------------------------------------------------

struct Values {
    std::array<std::uint8_t, SpriteSize> Bytes{};
    std::size_t ByteCount = 0; // every byte read, even past the array
    SpriteBytes Rows;
    std::size_t RowCount = 0;
    // Bytes on the first four lines that hold any, and how many lines do.
    std::array<std::size_t, 4> LineCounts{};
    std::size_t Lines = 0;
    std::size_t LastLine = SIZE_MAX;
    // Reading many tiles: every byte, and how many each line holds.
    std::vector<std::uint8_t> *All = nullptr;
    std::vector<std::size_t> *AllLines = nullptr;
    // The greys a graphics row may hold.
    TileKind Kind{};
};

// Adds a graphics row (`01233210); returns a refusal when it is none.
std::optional<PastedText> AddRow(std::string_view word, Values &v)
{
    const std::string_view digits = word.substr(1);
    unsigned light = 0, dark = 0;
    for (char c : digits) {
        const unsigned grey = static_cast<unsigned>(c - '0');
        if (grey >= static_cast<unsigned>(PaletteSize))
            return TextRefused(Refusal::Code::NotGraphicsRow, word);
        if (!v.Kind.Allows(static_cast<int>(grey)))
            return TextRefused(Refusal::Code::GreyInGlyph, word);
        light = (light << 1) | static_cast<unsigned>(Palette[grey].LightBit);
        dark = (dark << 1) | static_cast<unsigned>(Palette[grey].DarkBit);
    }
    if (digits.size() != RowPixels)
        return TextRefused(Refusal::Code::RowWidth, {}, digits.size());
    if (v.RowCount < MostTiles * TileRows) {
        Tile &tile = v.Rows.Tiles[v.RowCount / TileRows];
        tile.Light[v.RowCount % TileRows] = static_cast<std::uint8_t>(light);
        tile.Dark[v.RowCount % TileRows] = static_cast<std::uint8_t>(dark);
    }
    ++v.RowCount;
    return std::nullopt;
}

// Takes back the first byte of the current line.
void DropLineNumber(Values &v)
{
    if (v.All) {
        v.All->pop_back();
        if (--v.AllLines->back() == 0)
            v.AllLines->pop_back();
    }
    --v.ByteCount;
    if (v.Lines <= v.LineCounts.size())
        --v.LineCounts[v.Lines - 1];
    --v.Lines;
    v.LastLine = SIZE_MAX;
}

// The file an incbin line names: quoted, or its first word.
std::string_view IncludedFile(std::string_view rest)
{
    std::size_t at = 0;
    while (at < rest.size() && KindOf(rest[at]) == Separator)
        ++at;
    rest.remove_prefix(at);
    if (!rest.empty() && (rest[0] == '"' || rest[0] == '\'' || rest[0] == '<')) {
        const char close = rest[0] == '<' ? '>' : rest[0];
        const std::size_t end = rest.find(close, 1);
        const std::size_t line = rest.find_first_of("\r\n");
        if (end != std::string_view::npos && end < line)
            return rest.substr(1, end - 1);
    }
    std::size_t end = 0;
    while (end < rest.size() && KindOf(rest[end]) == WordChar)
        ++end;
    return rest.substr(0, end);
}

inline void AddByte(unsigned value, std::size_t line, Values &v)
{
    if (v.All) {
        v.All->push_back(static_cast<std::uint8_t>(value));
        if (line != v.LastLine)
            v.AllLines->push_back(0);
        ++v.AllLines->back();
    }
    if (v.ByteCount < SpriteSize)
        v.Bytes[v.ByteCount] = static_cast<std::uint8_t>(value);
    ++v.ByteCount;
    if (line != v.LastLine) {
        ++v.Lines;
        v.LastLine = line;
    }
    if (v.Lines <= v.LineCounts.size())
        ++v.LineCounts[v.Lines - 1];
}

// The tile whose bytes start at `first`.
Tile InLayout(const Values &v, const TileLayout &layout, std::size_t first = 0)
{
    return FromLaidOut(v.Bytes.data() + first, layout);
}

// Lines of exactly one plane each: what Copy Both Lines writes, for `planes`
// planes.
bool PlaneLines(const Values &v, std::size_t planes)
{
    if (v.Lines != planes)
        return false;
    for (std::size_t line = 0; line < planes; ++line)
        if (v.LineCounts[line] != PlaneSize)
            return false;
    return true;
}

// The layout of whole tiles: the one asked for, else the kind's, else two
// lines of 8 (or four, for two tiles) are planes in turn and anything else
// interleaved rows.
const TileLayout &LayoutOf(const Values &v, PasteLayout layout, const TileKind &kind,
                           std::size_t tiles)
{
    if (layout == PasteLayout::Automatic)
        layout = PasteLayoutOf(kind.Layout);
    if (layout == PasteLayout::Automatic)
        return PlaneLines(v, 2 * tiles) ? PlanarLayout : InterleavedLayout;
    return layout == PasteLayout::Planar ? PlanarLayout : InterleavedLayout;
}

// Fills in one result, so that it is built in place.
PastedText Result(Values &v, PasteLayout layout, const TileKind &kind)
{
    PastedText result;
    const auto refuse = [&result](Refusal::Code what, std::size_t count) {
        result.Refused = Refusal{what, {}, count};
    };
    if (kind.LsbFirst)
        for (std::uint8_t &byte : v.Bytes)
            byte = Mirrored(byte);
    const bool asked = layout != PasteLayout::Automatic;
    if (v.RowCount > 0) {
        if (v.RowCount == TileRows) {
            result.How = Reading::PixelRows;
            result.WholeTile = v.Rows.Tiles[0];
        } else if (kind.Tall && v.RowCount == MostTiles * TileRows) {
            result.How = Reading::SpritePixelRows;
            result.WholeTile = v.Rows.Tiles[0];
            result.LowerTile = v.Rows.Tiles[1];
        } else {
            refuse(kind.Tall ? Refusal::Code::TallRowCount : Refusal::Code::RowCount, v.RowCount);
        }
    } else if (kind.OneBit() && !asked) {
        // Each row byte of a glyph goes into both planes, as Black sets both.
        const auto glyph = [&v](std::size_t first) {
            Tile tile;
            std::copy_n(v.Bytes.begin() + static_cast<std::ptrdiff_t>(first), PlaneSize,
                        tile.Light.begin());
            tile.Dark = tile.Light;
            return tile;
        };
        if (v.ByteCount == PlaneSize) {
            result.How = Reading::Glyph;
            result.WholeTile = glyph(0);
        } else if (kind.Tall && v.ByteCount == 2 * PlaneSize) {
            result.How = Reading::TallGlyph;
            result.WholeTile = glyph(0);
            result.LowerTile = glyph(PlaneSize);
        } else {
            refuse(kind.Tall ? Refusal::Code::TallGlyphBytes : Refusal::Code::GlyphBytes,
                   v.ByteCount);
        }
    } else if (!asked && v.ByteCount == PlaneSize) {
        result.How = Reading::OnePlane;
        result.OnePlane = InLayout(v, PlanarLayout).Light;
    } else if (v.ByteCount == TileSize) {
        const TileLayout &tile = LayoutOf(v, layout, kind, 1);
        result.How = tile.PlanesInTurn ? Reading::PlanarTile : Reading::InterleavedTile;
        result.WholeTile = InLayout(v, tile);
    } else if (kind.Tall && v.ByteCount == SpriteSize) {
        const TileLayout &tile = LayoutOf(v, layout, kind, MostTiles);
        result.How = tile.PlanesInTurn ? Reading::PlanarSprite : Reading::InterleavedSprite;
        result.WholeTile = InLayout(v, tile);
        result.LowerTile = InLayout(v, tile, TileSize);
    } else if (kind.Tall) {
        refuse(asked ? Refusal::Code::TallTileBytes : Refusal::Code::TallTileOrPlaneBytes,
               v.ByteCount);
    } else {
        refuse(asked ? Refusal::Code::TileBytes : Refusal::Code::TileOrPlaneBytes, v.ByteCount);
    }
    return result;
}

} // namespace

std::string QuotedWord(std::string_view word)
{
    bool cut = false;
    if (word.size() > MostShown) {
        std::size_t end = MostShown;
        while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80)
            --end;
        word = word.substr(0, end);
        cut = true;
    }
    return "\"" + EscapedText(word) + (cut ? "...\"" : "\"");
}

std::string EscapedText(std::string_view word)
{
    std::string shown;
    while (!word.empty()) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(word, c);
        if (length == 0) {
            shown += "\\x";
            AppendHex(shown, static_cast<unsigned char>(word.front()), 2);
            word.remove_prefix(1);
            continue;
        }
        if (IsHidden(c)) {
            shown += c > 0xFFFF ? "\\U" : "\\u";
            AppendHex(shown, c, c > 0xFFFF ? 8 : 4);
        } else {
            shown += word.substr(0, length);
        }
        word.remove_prefix(length);
    }
    return shown;
}

namespace
{

// Reads every value of the text into `v`; a refusal when it cannot.
std::optional<PastedText> ReadValues(std::string_view text, Values &v)
{
    Tokenizer tokens{text};
    State state = State::Start;
    std::size_t depth = 0; // braces open: inside them is a C initialiser
    std::size_t line = 0;
    std::string_view first; // the word a refusal of the line blames
    Fault firstWhy = Fault::NotANumber;
    for (;;) {
        std::string_view spelling;
        Token token = tokens.Next(spelling);
        if (token == Token::End)
            break;
        Word word;
        if (token == Token::Word) {
            word = Classify(spelling, depth > 0);
            token = word.Kind;
        } else {
            spelling = tokens.Text.substr(tokens.At - 1, 1);
        }
        const Rule rule = Grammar[static_cast<std::size_t>(state)][static_cast<std::size_t>(token)];
        if (rule.Do == Act::Data && token == Token::Number) { // most tokens of most texts
            if (v.RowCount > 0)
                return TextRefused(Refusal::Code::MixesRowsAndBytes);
            AddByte(word.Value, line, v);
        } else {
            switch (rule.Do) {
            case Act::Skip:
                break;
            case Act::Data:
                if (token == Token::Row) {
                    if (v.ByteCount > 0)
                        return TextRefused(Refusal::Code::MixesRowsAndBytes);
                    if (auto refused = AddRow(spelling, v))
                        return *refused;
                } else {
                    if (v.RowCount > 0)
                        return TextRefused(Refusal::Code::MixesRowsAndBytes);
                    AddByte(word.Value, line, v);
                }
                break;
            case Act::Open:
                ++depth;
                break;
            case Act::Close:
                // A row copied without its opening brace still reads.
                depth -= depth > 0 ? 1 : 0;
                break;
            case Act::Remember:
                first = spelling;
                firstWhy = word.Why;
                break;
            case Act::RefuseWord:
                return RefusedWord(spelling, word.Why);
            case Act::RefuseFirst:
                return RefusedWord(first, firstWhy);
            case Act::RefuseWordSize:
                return TextRefused(Refusal::Code::WordsNotBytes, first);
            case Act::LineNumber:
                DropLineNumber(v);
                break;
            case Act::RefuseInFile:
                return TextRefused(Refusal::Code::DataInFile, IncludedFile(text.substr(tokens.At)));
            }
        }
        if (token == Token::Break)
            ++line;
        state = rule.Next;
    }
    if (state == State::Named || state == State::Declared || state == State::Assigned ||
        state == State::NumberedBig)
        return RefusedWord(first, firstWhy);
    if (v.ByteCount == 0 && v.RowCount == 0 && HoldsNoText(text))
        return TextRefused(Refusal::Code::NoText);
    return std::nullopt;
}

} // namespace

PastedText ReadPastedText(std::string_view text, PasteLayout layout, const TileKind &kind)
{
    if (text.size() > MostPastedText)
        return TextRefused(Refusal::Code::TextTooLong);
    Values v;
    v.Kind = kind;
    if (std::optional<PastedText> refused = ReadValues(text, v))
        return *refused;
    return Result(v, layout, kind);
}

PastedTiles ReadPastedTiles(std::string_view text, PasteLayout layout, const TileKind &kind)
{
    PastedTiles read;
    if (text.size() > MostTilesText) {
        read.Refused = Refusal{Refusal::Code::TextTooLong};
        return read;
    }
    std::vector<std::uint8_t> bytes;
    std::vector<std::size_t> lines;
    Values v;
    v.Kind = kind;
    v.All = &bytes;
    v.AllLines = &lines;
    if (std::optional<PastedText> refused = ReadValues(text, v)) {
        read.Refused = refused->Refused;
        return read;
    }
    // Graphics rows, and a single sprite, read as Paste reads them.
    const std::size_t tileSize = TileBytes(kind.OneBit());
    if (v.RowCount > 0 || bytes.size() <= tileSize * static_cast<std::size_t>(kind.Tiles())) {
        PastedText one = Result(v, layout, kind);
        read.Refused = one.Refused;
        if (one.WholeTile) {
            read.Tiles.push_back(*one.WholeTile);
            if (one.LowerTile)
                read.Tiles.push_back(*one.LowerTile);
        } else if (one.OnePlane) {
            read.Tiles.push_back(Tile{*one.OnePlane, kind.OneBit() ? *one.OnePlane : PlaneBytes{}});
        }
        return read;
    }
    if (bytes.size() % tileSize != 0) {
        read.Refused =
            Refusal{Refusal::Code::TextTileLength, {}, bytes.size(), static_cast<int>(tileSize)};
        return read;
    }
    // Lines of one plane each are planes in turn, as two lines of 8 are.
    if (layout == PasteLayout::Automatic)
        layout = PasteLayoutOf(kind.Layout);
    if (layout == PasteLayout::Automatic)
        layout =
            std::all_of(lines.begin(), lines.end(), [](std::size_t n) { return n == PlaneSize; })
                ? PasteLayout::Planar
                : PasteLayout::Interleaved;
    read.How = kind.OneBit()                   ? Reading::Glyph
               : layout == PasteLayout::Planar ? Reading::PlanarTile
                                               : Reading::InterleavedTile;
    read.Tiles = TilesOf(bytes.data(), bytes.size(),
                         layout == PasteLayout::Planar ? PlanarLayout : InterleavedLayout,
                         kind.OneBit(), kind.LsbFirst);
    return read;
}
