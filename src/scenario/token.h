#pragma once
// One word of a script line. Double-quoted parts may hold spaces and the
// characters that otherwise split a reference (`:`, `.`, `[`), so the
// quoting is kept per character: `tag:"Not Flesh":CharacterDamage.hitPoints`.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

struct Token {
    std::string text;          // quotes removed
    std::vector<bool> quoted;  // per character of text: it came from inside quotes
    std::string raw;           // as written, for messages

    bool anyQuoted() const;
    // The token is exactly this word, written without quotes (keywords).
    bool isBare(std::string_view word) const;
    // Positions of a character outside quotes; npos when there is none.
    std::size_t findUnquoted(char c, std::size_t from = 0) const;
    std::size_t rfindUnquoted(char c) const;
    bool startsUnquoted(std::string_view prefix) const;
    // Characters [begin, end) with their quoting.
    Token slice(std::size_t begin, std::size_t end = std::string::npos) const;
};

// Splits a line into tokens; `#` outside quotes ends the line. Inside quotes
// `\"` and `\\` stand for `"` and `\`. False, with a message, for a quote left open.
bool tokenizeLine(std::string_view line, std::vector<Token>& out, std::string& error);

}  // namespace scenario
