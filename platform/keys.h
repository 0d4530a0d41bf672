#pragma once
// Key codes the game's key handlers see: the classic virtual-key numbers, so that a
// letter is its capital's code and a digit its character's code.
#include <cstdint>

enum ShiftFlag : uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = uint8_t;

namespace vk {
constexpr uint16_t Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18,
                   Pause = 19, Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34,
                   End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40,
                   Insert = 45, Delete = 46, Numpad0 = 96, Multiply = 106, Add = 107,
                   Separator = 108, Subtract = 109, Decimal = 110, Divide = 111, F1 = 112,
                   F12 = 123, NumLock = 144, Scroll = 145, OemSemicolon = 186, OemPlus = 187,
                   OemComma = 188, OemMinus = 189, OemPeriod = 190, OemSlash = 191,
                   OemTilde = 192, OemOpenBracket = 219, OemBackslash = 220,
                   OemCloseBracket = 221, OemQuote = 222;
constexpr uint16_t Letter(char capital) { return static_cast<uint16_t>(capital); }
}  // namespace vk

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
