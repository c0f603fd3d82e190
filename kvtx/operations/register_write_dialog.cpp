/*
 * Writes typed values to one register or to a block, in RAM or EEPROM form, and shows the echo.
 * The radio buttons decide whether the end edit is visible and which command write() builds. The
 * result edit is both input and output: write() parses it first, sendRequest then empties it, and
 * showReply fills it with the echo, so the order of these steps matters.
 */
#include "kvtx/operations/register_write_dialog.h"

#include "kvtx/operations/register_values.h"
#include "resources/kvtx/kvtx_ids.h"
#include "w16/ui/constants.h"

namespace kvtx {

namespace {

using namespace resources::registers_id;

constexpr std::uint16_t kFour = 4;
// In the 8-byte reply to function 6 or 16 this is the last byte before the CRC, so everySecondByte
// shows exactly one value.
constexpr std::size_t kFirstEcho = 5;  // the low byte of the echoed count or value
constexpr std::string_view kEndText = "Adres koniec";
constexpr std::string_view kWrittenCount = "Ilosc zapisanych rejestrów: ";

}  // namespace

bool RegisterWriteDialog::fourRegisters() const { return isDlgButtonChecked(kFourRegisters) != 0; }

bool RegisterWriteDialog::onInitDialog() {
  RegisterDialog::onInitDialog();
  // Must come before showEnd, which reads the radio buttons to decide on the end edit.
  checkRadioButton(kOneRegister, kFourRegisters, kOneRegister);
  showEnd();
  return true;
}

void RegisterWriteDialog::showEnd() {
  const bool four = fourRegisters();
  showItem(kEnd, four);
  setItemText(kEndLabel, four ? kEndText : "");
  if (!four) return;
  const auto start = registerAddress(itemText(kStart));
  // Start 100 gives 103. A start of 510 shows 513, which registerAddress refuses when write()
  // reads it back; an invalid start empties the edit.
  setItemText(kEnd, start ? std::to_string(*start + kFour - 1) : "");
}

void RegisterWriteDialog::onCommand(int id, int notify) {
  if ((id == kOneRegister || id == kFourRegisters) && notify == w16::BN_CLICKED) return showEnd();
  if (id == kStart && notify == w16::EN_CHANGE) return showEnd();
  if (id == kSend && notify == w16::BN_CLICKED) return write();
  RegisterDialog::onCommand(id, notify);
}

void RegisterWriteDialog::write() {
  const auto start = registerAddress(itemText(kStart));
  std::vector<std::uint8_t> values = parseRegisterValues(itemText(kResult));
  const bool eeprom = isDlgButtonChecked(kEeprom) != 0;
  if (!fourRegisters()) {
    if (!start) return badAddress();
    // The parser returns at least one value, so this only drops extra ones and values[0] exists.
    values.resize(1);
    sendRequest({std::nullopt, eeprom ? modbus::writeEepromRegisters(*start, 1)
                                      : modbus::writeRegister(*start, values[0])},
                values);
    return;
  }
  const auto end = registerAddress(itemText(kEnd));
  if (!start || !end || !validRegisterBlock(*start, *end)) return badAddress();
  const auto count = static_cast<std::uint16_t>(*end - *start + 1);
  // The data must match the register count: missing values become 0 and surplus ones are dropped,
  // so "1,2" for four registers writes 1, 2, 0, 0.
  values.resize(count);
  sendRequest({std::nullopt, eeprom ? modbus::writeEepromRegisters(*start, count)
                                    : modbus::writeRegisters(*start, count)},
              values);
}

void RegisterWriteDialog::showReply(std::span<const std::uint8_t> reply, std::size_t count) {
  if (fourRegisters())
    setItemText(kResult,
                std::string(kWrittenCount) + everySecondByte(reply, count, kFirstEcho, "%2u"));
  else
    setItemText(kResult, everySecondByte(reply, count, kFirstEcho, "%#2.2x"));
}

}  // namespace kvtx
