// The paste reader's characters and tokens: which characters separate,
// break lines, start comments or are punctuation, the tokenizer that skips
// separators and comments, and the words it classifies once each: a byte in
// one of the Notations, a graphics row, a directive, a name, or none of them.
#pragma once

#include "Formats.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace paste
{

inline constexpr unsigned ByteMax = 0xFF;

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
    WideDirective,   // dc.w, .word: 16-bit words, which a sprite is not read from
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
inline constexpr std::size_t TokenCount = static_cast<std::size_t>(Token::Bad) + 1;

enum CharKind : std::uint8_t { WordChar, Separator, Break, Semicolon, Slash, Punct };

struct CharTable {
    std::array<CharKind, 256> Kind{};
    std::array<Token, 256> PunctToken{};
    std::array<bool, 256> Letter{}; // starts a name: a-z, A-Z, _ and .
};

inline constexpr CharTable Chars = [] {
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
inline constexpr std::array<std::uint8_t, 256> Digits = [] {
    std::array<std::uint8_t, 256> d{};
    d.fill(0xFF);
    for (std::uint8_t i = 0; i < 16; ++i)
        d[static_cast<unsigned char>(HexDigits[i])] =
            d[static_cast<unsigned char>(Lower(HexDigits[i]))] = i;
    return d;
}();

inline CharKind KindOf(char c)
{
    return Chars.Kind[static_cast<unsigned char>(c)];
}

inline unsigned DigitOf(char c)
{
    return Digits[static_cast<unsigned char>(c)];
}

inline bool IsLetter(char c)
{
    return Chars.Letter[static_cast<unsigned char>(c)];
}

inline bool IsDecimal(char c)
{
    return c >= '0' && c <= '9';
}

// Whether `word` is `lower` in any case.
inline bool SameWord(std::string_view word, std::string_view lower)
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

enum class Fault : std::uint8_t { None, NotANumber, TooBig, NotOctal };

struct Word {
    Token Kind = Token::Bad;
    Fault Why = Fault::None;
    unsigned Value = 0;
};

// A word as the grammar sees it; `inC` inside braces, where a leading 0 is
// octal.
Word Classify(std::string_view word, bool inC);

} // namespace paste
