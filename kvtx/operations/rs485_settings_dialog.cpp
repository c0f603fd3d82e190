/*
 * Collects a speed and parity pair from two radio groups and hands it on in two ways. A click on
 * kProgram packs the pair into one byte and sends it through the single exchange in programming_;
 * OK closes the dialog and leaves the pair in choice_ for the caller. Both paths read the radios
 * through chosen().
 */
#include "kvtx/operations/rs485_settings_dialog.h"

#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_texts.h"
#include "w16/ui/constants.h"

namespace kvtx {
namespace {

using namespace resources::rs485_id;

constexpr RequestRow kLineSettingsRow{std::nullopt,
                                      modbus::writeEepromRegisters(modbus::reg::kLineSettings, 1)};
constexpr std::uint8_t kOddParityBit = 128;
constexpr std::string_view kOk = " OK";
constexpr std::string_view kFail = "FAIL ";

}  // namespace

Rs485SettingsDialog::Rs485SettingsDialog(w16::Window* owner, LinkContext& link)
    : TransmitterDialog(resources::dialog_id::kRs485Settings, {kResult, kResult}, owner, link),
      choice_{link.settings().baudIndex, link.settings().parity},
      programming_(addExchange(requests())) {}

std::vector<ExchangeRequest> Rs485SettingsDialog::requests() {
  return {{.row = kLineSettingsRow,
           .data =
               [this] {
                 // The radios are read when the engine asks for the data; requests() itself runs
                 // in the constructor, before there are controls to read.
                 const Rs485LineChoice line = chosen();
                 // The speed index sits in the low bits and odd parity in bit 7: index 3 gives 3
                 // without parity and 3 + 128 = 131 with odd parity.
                 const int value =
                     line.baudIndex + (line.parity == ParityChoice::Odd ? kOddParityBit : 0);
                 return std::vector<std::uint8_t>{static_cast<std::uint8_t>(value)};
               },
           .fill = BufferFill::None,
           .afterSend = Interval::turnaround(100),
           .afterTurnaround = Interval::turnaround(100),
           .onReply = [](const Reply&) { return endSequence(kOk); },
           .onMissing = [](const Reply&) { return endSequence(kFail); }}};
}

bool Rs485SettingsDialog::onInitDialog() {
  // An index outside 0 to 4 has no radio and would read past kBaudRadios, so the first speed is
  // checked instead.
  const int baud = choice_.baudIndex >= 0 && choice_.baudIndex <= 4 ? choice_.baudIndex : 0;
  checkRadioButton(kBaudRadios[0], kBaudRadios[4], kBaudRadios[baud]);
  checkRadioButton(kOddParity, kNoParity,
                   choice_.parity == ParityChoice::Odd ? kOddParity : kNoParity);
  setItemText(kResult, "");
  // A failed open leaves the dialog up, with the message on the kProgram control, so the pair can
  // still be chosen with OK.
  if (!openPort()) {
    setItemText(kProgram, resources::text::kOpenFailure);
    return true;
  }
  link().frameBuffer().fill(0xFF);
  return true;
}

Rs485LineChoice Rs485SettingsDialog::chosen() const {
  // Starting from choice_ keeps the earlier value for a group in which no radio is checked.
  Rs485LineChoice line = choice_;
  for (int index = 0; index < 5; ++index)
    if (isDlgButtonChecked(kBaudRadios[index])) line.baudIndex = static_cast<std::int16_t>(index);
  if (isDlgButtonChecked(kOddParity)) line.parity = ParityChoice::Odd;
  if (isDlgButtonChecked(kNoParity)) line.parity = ParityChoice::None;
  return line;
}

void Rs485SettingsDialog::onCommand(int id, int notify) {
  if (id == kProgram && notify == w16::BN_CLICKED) {
    // A click during a running write is dropped, so two writes never overlap.
    if (portInUse() && !programming_.running()) programming_.sendNow(0);
    return;
  }
  TransmitterDialog::onCommand(id, notify);
}

void Rs485SettingsDialog::onOK() {
  choice_ = chosen();
  endDialog(w16::IDOK);
}

}  // namespace kvtx
