/*
 * Splits a script line into tokens and searches them while remembering, for each character,
 * whether it came from inside quotes. `text` and `quoted` must keep the same length, since the
 * searches read both at one index; tokenizeLine and slice fill them in step. `raw` keeps the
 * written form, and it is what decides whether a token counts as quoted.
 */
#include "scenario/token.h"

namespace scenario {

// An empty pair of quotes leaves no quoted character behind, but it still counts.
bool Token::anyQuoted() const {
    return raw.find('"') != std::string::npos;
}

bool Token::isBare(std::string_view word) const {
    return text == word && !anyQuoted();
}

std::size_t Token::findUnquoted(char c, std::size_t from) const {
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] == c && !quoted[i]) return i;
    return std::string::npos;
}

std::size_t Token::rfindUnquoted(char c) const {
    // The test reads i before lowering it, so index 0 is still visited and the unsigned counter
    // never wraps into the loop body. Empty text skips the loop.
    for (std::size_t i = text.size(); i-- > 0;)
        if (text[i] == c && !quoted[i]) return i;
    return std::string::npos;
}

bool Token::startsUnquoted(std::string_view prefix) const {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (text[i] != prefix[i] || quoted[i]) return false;
    return true;
}

Token Token::slice(std::size_t begin, std::size_t end) const {
    Token t;
    // Bounds are clamped, so npos as the end means the rest of the text, and reversed or too large
    // bounds give an empty token.
    if (begin > text.size()) begin = text.size();
    if (end > text.size()) end = text.size();
    if (end < begin) end = begin;
    t.text = text.substr(begin, end - begin);
    t.quoted.assign(quoted.begin() + static_cast<std::ptrdiff_t>(begin),
                    quoted.begin() + static_cast<std::ptrdiff_t>(end));
    // Written back with the quotes where they were, for messages.
    bool inQuotes = false;
    for (std::size_t i = 0; i < t.text.size(); ++i) {
        // A quote is written wherever quoting changes: slicing a:"b c" from 2 gives the raw form
        // "b c", quotes included. Neighbouring quoted parts come back as one pair.
        if (t.quoted[i] != inQuotes) {
            t.raw += '"';
            inQuotes = t.quoted[i];
        }
        if (inQuotes && (t.text[i] == '"' || t.text[i] == '\\')) t.raw += '\\';
        t.raw += t.text[i];
    }
    if (inQuotes) t.raw += '"';
    return t;
}

bool tokenizeLine(std::string_view line, std::vector<Token>& out, std::string& error) {
    out.clear();
    std::size_t i = 0;
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        if (i >= line.size() || line[i] == '#') break;
        Token token;
        std::size_t start = i;
        // Bare and quoted parts that touch form one token, so tag:"Not Flesh" stays whole. A bare
        // `#` ends the token even in mid-word, and the outer loop then stops.
        while (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
            if (line[i] != '"') {
                token.text += line[i];
                token.quoted.push_back(false);
                ++i;
                continue;
            }
            std::size_t open = i++;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                // Before any other character the backslash is kept as an ordinary one, so \n
                // inside quotes stays two characters.
                if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    c = line[i + 1];
                    ++i;
                }
                token.text += c;
                token.quoted.push_back(true);
                ++i;
            }
            if (!closed) {
                // Columns count from 1. Tokens completed before the open quote remain in `out`.
                error = "the quote opened in column " + std::to_string(open + 1) + " is never closed";
                return false;
            }
        }
        token.raw = std::string(line.substr(start, i - start));
        out.push_back(std::move(token));
    }
    return true;
}

}  // namespace scenario
