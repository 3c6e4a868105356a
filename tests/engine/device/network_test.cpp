/*
 * Feeds hand-built interface lists to the decision on whether the device has a usable connection,
 * so the outcome does not depend on the machine running the tests. An interface counts when it is
 * up, running, not loopback and has an IPv4 or IPv6 address; one such entry anywhere in the list
 * is enough. A forced offline switch overrides the real interfaces.
 */
#include "engine/device/network.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <vector>

namespace eng {
namespace {

struct Interface {
  const char* name;
  unsigned flags;
  int family;  // AF_UNSPEC: no address at all
};

// Builds the linked list getifaddrs would hand back.
class InterfaceList {
 public:
  // The vector gets its full size here and must not grow afterwards, because the entries point at
  // one another. Value-initialised entries leave the fields not set below at zero or null.
  explicit InterfaceList(const std::vector<Interface>& interfaces) : entries_(interfaces.size()) {
    v4_.sin_family = AF_INET;
    v6_.sin6_family = AF_INET6;
    packet_.sa_family = AF_PACKET;
    for (std::size_t i = 0; i < interfaces.size(); ++i) {
      ifaddrs& e = entries_[i];
      e.ifa_name = const_cast<char*>(interfaces[i].name);
      e.ifa_flags = interfaces[i].flags;
      // Entries of one family share one address object in which only the family is filled in.
      // AF_UNSPEC ends up as a null pointer, which getifaddrs can also report.
      e.ifa_addr = interfaces[i].family == AF_INET     ? reinterpret_cast<sockaddr*>(&v4_)
                   : interfaces[i].family == AF_INET6  ? reinterpret_cast<sockaddr*>(&v6_)
                   : interfaces[i].family == AF_PACKET ? &packet_
                                                       : nullptr;
      e.ifa_next = i + 1 < interfaces.size() ? &entries_[i + 1] : nullptr;
    }
  }
  // Valid only while this object lives, and a copy's entries would still point into the original.
  const ifaddrs* head() const { return entries_.empty() ? nullptr : &entries_[0]; }

 private:
  std::vector<ifaddrs> entries_;
  sockaddr_in v4_{};
  sockaddr_in6 v6_{};
  sockaddr packet_{};
};

TEST(NetworkTest, InterfaceDecisionTable) {
  constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
  struct Case {
    const char* name;
    std::vector<Interface> interfaces;
    bool usable;
  };
  const Case cases[] = {
      {"no interfaces", {}, false},
      {"loopback only", {{"lo", kUp | IFF_LOOPBACK, AF_INET}, {"lo", kUp | IFF_LOOPBACK, AF_INET6}}, false},
      {"ethernet up with IPv4", {{"lo", kUp | IFF_LOOPBACK, AF_INET}, {"eth0", kUp, AF_INET}}, true},
      {"wifi up with IPv6 only", {{"wlan0", kUp, AF_INET6}}, true},
      {"administratively down", {{"eth0", IFF_RUNNING, AF_INET}}, false},
      {"up but no carrier", {{"eth0", IFF_UP, AF_INET}}, false},
      {"up but only a link-layer entry", {{"eth0", kUp, AF_PACKET}}, false},
      {"up with no address", {{"eth0", kUp, AF_UNSPEC}}, false},
      {"usable one after unusable ones", {{"eth0", IFF_UP, AF_INET}, {"eth1", kUp, AF_INET}}, true},
  };
  for (const Case& c : cases) {
    const InterfaceList list(c.interfaces);
    EXPECT_EQ(Network::anyUsableInterface(list.head()), c.usable) << c.name;
  }
}

TEST(NetworkTest, ForcedOfflineWinsOverInterfaces) {
  Network::setForcedOffline(true);
  EXPECT_FALSE(Network::reachable());
  // The switch is static and would otherwise stay on for later tests.
  Network::setForcedOffline(false);
  EXPECT_FALSE(Network::forcedOffline());
  Network::reachable();  // whatever this machine has; it must only answer
}

}  // namespace
}  // namespace eng
