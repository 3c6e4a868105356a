/*
 * Loads a file into memory and turns text into a JSON document, reporting failure as false plus a
 * reason. The parser runs with a handler that keeps the error message, which is then shortened for
 * people to read.
 */
#include "engine/scene/json_text.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace eng {
namespace {

// Builds the document like nlohmann's own DOM parser, but keeps the parse error's message
// instead of throwing it.
class DomBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
 public:
  // The false turns off the base class's own throwing on errors.
  explicit DomBuilder(Json& out) : json_sax_dom_parser<Json>(out, false) {}
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& ex) {
    // sax_parse calls this through the handler's static type, so it replaces the base version;
    // returning false ends the parse.
    message = ex.what();
    return false;
  }
  std::string message;
};

std::string tidyMessage(std::string m) {
  constexpr std::string_view kAt = "parse error at ";
  if (auto p = m.find(kAt); p != std::string::npos) return m.substr(p + kAt.size());
  if (!m.empty() && m.front() == '[')
    if (auto p = m.find("] "); p != std::string::npos) return m.substr(p + 2);
  return m;
}

// Far larger than any scene; a bigger file is a mistake, not content.
constexpr std::uintmax_t kMaxContentBytes = 64u << 20;

}  // namespace

bool parseJsonText(std::string_view text, Json& out, std::string& error) {
  out = Json();
  DomBuilder builder(out);
  // Text left over after the first value is also an error, so "1 2" fails.
  const bool ok = Json::sax_parse(text.data(), text.data() + text.size(), &builder);
  if (ok && builder.message.empty()) return true;
  error = builder.message.empty() ? "not valid JSON" : tidyMessage(builder.message);
  // Drops the partly built tree, so a failed parse leaves null.
  out = Json();
  return false;
}

bool readContentFile(const std::filesystem::path& file, std::string& out, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    why = "file not found";
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) {
    why = "cannot read: " + ec.message();
    return false;
  }
  // Checked before the buffer is allocated at this size.
  if (size > kMaxContentBytes) {
    why = "file too large (" + std::to_string(size) + " bytes)";
    return false;
  }
  // Text mode could translate line endings, and fewer bytes than `size` would then arrive.
  std::ifstream in(file, std::ios::binary);
  out.assign(static_cast<std::size_t>(size), '\0');
  // A file that shrank since it was measured gives a short read and fails here; an empty file
  // succeeds.
  if (!in || !in.read(out.data(), static_cast<std::streamsize>(size))) {
    why = "cannot read the file";
    return false;
  }
  return true;
}

}  // namespace eng
