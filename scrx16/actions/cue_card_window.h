#pragma once
// A cue card: a small panel, a child window of the backdrop window, that shows one cue card
// object (its grey face, border, texts, colour blocks, bitmaps and icons). It keeps the name it
// was shown under with its letter case, which SHOWCUECARD(, SETCONTROLTEXT( and DESTROYOBJECT(
// compare exactly. Its id is 0, so transcripts name it "main/0".

#include <string>
#include <string_view>

#include "scrx16/actions/object_view.h"
#include "scrx16/actions/user_object.h"
#include "scrx16/engine/interpreter.h"
#include "w16/ui/window.h"

namespace scrx16 {

class CueCardWindow : public w16::Window {
 public:
  CueCardWindow(Interpreter& run, std::string_view shownName);
  ~CueCardWindow() override;

  // Creates the card in `parent` with the object's rectangle (pixels of the parent's client
  // area), loads its bitmaps and icons (a failure is not reported: what did not load is not
  // drawn), places it by the object's modes and shows it.
  bool create(w16::Window& parent, const UserObject& object);
  const std::string& shownName() const { return shownName_; }

  void onPaint() override;

 protected:
  void onDestroy() override;

 private:
  Interpreter& run_;
  std::string shownName_;
  ObjectView view_;
};

}  // namespace scrx16
