/*
 * Turns banner positions into fixed names and identifiers into a text that gives away only their
 * length.
 */
#include "engine/device/ad_network.h"

namespace eng {

std::string_view bannerPositionName(BannerPosition position) {
  switch (position) {
    case BannerPosition::Top:
      return "Top";
    case BannerPosition::TopLeft:
      return "TopLeft";
    case BannerPosition::TopRight:
      return "TopRight";
    case BannerPosition::Center:
      return "Center";
    case BannerPosition::Bottom:
      return "Bottom";
    case BannerPosition::BottomLeft:
      return "BottomLeft";
    case BannerPosition::BottomRight:
      return "BottomRight";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Top";
}

std::string maskedId(std::string_view id) {
  if (id.empty()) return "<no id>";
  return "<" + std::to_string(id.size()) + "-char id>";
}

}  // namespace eng
