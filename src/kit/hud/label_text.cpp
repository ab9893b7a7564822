/*
 * Routes numbers through the same compare as texts, so an unchanged label is left alone; colours
 * are assigned without a compare.
 */
#include "kit/hud/label_text.h"

#include "engine/ui/label.h"

#include <charconv>

namespace kit {

void setText(engine::Label* label, std::string_view text) {
    if (label && label->text != text) label->text.assign(text);
}

void setNumber(engine::Label* label, long long value) {
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;  // 24 characters hold any long long
    // to_chars writes no terminator, so the length comes from its end pointer: 100 gives 3
    // characters.
    setText(label, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void setColor(engine::Label* label, engine::Color color) {
    if (label) label->color = color;
}

}  // namespace kit
