// The paste reader's grammar: a table that says, state by state and token by
// token, what is data, what is skipped and what is refused.
#pragma once

#include "TextTokens.h"

#include <initializer_list>

namespace paste
{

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
    Defined,     // after "#define NAME": data in braces, or a list on its line
    Typed,       // after "= Type": a composite literal's "{" may follow
    ListOpen,    // after "= [": a list, or the brackets of Go's "[]byte{"
    ListFirst,   // after "= [8": a list's first byte, or an array's length
    EmptyType,   // after "= []": a type's name follows
    SizedType,   // after "= [8]": a type's name takes the 8 back, else it was a list
};
inline constexpr std::size_t StateCount = static_cast<std::size_t>(State::SizedType) + 1;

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
    RefuseWide,     // a directive of 16-bit words: names it
    DefinedList,    // a #define's first value: data when a list goes on from it
    PassOver,       // a line of symbols only, "<label": passed over, and said
    Constant,       // "NAME = value", a lone "NAME": blamed if no data follows
};

struct Rule {
    State Next;
    Act Do;
};

using GrammarTable = std::array<std::array<Rule, TokenCount>, StateCount>;

inline constexpr GrammarTable Grammar = [] {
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
    const auto namesInDeclarations = {Name,          ByteDirective, WordDirective,   WideDirective,
                                      DataStatement, Remark,        NoDataDirective, Equate,
                                      LeftParen,     RightParen,    LeftBracket,     RightBracket,
                                      DeclPunct};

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
        rule(s, {WideDirective}, Start, Act::RefuseWide);
        rule(s, {LeftParen}, Cast, Act::Remember);
        // A Python list's rows: "[1, 2],".
        rule(s, {LeftBracket, RightBracket}, Values, Act::Skip);
    }
    rule(Start, {Number}, Numbered, Act::Data);
    rule(Start, {Big}, NumberedBig, Act::Remember);
    rule(Labelled, {Number}, Values, Act::Data);
    rule(Labelled, {Colon}, Labelled, Act::Skip);  // "name::"
    rule(Labelled, {Equals}, Assigned, Act::Skip); // Go's "name := ..."

    rule(Named, namesInDeclarations, Declared, Act::Skip);
    rule(Named, {Colon}, Labelled, Act::Skip);
    rule(Named, {ByteDirective}, Directed, Act::Skip); // a label without its colon
    rule(Named, {WordDirective}, Words, Act::Remember);
    rule(Named, {IncludeBinary}, Start, Act::RefuseInFile);
    rule(Named, {Equate}, Ignoring, Act::Skip);
    rule(Named, {WideDirective}, Start, Act::RefuseWide);
    rule(Named, {Number, Big, Bad}, Declared, Act::Skip);
    // A label alone on its line, without a colon, as some assemblers allow.
    rule(Named, {Break}, Labelled, Act::Constant);
    rule(Named, {Equals}, Assigned, Act::Skip);

    rule(Directed, {Break}, Start, Act::Skip);
    rule(Directed, {Number, Row}, Values, Act::Data);
    rule(Directed, {Name}, Declared, Act::Remember);
    // The directive's name was a name: "data:", "data = [", "data[8] =".
    rule(Directed, {Colon}, Labelled, Act::Skip);
    rule(Directed, {Equals}, Assigned, Act::Skip);
    rule(Directed, {LeftBracket}, Declared, Act::Skip);
    // ".byte <label, >label": addresses, not the glyph's bytes.
    rule(Directed, {DeclPunct}, Ignoring, Act::PassOver);

    // "static const uint8_t tile[16] =", "std::array<uint8_t, 16> tile =".
    rule(Declared, namesInDeclarations, Declared, Act::Skip);
    rule(Declared, {Break, Number, Big, Bad, Colon}, Declared, Act::Skip);
    rule(Declared, {Equals}, Assigned, Act::Skip);
    rule(Assigned, {Break}, Assigned, Act::Skip);
    rule(Assigned, {Open}, Values, Act::Open);
    rule(Assigned, {LeftBracket}, ListOpen, Act::Skip); // "tile = [", "tile = [8]byte{"
    // "NAME=$02|FLAG", "SIZE = 8": a constant, no data.
    rule(Assigned, {Number, Big, Bad}, Ignoring, Act::Constant);
    // "Lantern = Tile{0x3C, ...}", a composite literal; any other value of a
    // name is a constant.
    rule(Assigned, {Name}, Typed, Act::Skip);
    for (std::size_t t = 0; t < TokenCount; ++t)
        g[static_cast<std::size_t>(Typed)][t] = {Ignoring, Act::Skip};
    rule(Typed, {Open}, Values, Act::Open);
    rule(Typed, {Break}, Start, Act::Skip);

    for (State s : {Values, Numbered}) {
        rule(s, {Break}, Start, Act::Skip);
        rule(s, {Number, Row}, Values, Act::Data);
        rule(s, {Open}, Values, Act::Open);
        rule(s, {Close}, Values, Act::Close);
        rule(s, {LeftBracket, RightBracket}, Values, Act::Skip);
        rule(s, {LeftParen}, Cast, Act::Remember);
    }
    // A list's brackets read as values do, but "]" after at most one number
    // may close the brackets of a Go type: "[]byte{", "[16]byte{".
    for (State s : {ListOpen, ListFirst, EmptyType, SizedType})
        g[static_cast<std::size_t>(s)] = g[static_cast<std::size_t>(Values)];
    rule(ListOpen, {Number}, ListFirst, Act::Data);
    rule(ListOpen, {RightBracket}, EmptyType, Act::Skip);
    rule(ListFirst, {RightBracket}, SizedType, Act::Skip);
    rule(EmptyType, {Name, ByteDirective}, Typed, Act::Skip);
    rule(SizedType, {Name, ByteDirective}, Typed, Act::LineNumber);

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
    rule(Defined, {Number}, Values, Act::DefinedList);
    rule(Defined, {Break}, Start, Act::Skip);

    rule(Words, {Break}, Start, Act::Skip);
    rule(Words, {Row}, Words, Act::Data);
    rule(Words, {Number, Big}, Words, Act::RefuseWordSize);
    return g;
}();

} // namespace paste
