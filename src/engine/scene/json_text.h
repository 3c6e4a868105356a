#pragma once
// Reading content files and parsing them as JSON, without exceptions: bad input is a message,
// never a throw across a frame.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/scene/json_value.h"

namespace eng {

// False with "line L, column C: reason" in `error` when `text` is not one JSON value.
bool parseJsonText(std::string_view text, Json& out, std::string& error);

// The whole file; false with a reason (missing, unreadable, larger than any content file).
bool readContentFile(const std::filesystem::path& file, std::string& out, std::string& why);

}  // namespace eng
