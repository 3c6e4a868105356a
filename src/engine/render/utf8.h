#pragma once
// UTF-8 to code points and back. Malformed input (stray continuation bytes, overlong
// forms, surrogates, truncated sequences) decodes to U+FFFD per bad sequence, never throws.
#include <string>
#include <string_view>

namespace eng {

inline constexpr char32_t kReplacementChar = 0xFFFD;

std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

}  // namespace eng
