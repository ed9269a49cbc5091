#pragma once

namespace engine {

// Key, mouse-button and gamepad codes. The numbers are GLFW's own (GLFW_KEY_*, GLFW_MOUSE_BUTTON_*,
// GLFW_GAMEPAD_BUTTON_*, GLFW_GAMEPAD_AXIS_*), so the desktop backend passes them through unchanged
// while this module stays free of GLFW's headers.
namespace key {
constexpr int Unknown = -1;
constexpr int Space = 32;
constexpr int Apostrophe = 39;
constexpr int Comma = 44;
constexpr int Minus = 45;
constexpr int Period = 46;
constexpr int Slash = 47;
constexpr int Num0 = 48; // '0' .. '9' are 48 .. 57
constexpr int Semicolon = 59;
constexpr int Equal = 61;
constexpr int A = 65; // 'A' .. 'Z' are 65 .. 90
constexpr int LeftBracket = 91;
constexpr int Backslash = 92;
constexpr int RightBracket = 93;
constexpr int GraveAccent = 96;
constexpr int Escape = 256;
constexpr int Enter = 257;
constexpr int Tab = 258;
constexpr int Backspace = 259;
constexpr int Insert = 260;
constexpr int Delete = 261;
constexpr int Right = 262;
constexpr int Left = 263;
constexpr int Down = 264;
constexpr int Up = 265;
constexpr int PageUp = 266;
constexpr int PageDown = 267;
constexpr int Home = 268;
constexpr int End = 269;
constexpr int Pause = 284;
constexpr int F1 = 290;      // F1 .. F12 are 290 .. 301
constexpr int Keypad0 = 320; // keypad 0 .. 9 are 320 .. 329
constexpr int KeypadDecimal = 330;
constexpr int KeypadDivide = 331;
constexpr int KeypadMultiply = 332;
constexpr int KeypadSubtract = 333;
constexpr int KeypadAdd = 334;
constexpr int KeypadEnter = 335;
constexpr int KeypadEqual = 336;
constexpr int LeftShift = 340;
constexpr int LeftControl = 341;
constexpr int LeftAlt = 342;
constexpr int RightShift = 344;
constexpr int RightControl = 345;
constexpr int RightAlt = 346;
constexpr int Last = 348;

constexpr int Letter(char c) {
    return A + (c - 'A');
}
constexpr int Digit(int d) {
    return Num0 + d;
}
constexpr int Keypad(int d) {
    return Keypad0 + d;
}
} // namespace key

namespace mouse {
constexpr int Left = 0;
constexpr int Right = 1;
constexpr int Middle = 2;
constexpr int Count = 8;
} // namespace mouse

namespace pad {
constexpr int A = 0;
constexpr int B = 1;
constexpr int X = 2;
constexpr int Y = 3;
constexpr int LeftBumper = 4;
constexpr int RightBumper = 5;
constexpr int Back = 6;
constexpr int Start = 7;
constexpr int Guide = 8;
constexpr int LeftThumb = 9;
constexpr int RightThumb = 10;
constexpr int DpadUp = 11;
constexpr int DpadRight = 12;
constexpr int DpadDown = 13;
constexpr int DpadLeft = 14;
constexpr int ButtonCount = 15;
// Codes after the buttons stand for the triggers, which count as pressed when pulled past half-way.
constexpr int LeftTriggerButton = 15;
constexpr int RightTriggerButton = 16;
constexpr int PressableCount = 17;

constexpr int LeftX = 0;
constexpr int LeftY = 1; // positive is down, as GLFW reports it
constexpr int RightX = 2;
constexpr int RightY = 3;
constexpr int LeftTrigger = 4;
constexpr int RightTrigger = 5;
constexpr int AxisCount = 6;

constexpr int MaxGamepads = 16; // GLFW_JOYSTICK_1 .. GLFW_JOYSTICK_16
} // namespace pad

} // namespace engine
