#pragma once
// Opening a web link in the user's browser. Links come from scene data, so they are
// treated as untrusted: only plain http/https links pass, are rebuilt from their parts,
// and reach the launcher as one argument (no shell ever sees them).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// The link rebuilt from its checked parts (scheme and host lower-cased, characters that
// are printable but unsafe in a link percent-encoded), or none when it is not a plain
// http/https link: other schemes, user info ('@' before the host), an empty or malformed
// host, a bad port, whitespace, control or non-ASCII bytes anywhere.
std::optional<std::string> sanitizeUrl(std::string_view url);
// The same, saying why a link was refused.
std::optional<std::string> sanitizeUrl(std::string_view url, std::string* whyRefused);

// Starts the browser on an already-sanitised link; true when it was started. The default
// runs xdg-open detached (the game never waits for it, and no zombie is left).
using UrlLauncher = std::function<bool(const std::string& url)>;

// Replaces the launcher (tests, other platforms); returns the previous one. An empty
// launcher restores the default.
UrlLauncher setUrlLauncher(UrlLauncher launcher);

// Sanitises, then launches. A refused link logs one line and returns false.
bool openUrl(std::string_view url);

}  // namespace eng
