#pragma once
// The mapping from logical to device coordinates of a DC (SetMapMode, window and viewport
// origins and extents). Pure arithmetic, shared by every device.

#include "w16/ui/dc_types.h"

namespace w16 {

class Mapping {
 public:
  // `dotsPerInch` of the device: used by the fixed 1440-units-per-inch mode.
  explicit Mapping(Size dotsPerInch = {96, 96}) : dotsPerInch_(dotsPerInch) {}

  MapMode mode() const { return mode_; }
  // Text and Twips fix the extents; Anisotropic starts from 1:1 and keeps what was set before.
  MapMode setMode(MapMode mode);

  Point windowOrigin() const { return windowOrigin_; }
  Point viewportOrigin() const { return viewportOrigin_; }
  Size windowExtent() const { return windowExtent_; }
  Size viewportExtent() const { return viewportExtent_; }

  // Each returns the previous value. Extents are ignored outside Anisotropic, and a zero extent
  // is refused, as on Windows.
  Point setWindowOrigin(Point origin);
  Point setViewportOrigin(Point origin);
  Size setWindowExtent(Size extent);
  Size setViewportExtent(Size extent);

  Point toDevice(Point logical) const;
  Point toLogical(Point device) const;
  // A length along an axis (a pen width, a font height), always positive.
  int lengthToDeviceX(int logical) const;
  int lengthToDeviceY(int logical) const;
  int lengthToLogicalX(int device) const;
  int lengthToLogicalY(int device) const;
  // The device rectangle of a logical one, normalised so that left <= right and top <= bottom.
  Rect toDevice(const Rect& logical) const;

 private:
  void fixExtents();

  Size dotsPerInch_;
  MapMode mode_ = MapMode::Text;
  Point windowOrigin_;
  Point viewportOrigin_;
  Size windowExtent_{1, 1};
  Size viewportExtent_{1, 1};
};

}  // namespace w16
