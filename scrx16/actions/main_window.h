#pragma once
// The run's main window, the backdrop window, made by the start-up (startup.cpp) and reached
// here by the families that show things in it.

#include <memory>

#include "scrx16/actions/backdrop_window.h"
#include "scrx16/engine/interpreter.h"

namespace scrx16 {

struct MainWindowSlot : RunState {
  std::unique_ptr<BackdropWindow> window;
};

// The main window, or null before the start-up and after the tidy-up.
inline BackdropWindow* MainBackdrop(Interpreter& run) {
  return run.state<MainWindowSlot>().window.get();
}

}  // namespace scrx16
