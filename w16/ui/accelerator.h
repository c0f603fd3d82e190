#pragma once
// Accelerator tables: keys that send a command to the frame (Ctrl+N -> 57600, F1 -> 57669).

#include <cstdint>
#include <optional>
#include <vector>

namespace w16 {

// Virtual-key codes the programs bind; letters and digits are their upper-case ASCII codes.
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F12 = 0x7B;
inline constexpr int VK_NUMLOCK = 0x90;
inline constexpr int VK_SCROLL = 0x91;

// Modifier flags of an accelerator entry.
inline constexpr unsigned FVIRTKEY = 0x01;
inline constexpr unsigned FSHIFT = 0x04;
inline constexpr unsigned FCONTROL = 0x08;
inline constexpr unsigned FALT = 0x10;

struct Accelerator {
  unsigned flags = FVIRTKEY;  // FSHIFT | FCONTROL | FALT
  int key = 0;                // virtual-key code
  int command = 0;
};

using AcceleratorTable = std::vector<Accelerator>;

// The command of the first entry matching the key with exactly these modifiers.
std::optional<int> translateAccelerator(const AcceleratorTable& table, int key, unsigned modifiers);

}  // namespace w16
