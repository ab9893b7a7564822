#pragma once
// Smoothing for axes driven by digital inputs (keys). A key gives only -1, 0
// or +1; the filtered value glides there so movement starts and stops softly,
// while the raw value is the key state itself.
//
//   - towards a held direction the value moves at `sensitivity` units a second;
//   - with nothing held it falls back to 0 at `gravity` units a second;
//   - reversing (holding the opposite key) with `snap` jumps to 0 first, so a
//     change of direction never has to unwind the old one.

namespace engine {

struct AxisFilterSettings {
    float sensitivity = 3.0f;
    float gravity = 3.0f;
    bool snap = true;
};

class AxisFilter {
public:
    // One step of `dt` seconds towards `target` (-1..1); returns the new value.
    float step(float target, float dt, const AxisFilterSettings& settings = {});
    float value() const { return value_; }
    void reset() { value_ = 0.0f; }

private:
    float value_ = 0.0f;
};

}  // namespace engine
