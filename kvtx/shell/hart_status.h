#pragma once
// The two HART status bytes as texts in the status panel (controls 149-158): communication
// errors the field device saw, or the response code and the field-device status.

#include <cstdint>
#include <functional>
#include <string_view>

namespace kvtx {

// Writes the texts of `status1` and `status2` through `setText(control, text)`: nothing when
// either byte is 0xFF; only the set error bits when bit 7 of status1 is set; otherwise every
// control of the response code and the device status, emptied or filled.
void showHartStatus(std::uint8_t status1, std::uint8_t status2,
                    const std::function<void(int control, std::string_view text)>& setText);

}  // namespace kvtx
