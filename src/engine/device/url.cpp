/*
 * Accepts only http and https links and builds a normalised copy rather than handing back the
 * input. The whole text is checked for length and bytes first, then scheme, host and port in turn,
 * and the rest is copied with some characters escaped. The first failed check ends the work with
 * no value and, if the caller gave a string for it, the reason. That string is left as it was on
 * success.
 */
#include "engine/device/url.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace eng {
namespace {

constexpr std::size_t kMaxUrlLength = 4096;
constexpr std::size_t kMaxHostLength = 253;
constexpr std::size_t kMaxLabelLength = 63;

// Printable, but a browser or a helper script may read them as more than text.
constexpr std::string_view kEncodeInRest = "\"<>\\^`{|}";

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return false;
}

std::nullopt_t refused(std::string* why, std::string reason) {
  refuse(why, std::move(reason));
  return std::nullopt;
}

bool checkHostName(std::string_view host, std::string* why) {
  if (host.empty()) return refuse(why, "the host is empty");
  if (host.size() > kMaxHostLength) return refuse(why, "the host is too long");
  std::size_t start = 0;
  // The bound includes size(), so a dot at the end yields an empty part and is refused just like
  // "a..b".
  while (start <= host.size()) {
    const std::size_t end = std::min(host.find('.', start), host.size());
    const std::string_view label = host.substr(start, end - start);
    if (label.empty()) return refuse(why, "the host has an empty name part");
    if (label.size() > kMaxLabelLength) return refuse(why, "a host name part is too long");
    if (label.front() == '-' || label.back() == '-')
      return refuse(why, "a host name part starts or ends with '-'");
    for (char c : label)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
        return refuse(why, std::string("the host holds '") + c + "'");
    start = end + 1;
  }
  return true;
}

bool checkIpv6(std::string_view inside, std::string* why) {
  if (inside.empty() || inside.size() > 45) return refuse(why, "the bracketed address is malformed");
  // inet_pton needs a terminated string, which a view does not promise. The parsed address is not
  // used: the host is later copied from the input text.
  const std::string text(inside);
  in6_addr address;
  if (inet_pton(AF_INET6, text.c_str(), &address) != 1)
    return refuse(why, "the bracketed address is not IPv6");
  return true;
}

// Empty when absent; otherwise 1..65535, written back without leading zeros.
bool checkPort(std::string_view port, std::string* out, std::string* why) {
  if (port.empty()) return refuse(why, "the port is empty");
  // Five digits at most keep value at 99999 or below, so it cannot overflow; "00080" passes and is
  // written as 80, but "000080" is refused.
  if (port.size() > 5) return refuse(why, "the port is out of range");
  long value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return refuse(why, "the port is not a number");
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 65535) return refuse(why, "the port is out of range");
  *out = std::to_string(value);
  return true;
}

}  // namespace

std::optional<std::string> sanitizeUrl(std::string_view url) { return sanitizeUrl(url, nullptr); }

std::optional<std::string> sanitizeUrl(std::string_view url, std::string* why) {
  if (url.empty()) return refused(why, "the link is empty");
  if (url.size() > kMaxUrlLength) return refused(why, "the link is too long");
  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    // Past this loop only bytes 0x21 to 0x7E remain, so each escape made below fits in two hex
    // digits.
    if (c <= 0x20 || c >= 0x7F)
      return refused(why, "space, control or non-ASCII byte at " + std::to_string(i));
  }

  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos) return refused(why, "the link has no scheme");
  const std::string scheme = lower(url.substr(0, colon));
  if (scheme != "http" && scheme != "https") return refused(why, "only http and https links open");
  // colon + 1 is at most size(), so substr cannot throw; passing also means authorityStart is no
  // further than the end of the link.
  if (url.substr(colon + 1, 2) != "//") return refused(why, "'//' must follow the scheme");

  const std::size_t authorityStart = colon + 3;
  const std::size_t authorityEnd = std::min(url.find_first_of("/?#", authorityStart), url.size());
  const std::string_view authority = url.substr(authorityStart, authorityEnd - authorityStart);
  const std::string_view rest = url.substr(authorityEnd);
  // Only the authority is searched, so '@' in a path or query is accepted.
  if (authority.find('@') != std::string_view::npos)
    return refused(why, "user info before the host is not allowed");

  std::string host;
  std::string_view afterHost;
  // An IPv6 address holds colons itself, so it is split at ']' and not at the first colon:
  // "[::1]:80" gives host "[::1]" and afterHost ":80".
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return refused(why, "the bracketed address is not closed");
    if (!checkIpv6(authority.substr(1, close - 1), why)) return std::nullopt;
    host = lower(authority.substr(0, close + 1));
    afterHost = authority.substr(close + 1);
  } else {
    const std::size_t portColon = std::min(authority.find(':'), authority.size());
    if (!checkHostName(authority.substr(0, portColon), why)) return std::nullopt;
    host = lower(authority.substr(0, portColon));
    afterHost = authority.substr(portColon);
  }

  std::string port;
  // A lone ':' reaches checkPort as an empty port and is refused.
  if (!afterHost.empty()) {
    if (afterHost.front() != ':') return refused(why, "junk after the host");
    if (!checkPort(afterHost.substr(1), &port, why)) return std::nullopt;
  }

  // Scheme and host are lower-cased but the rest keeps its case. Host A.B with port 0443 and path
  // /C<d comes out as a.b, 443 and /C%3Cd; a port that is the scheme's default is kept.
  std::string out = scheme + "://" + host;
  if (!port.empty()) out += ":" + port;
  for (char c : rest) {
    // '%' is not in the list, so escapes already present are not encoded twice.
    if (kEncodeInRest.find(c) != std::string_view::npos) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace eng
