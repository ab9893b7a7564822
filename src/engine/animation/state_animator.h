#pragma once
// StateAnimator: named parameters (integers, and floats and bools) that
// behaviour code sets and whoever draws the object reads, such as a deer's
// "Response". Optionally an integer value can cross-fade a clip of the
// Animation on the same object when the parameter changes to it.

#include "engine/core/component.h"
#include "engine/core/describe.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StateAnimator final : public Component {
    DH_COMPONENT(StateAnimator)
public:
    // Unknown names read as 0 / false.
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    bool hasInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    // When `parameter` changes to `value`, cross-fade `clip` on this object's Animation.
    void onInteger(std::string parameter, int value, std::string clip, float fadeLength = 0.25f);

    static void describe(Describe<StateAnimator>& d);

private:
    template <typename T>
    struct Parameter {
        std::string name;
        T value{};
    };
    struct Transition {
        std::string parameter;
        int value = 0;
        std::string clip;
        float fadeLength = 0.25f;
    };
    template <typename T>
    static const Parameter<T>* find(const std::vector<Parameter<T>>& list, std::string_view name);
    template <typename T>
    static bool assign(std::vector<Parameter<T>>& list, std::string_view name, T value);  // true on change

    // Reflection takes std::string arguments and non-const operations.
    void setIntegerNamed(const std::string& name, int value) { setInteger(name, value); }
    int getIntegerNamed(const std::string& name) { return getInteger(name); }
    void setFloatNamed(const std::string& name, float value) { setFloat(name, value); }
    float getFloatNamed(const std::string& name) { return getFloat(name); }
    void setBoolNamed(const std::string& name, bool value) { setBool(name, value); }
    bool getBoolNamed(const std::string& name) { return getBool(name); }

    std::vector<Parameter<int>> integers_;
    std::vector<Parameter<float>> floats_;
    std::vector<Parameter<bool>> bools_;
    std::vector<Transition> transitions_;
};

}  // namespace engine
