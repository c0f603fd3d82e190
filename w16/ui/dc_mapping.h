#pragma once
// The mapping from logical to device coordinates of a DC (SetMapMode, window and viewport
// origins and extents). Pure arithmetic, shared by every device.

#include "w16/ui/dc_types.h"

namespace w16 {

class Mapping {
 public:
  // `dotsPerInch` of the device: used by the fixed 1440-units-per-inch mode.
  explicit Mapping(SIZE dotsPerInch = {96, 96}) : dotsPerInch_(dotsPerInch) {}

  MapMode mode() const { return mode_; }
  // Text and Twips fix the extents; Anisotropic starts from 1:1 and keeps what was set before.
  MapMode setMode(MapMode mode);

  POINT windowOrigin() const { return windowOrigin_; }
  POINT viewportOrigin() const { return viewportOrigin_; }
  SIZE windowExtent() const { return windowExtent_; }
  SIZE viewportExtent() const { return viewportExtent_; }

  // Each returns the previous value. Extents are ignored outside Anisotropic, and a zero extent
  // is refused, as on Windows.
  POINT setWindowOrigin(POINT origin);
  POINT setViewportOrigin(POINT origin);
  SIZE setWindowExtent(SIZE extent);
  SIZE setViewportExtent(SIZE extent);

  POINT toDevice(POINT logical) const;
  POINT toLogical(POINT device) const;
  // A length along an axis (a pen width, a font height), always positive.
  int lengthToDeviceX(int logical) const;
  int lengthToDeviceY(int logical) const;
  int lengthToLogicalX(int device) const;
  int lengthToLogicalY(int device) const;
  // The device rectangle of a logical one, normalised so that left <= right and top <= bottom.
  RECT toDevice(const RECT& logical) const;

 private:
  void fixExtents();

  SIZE dotsPerInch_;
  MapMode mode_ = MapMode::Text;
  POINT windowOrigin_;
  POINT viewportOrigin_;
  SIZE windowExtent_{1, 1};
  SIZE viewportExtent_{1, 1};
};

}  // namespace w16
