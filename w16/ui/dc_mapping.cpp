/*
 * Converts points, lengths and rectangles between logical units and device pixels. A point has one
 * origin subtracted, is scaled by the ratio of the two extents, and has the other origin added;
 * the way back swaps the roles. setMode fixes the extents for text and twips, so custom extents
 * must be set after choosing the anisotropic mode, while origins survive a change of mode.
 */
#include "w16/ui/dc_mapping.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace w16 {

namespace {

// value * numerator / denominator, rounded half away from zero (the rounding of MulDiv).
int scaled(int value, int numerator, int denominator) {
  if (denominator == 0) return 0;
  // Widened before multiplying, so the product of two ints cannot overflow.
  const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
  // Rounding on magnitudes keeps both signs symmetric: 5 * 1 / 2 gives (10 + 2) / 4 = 3, and -5
  // gives -3.
  std::int64_t magnitude = (std::llabs(product) * 2 + std::llabs(denominator)) /
                           (2 * static_cast<std::int64_t>(std::llabs(denominator)));
  const bool negative = (product < 0) != (denominator < 0);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace

MapMode Mapping::setMode(MapMode mode) {
  const MapMode previous = mode_;
  mode_ = mode;
  fixExtents();
  return previous;
}

void Mapping::fixExtents() {
  switch (mode_) {
    case MapMode::Text:
      windowExtent_ = {1, 1};
      viewportExtent_ = {1, 1};
      break;
    case MapMode::Twips:
      windowExtent_ = {1440, 1440};
      // The negative height makes logical y grow upwards: at 96 dots per inch, y = -720 lands 48
      // pixels below the origin.
      viewportExtent_ = {dotsPerInch_.cx, -dotsPerInch_.cy};
      break;
    case MapMode::Anisotropic:
      // Keeps the previous mode's extents until the setters replace them.
      break;
  }
}

POINT Mapping::setWindowOrigin(POINT origin) { return std::exchange(windowOrigin_, origin); }
POINT Mapping::setViewportOrigin(POINT origin) { return std::exchange(viewportOrigin_, origin); }

SIZE Mapping::setWindowExtent(SIZE extent) {
  const SIZE previous = windowExtent_;
  // Zero extents are ignored because they serve as divisors. The previous extent is returned
  // either way, so the result does not show whether the change was taken.
  if (mode_ == MapMode::Anisotropic && extent.cx != 0 && extent.cy != 0) windowExtent_ = extent;
  return previous;
}

SIZE Mapping::setViewportExtent(SIZE extent) {
  const SIZE previous = viewportExtent_;
  if (mode_ == MapMode::Anisotropic && extent.cx != 0 && extent.cy != 0) viewportExtent_ = extent;
  return previous;
}

POINT Mapping::toDevice(POINT logical) const {
  return {
      scaled(logical.x - windowOrigin_.x, viewportExtent_.cx, windowExtent_.cx) + viewportOrigin_.x,
      scaled(logical.y - windowOrigin_.y, viewportExtent_.cy, windowExtent_.cy) +
          viewportOrigin_.y};
}

// Rounding makes the round trip inexact: in twips at 96 dots per inch, 20 becomes 1 pixel, which
// comes back as 15.
POINT Mapping::toLogical(POINT device) const {
  return {
      scaled(device.x - viewportOrigin_.x, windowExtent_.cx, viewportExtent_.cx) + windowOrigin_.x,
      scaled(device.y - viewportOrigin_.y, windowExtent_.cy, viewportExtent_.cy) + windowOrigin_.y};
}

int Mapping::lengthToDeviceX(int logical) const {
  return std::abs(scaled(logical, viewportExtent_.cx, windowExtent_.cx));
}
// A length ignores the origins, and the absolute value removes the sign of the flipped twips axis.
int Mapping::lengthToDeviceY(int logical) const {
  return std::abs(scaled(logical, viewportExtent_.cy, windowExtent_.cy));
}
int Mapping::lengthToLogicalX(int device) const {
  return std::abs(scaled(device, windowExtent_.cx, viewportExtent_.cx));
}
int Mapping::lengthToLogicalY(int device) const {
  return std::abs(scaled(device, windowExtent_.cy, viewportExtent_.cy));
}

RECT Mapping::toDevice(const RECT& logical) const {
  const POINT a = toDevice(POINT{logical.left, logical.top});
  const POINT b = toDevice(POINT{logical.right, logical.bottom});
  // Sorted because an axis may be flipped: in twips, top 0 and bottom 1440 map to 0 and -96 at 96
  // dots per inch.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace w16
