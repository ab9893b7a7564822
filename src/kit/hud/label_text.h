#pragma once
// Writing label texts from per-frame code: a text is replaced only when it
// changed, and numbers are formatted on the stack, so a refresh that shows
// the same thing costs a compare and never allocates.

#include "engine/math/color.h"

#include <string_view>

namespace engine {
class Label;
}

namespace kit {

// Each does nothing for a null label.
void setText(engine::Label* label, std::string_view text);
void setNumber(engine::Label* label, long long value);  // plain decimal: 100, 85, -5
void setColor(engine::Label* label, engine::Color color);

}  // namespace kit
