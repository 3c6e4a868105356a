#pragma once
// Whether the device could reach a network. Asked by screens before they pretend to go
// online; nothing here sends traffic. Class-wide, main thread only. --offline forces it off.
struct ifaddrs;

namespace eng {

class Network {
 public:
  // True when some interface other than loopback is up, running and has an address.
  static bool reachable();

  static void setForcedOffline(bool offline) { forcedOffline_ = offline; }
  static bool forcedOffline() { return forcedOffline_; }

  // The decision on an interface list as getifaddrs returns it (kept apart for tests).
  static bool anyUsableInterface(const ifaddrs* list);

 private:
  static inline bool forcedOffline_ = false;
};

}  // namespace eng
