/*
 * Answers whether the device looks connected from the system's interface list, or in a web page
 * from the browser; the forced-offline flag is tested first and beats both.
 */
#include "engine/device/network.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "engine/core/log.h"

namespace eng {

bool Network::anyUsableInterface(const ifaddrs* list) {
  for (const ifaddrs* i = list; i; i = i->ifa_next) {
    // getifaddrs gives a null address for an interface that has none.
    if (!i->ifa_addr) continue;
    const int family = i->ifa_addr->sa_family;
    // Link-layer entries are skipped, so an interface counts only through an IPv4 or IPv6 address.
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = i->ifa_flags;
    if ((flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
    return true;
  }
  return false;
}

#ifdef __EMSCRIPTEN__
// A page cannot list interfaces; the browser says whether it is online.
bool Network::reachable() {
  if (forcedOffline_) return false;
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}
#else
bool Network::reachable() {
  if (forcedOffline_) return false;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    log::error("Network: cannot list interfaces (", std::strerror(errno), "); treating as offline");
    return false;
  }
  const bool usable = anyUsableInterface(list);
  // Freed only after the walk, which reads the nodes in place.
  freeifaddrs(list);
  return usable;
}
#endif

}  // namespace eng
