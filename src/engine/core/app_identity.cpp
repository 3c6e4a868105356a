/*
 * Holds the one app identity in a function-local static, built on first use, so it can already be
 * set during static initialisation.
 */
#include "engine/core/app_identity.h"

#include <cctype>

namespace eng {
namespace {

AppIdentity& current() {
  static AppIdentity identity;
  return identity;
}

}  // namespace

const AppIdentity& appIdentity() { return current(); }

void setAppIdentity(AppIdentity identity) { current() = std::move(identity); }

std::string contentEnvironmentVariable() {
  std::string out;
  // A name of "my-app" gives MY_APP_CONTENT.
  for (char c : appIdentity().name)
    out += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                                                       : '_';
  return out + "_CONTENT";
}

}  // namespace eng
