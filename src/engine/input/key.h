#pragma once
// The engine's keys, independent of any window system. Scripts and tests name them by
// lower-case text ("space", "escape", "a", "f1", "left").
#include <optional>
#include <string_view>

namespace eng {

// clang-format off
enum class Key {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Escape, Space, Return, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
  Left, Right, Up, Down,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Minus, Equals, Comma, Period, Slash, Backquote,
  Count,  // not a key: the number of entries
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "a", "0", "space", "escape", "return", "f1", "left", "leftshift", ... ; "" for Unknown.
std::string_view keyName(Key key);
// Case-insensitive; "enter" and "esc" are accepted as well. None for an unknown name.
std::optional<Key> keyFromName(std::string_view name);

}  // namespace eng
