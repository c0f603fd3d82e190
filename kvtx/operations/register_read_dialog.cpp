/*
 * Turns the start and end edits into one read request and shows the low byte of each register
 * received. The float button sends nothing: it decodes the bytes still in the link's frame buffer,
 * so it depends on the last reply being there, and appends the value to the result text.
 */
#include "kvtx/operations/register_read_dialog.h"

#include "kvtx/link/value_encoding.h"
#include "kvtx/operations/register_values.h"
#include "resources/kvtx/kvtx_ids.h"
#include "w16/ui/constants.h"

namespace kvtx {

namespace {

using namespace resources::registers_id;

// Address, function, byte count and the high byte of the first register come before it, at offsets
// 0 to 3.
constexpr std::size_t kFirstValue = 4;  // the low byte of the first register of the reply
constexpr std::string_view kFloatPrefix = "   = ";

}  // namespace

void RegisterReadDialog::onCommand(int id, int notify) {
  if (notify == w16::BN_CLICKED && id == kRead) return read();
  if (notify == w16::BN_CLICKED && id == kFloat) {
    const FrameBuffer& reply = link().frameBuffer();
    const DecodedFloat value =
        decodeHartFloat(reply[kFirstValue], reply[kFirstValue + 2], reply[kFirstValue + 4],
                        reply[kFirstValue + 6], FloatLayout::ExponentFirst);
    setItemText(kResult, itemText(kResult) + std::string(kFloatPrefix) + value.text);
    return;
  }
  RegisterDialog::onCommand(id, notify);
}

void RegisterReadDialog::read() {
  const auto start = registerAddress(itemText(kStart));
  const auto end = registerAddress(itemText(kEnd));
  if (!start || !end || !validRegisterBlock(*start, *end)) return badAddress();
  // Both ends are included: 10 to 13 gives 4 registers. The block check before it keeps the count
  // within 1 to 33, so the cast loses nothing.
  sendRequest(
      {std::nullopt, modbus::readRegisters(*start, static_cast<std::uint16_t>(*end - *start + 1))});
}

void RegisterReadDialog::showReply(std::span<const std::uint8_t> reply, std::size_t count) {
  setItemText(kResult, everySecondByte(reply, count, kFirstValue, "%#2.2x"));
}

}  // namespace kvtx
