// The game's control scheme in one place: every virtual control name, the
// keyboard, mouse and gamepad bindings, and the on-screen layout.

#include "engine/input/control_bindings.h"

namespace engine {

namespace {

// Laid out as tables on purpose.
// clang-format off
constexpr AxisDeclaration kAxes[] = {
    {"Joystick Move X"}, {"Joystick Move Y"}, {"Joystick Look X"},      {"Joystick Look Y"},
    {"Mouse X", false},  {"Mouse Y", false},  {"Mouse Scroll Wheel", false},
    {"Xbox L Trigger"},  {"Xbox R Trigger"},  {"Xbox Dpad X"},          {"Xbox Dpad Y"},
    // Desktop conveniences, smoothed like a keyboard axis should be.
    {"Horizontal"},      {"Vertical"},
};

constexpr std::string_view kButtons[] = {
    "Left", "Right", "Forward", "Back",
    "Fire", "Zoom", "Reload", "Fire Mode",
    "Jump", "Crouch", "Prone", "Sprint",
    "Lean Left", "Lean Right", "Use", "Toggle Camera",
    "Throw Grenade", "Melee Attack", "Toggle Flashlight", "Holster Weapon",
    "Drop Weapon", "Bullet Time", "Toggle Deadzone Aiming", "Help",
    "Main Menu", "Pause", "Select Next Weapon", "Select Previous Weapon",
    "Select Next Grenade", "Select Weapon 1", "Select Weapon 2", "Select Weapon 3",
    "Select Weapon 4", "Select Weapon 5", "Select Weapon 6", "Select Weapon 7",
    "Select Weapon 8", "Select Weapon 9", "Select Weapon 0",
};

constexpr KeyBinding kKeys[] = {
    {"W", "Forward"},
    {"Up", "Forward"},
    {"S", "Back"},
    {"Down", "Back"},
    {"A", "Left"},
    {"Left", "Left"},
    {"D", "Right"},
    {"Right", "Right"},
    {"Space", "Jump"},
    {"Left Shift", "Sprint"},
    {"Right Shift", "Sprint"},
    {"C", "Crouch"},
    {"Left Ctrl", "Crouch"},
    {"Z", "Prone"},
    {"Q", "Lean Left"},
    {"X", "Lean Right"},
    {"R", "Reload"},
    {"E", "Use"},
    {"B", "Fire Mode"},
    {"V", "Melee Attack"},
    {"G", "Throw Grenade"},
    {"F", "Toggle Flashlight"},
    {"H", "Holster Weapon"},
    {"Backspace", "Drop Weapon"},
    {"T", "Bullet Time"},
    {"L", "Toggle Deadzone Aiming"},
    {"F1", "Help"},
    {"M", "Main Menu"},
    {"P", "Pause"},
    {"Tab", "Toggle Camera"},
    {"]", "Select Next Weapon"},
    {"[", "Select Previous Weapon"},
    {"N", "Select Next Grenade"},
    {"1", "Select Weapon 1"},
    {"2", "Select Weapon 2"},
    {"3", "Select Weapon 3"},
    {"4", "Select Weapon 4"},
    {"5", "Select Weapon 5"},
    {"6", "Select Weapon 6"},
    {"7", "Select Weapon 7"},
    {"8", "Select Weapon 8"},
    {"9", "Select Weapon 9"},
    {"0", "Select Weapon 0"},
};

// Escape stays a key only: the game reads it as the key, and binding it to
// "Pause" as well would pause twice.
constexpr KeyAlias kKeyAliases[] = {
    {"AC Back", "Escape"},
};

constexpr KeyAxisBinding kKeyAxes[] = {
    {"A", "D", "Horizontal"},
    {"Left", "Right", "Horizontal"},
    {"S", "W", "Vertical"},
    {"Down", "Up", "Vertical"},
};

constexpr MouseButtonBinding kMouseButtons[] = {
    {MouseButton::Left, "Fire"},
    {MouseButton::Right, "Zoom"},
    {MouseButton::Middle, "Melee Attack"},
};

constexpr GamepadButtonBinding kGamepadButtons[] = {
    {GamepadButton::A, "Jump"},
    {GamepadButton::B, "Crouch"},
    {GamepadButton::X, "Reload"},
    {GamepadButton::Y, "Select Next Weapon"},
    {GamepadButton::LeftShoulder, "Throw Grenade"},
    {GamepadButton::RightShoulder, "Use"},
    {GamepadButton::LeftStick, "Sprint"},
    {GamepadButton::RightStick, "Melee Attack"},
    {GamepadButton::Back, "Fire Mode"},
    {GamepadButton::Start, "Escape", true},
};

constexpr GamepadButtonAxisBinding kGamepadButtonAxes[] = {
    {GamepadButton::DpadLeft, "Xbox Dpad X", -1.0f},
    {GamepadButton::DpadRight, "Xbox Dpad X", 1.0f},
    {GamepadButton::DpadUp, "Xbox Dpad Y", 1.0f},
    {GamepadButton::DpadDown, "Xbox Dpad Y", -1.0f},
};

constexpr GamepadAxisBinding kGamepadAxes[] = {
    {GamepadAxis::LeftX, "Joystick Move X", 1.0f},   {GamepadAxis::LeftY, "Joystick Move Y", -1.0f},
    {GamepadAxis::RightX, "Joystick Look X", 1.0f},  {GamepadAxis::RightY, "Joystick Look Y", -1.0f},
    {GamepadAxis::TriggerLeft, "Xbox L Trigger", 1.0f}, {GamepadAxis::TriggerRight, "Xbox R Trigger", 1.0f},
};

// Landscape phone layout. The right thumb covers the action cluster, the left
// thumb the stick; rarely used controls sit along the top edge,
// left of the play screen's counters. Pausing is the play screen's own button (it opens
// the pause screen), not a control.
constexpr OnScreenButtonBinding kOnScreenButtons[] = {
    {"Fire", "FIRE", ScreenCorner::BottomRight, {96, 104}, 100, true},
    {"Zoom", "AIM", ScreenCorner::BottomRight, {210, 64}, 68},
    {"Jump", "JUMP", ScreenCorner::BottomRight, {214, 150}, 64},
    {"Reload", "RELOAD", ScreenCorner::BottomRight, {70, 222}, 58},
    {"Throw Grenade", "NADE", ScreenCorner::BottomRight, {150, 236}, 58},
    {"Use", "USE", ScreenCorner::BottomRight, {234, 232}, 58},
    {"Crouch", "CROUCH", ScreenCorner::BottomRight, {300, 50}, 58},
    {"Melee Attack", "KNIFE", ScreenCorner::BottomRight, {300, 132}, 58},
    {"Sprint", "RUN", ScreenCorner::BottomLeft, {56, 250}, 58},
    {"Fire Mode", "MODE", ScreenCorner::TopRight, {250, 36}, 52},
    {"Select Next Weapon", "SWAP", ScreenCorner::TopRight, {318, 36}, 52},
    {"Toggle Flashlight", "LIGHT", ScreenCorner::TopRight, {386, 36}, 52},
};

const ControlBindings kDefault{
    .axes = kAxes,
    .buttons = kButtons,
    .keys = kKeys,
    .keyAliases = kKeyAliases,
    .keyAxes = kKeyAxes,
    .mouseButtons = kMouseButtons,
    .mouse = {"Mouse X", "Mouse Y", "Mouse Scroll Wheel", 0.1f, -0.1f, 0.1f},
    .gamepadButtons = kGamepadButtons,
    .gamepadButtonAxes = kGamepadButtonAxes,
    .gamepadAxes = kGamepadAxes,
    .moveStick = {"Joystick Move X", "Joystick Move Y", {120, 112}, 64, 0.45f, 0.25f},
    .lookArea = {"Mouse X", "Mouse Y", 0.1f},
    .onScreenButtons = kOnScreenButtons,
    .onScreenDesignDp = {640, 360},
    .minimumTargetDp = 48,
};

// clang-format on

}  // namespace

const ControlBindings& defaultControlBindings() {
    return kDefault;
}

}  // namespace engine
