/*
 * Lets the user edit range, sensor, filter, threshold and address, then writes them block by
 * block. The fields start as copies of the transmitter configuration; scrolling and leaving an
 * edit clamp them, and send() collects them into the configuration and into values_, from which
 * the requests take their data. In HART a recognition must succeed before sending, while RS485
 * opens the port at once. Each answer goes to verified() or failed(), after() picks the next
 * block, and end() and finish() close the sequence with one report on all blocks. A block that
 * fails does not stop the following ones.
 */
#include "kvtx/operations/programming_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kvtx/operations/characteristic_table_dialog.h"
#include "kvtx/operations/float_field.h"
#include "kvtx/operations/rqns_output_dialog.h"
#include "kvtx/operations/sensor_limits.h"
#include "kvtx/shell/kvtx_settings.h"
#include "kvtx/shell/kvtx_view.h"
#include "kvtx/shell/transmitter_config.h"
#include "resources/kvtx/kvtx_ids.h"
#include "resources/kvtx/kvtx_texts.h"
#include "w16/ui/constants.h"
#include "w16/ui/control.h"
#include "w16/ui/message_box.h"

namespace kvtx {
namespace {

using namespace resources::programming_id;
namespace reg = modbus::reg;

// The requests of the write sequence, in its order.
enum Request : int {
  // The first five stand in the order of ProgrammingBlock, because failed() and after() cast a
  // block straight to its request number.
  kRangeRequest,
  kSensorRequest,
  kFilterRequest,
  kThresholdRequest,
  kAddressRequest,
  kDoneRequest
};

constexpr RequestRow kRangeRow{hart::kWriteRange,
                               modbus::writeEepromRegisters(reg::kRangeMax, kRangeRegisterCount)};
constexpr RequestRow kSensorRow{
    hart::kWriteSensorByte, modbus::writeEepromRegisters(reg::kSensorCode, kSensorRegisterCount)};
constexpr RequestRow kFilterRow{
    hart::kWriteFilter, modbus::writeEepromRegisters(reg::kFilterOrder, kFilterRegisterCount)};
// There is no MODBUS form; after() skips this block in RS485.
constexpr RequestRow kThresholdRow{hart::kWriteThreshold, std::nullopt};
constexpr RequestRow kAddressRow{
    hart::kWritePollingAddress,
    modbus::writeEepromRegisters(reg::kPollingAddress, kAddressRegisterCount)};
constexpr std::uint16_t kProgrammingDoneValue = 170;
// There is no HART form; end() sends it only in RS485.
constexpr RequestRow kDoneRow{std::nullopt,
                              modbus::writeRegister(reg::kProgrammingDone, kProgrammingDoneValue)};

constexpr std::string_view kModelLabel = "Typ przetwornika: ";
constexpr std::string_view kProgrammingRange = "Programowanie zakresu";
constexpr std::string_view kProgrammingSensor = "Programowanie typu czujnika";
constexpr std::string_view kProgrammingFilter = "Programowanie filtru";
constexpr std::string_view kProgrammingThreshold = "Programowanie progu";
constexpr std::string_view kProgrammingAddress = "Programowanie adresu";
constexpr std::string_view kProgrammingEnd = "Koniec programowania";
constexpr std::string_view kWritten = "Dane zostały zapisane";
constexpr std::string_view kNotWritten = "Dane nie zostały zapisane prawidłowo";
constexpr std::string_view kAddressError = "Błąd w programowaniu adresu !";
constexpr std::string_view kBadAddress = "Błędny adres. Wprowadź liczbę od 0 do 127";
constexpr std::string_view kThermocoupleTNotice =
    "Termopara typu T dostępna w przetwornikach od numery fabrycznego 2772/00";

// The sensor radios and the codes they stand for ("R" and "U" by the rules below).
struct SensorRadio {
  int id;
  std::int32_t code;
};
constexpr SensorRadio kSensorRadios[] = {
    {kPt100, 1},         {kNi100, 2},         {kResistance, 0},       {kThermocoupleK, 4},
    {kThermocoupleJ, 5}, {kThermocoupleS, 6}, {kThermocoupleB, 7},    {kThermocoupleN, 8},
    {kThermocoupleT, 9}, {kVoltage, 3},       {kTableResistance, 14}, {kTableVoltage, 15},
};
// The position in the array is the filter order, so the radios must stay in the order 0, 1, 2.
constexpr int kOrderRadios[] = {kOrder0, kOrder1, kOrder2};
// Older transmitters without the KVTX-22 generation take the resistance table as code 15.
constexpr std::uint32_t kResistanceTableSerial = 4000;

bool oneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string modelName() { return transmitterConfig().modelName; }

// The radio of a sensor code, or 0: a table type only where the model has that input.
int radioOf(std::int32_t code) {
  if (code == 14 && oneOf(modelName(), {"KVTX-21-U", "ZB-22/U"})) return 0;
  if (code == 15 && oneOf(modelName(), {"KVTX-21-R", "HDRS-01", "ZB-22/R", "QY"})) return 0;
  for (const SensorRadio& radio : kSensorRadios)
    if (radio.code == code) return radio.id;
  return 0;
}

bool isSensorRadio(int id) {
  return std::any_of(std::begin(kSensorRadios), std::end(kSensorRadios),
                     [id](const SensorRadio& radio) { return radio.id == id; });
}

// An unknown radio gives 0, which is also the code of kResistance, so callers test isSensorRadio()
// first or pass a radio of the table.
std::int32_t codeOfRadio(int id) {
  for (const SensorRadio& radio : kSensorRadios)
    if (radio.id == id) return radio.code;
  return 0;
}

bool rqns() { return transmitterModel().family() == Family::Rqns22; }

// A value of a scroll step: cut to an integer, then one up or down.
std::optional<float> stepped(float value, int code) {
  // The fraction is cut toward zero first: 12.7 goes up to 13 and down to 11, and -2.5 goes up to
  // -1 and down to -3. Other scroll codes give no value.
  if (code == w16::SB_LINEUP) return std::trunc(value) + 1.0f;
  if (code == w16::SB_LINEDOWN) return std::trunc(value) - 1.0f;
  return std::nullopt;
}

}  // namespace

// The fields are copies, so a dialog left without sending does not put its edits into the
// configuration. The callbacks and requests are only set up here and run later, when recognition
// or the write sequence is started.
ProgrammingDialog::ProgrammingDialog(w16::Window* owner, LinkContext& link)
    : TransmitterDialog(resources::dialog_id::kProgramming, {kStatusLine, kErrorLine}, owner, link),
      sensorType_(transmitterConfig().sensorType),
      rangeMin_(transmitterConfig().rangeMin),
      rangeMax_(transmitterConfig().rangeMax),
      threshold_(transmitterConfig().threshold),
      hysteresis_(transmitterConfig().hysteresis),
      filterTime_(transmitterConfig().filterTime),
      filterOrder_(transmitterConfig().filterOrder),
      recognition_(link, timerHost(), exchangeView(),
                   {.recognised = [this](const IdentificationResult&) { applyModel(); },
                    .notFound =
                        [this] {
                          w16::frameworkMessageBox(kNotFoundText);
                          endDialog(w16::IDCANCEL);
                        }}),
      writing_(
          addExchange(requests(), {.openFailureText = resources::text::kOpenFailureAccented})) {
  // The end leaves RTS as it is.
  setClosing({.closingByte = ClosingByte::Logged, .receiveRts = false});
}

// Done here, while the members still exist: in the base destructor a virtual call would no longer
// reach this class's onDestroy().
ProgrammingDialog::~ProgrammingDialog() { destroy(); }

// Builds the request of one block; row, text, data, check and continuation all follow from which.
// The callbacks read values_ when they run, so the requests made once in the constructor serve
// later sends too.
ExchangeRequest ProgrammingDialog::block(ProgrammingBlock which) {
  static constexpr RequestRow kRows[] = {kRangeRow, kSensorRow, kFilterRow, kThresholdRow,
                                         kAddressRow};
  static constexpr std::string_view kTexts[] = {kProgrammingRange, kProgrammingSensor,
                                                kProgrammingFilter, kProgrammingThreshold,
                                                kProgrammingAddress};
  // Both tables above must keep the order of ProgrammingBlock.
  const auto index = static_cast<std::size_t>(which);
  ExchangeRequest request{
      .row = kRows[index],
      .status = kTexts[index],
      .data =
          [this, which] {
            // The protocol of the row decides the data form, because a row without a form for the
            // link's mode would otherwise get bytes built for the wrong protocol.
            return kRows[static_cast<std::size_t>(which)].protocolIn(link().mode()) ==
                           LinkMode::Rs485
                       ? registerBlockData(which, values_)
                       : hartBlockData(which, values_);
          },
      .fill = BufferFill::Whole,
      .afterTurnaround = Interval::of(kProgrammingReadDelay),
      .check =
          [this, which](const Reply& reply) {
            // Only HART replies are compared with what was sent; a MODBUS reply that reaches this
            // check passes.
            return reply.mode == LinkMode::Rs485 || hartEchoMatches(which, values_, reply);
          },
      .onReply = [this, which](const Reply&) { return verified(which); },
      .onMissing = [this, which](const Reply&) { return failed(which); },
  };
  if (which == ProgrammingBlock::Address) {
    // In HART the frame goes to the old address; from then on the new one is polled.
    request.onSent = [this] {
      // In RS485 the address changes in finish(), after the closing request has gone out.
      if (rs485()) return;
      link().settings().pollingAddress = values_.newAddress;
      transmitterConfig().pollingAddress = values_.newAddress;
    };
  }
  return request;
}

std::vector<ExchangeRequest> ProgrammingDialog::requests() {
  return {block(ProgrammingBlock::Range),
          block(ProgrammingBlock::Sensor),
          block(ProgrammingBlock::Filter),
          block(ProgrammingBlock::Threshold),
          block(ProgrammingBlock::Address),
          {.row = kDoneRow, .reply = ReplyRule::None, .onReply = [this](const Reply&) {
             return finish();
           }}};
}

// ---------------------------------------------------------------------------------------------
// The controls.

bool ProgrammingDialog::onInitDialog() {
  const TransmitterConfig& config = transmitterConfig();
  setItemText(kModel, std::string(kModelLabel) + modelName());
  showValues();
  checkRadioButton(kBreakOnMaximum, kBreakOnMinimum,
                   config.breakSignalling ? kBreakOnMinimum : kBreakOnMaximum);
  checkDlgButton(kCountActive, config.sensorCountActive ? 1 : 0);
  // Relies on the four count radios having consecutive ids; the clamp keeps a stray index such as
  // 7 on the last of them.
  checkRadioButton(kCount1, kCount4,
                   kCount1 + std::clamp<std::int16_t>(config.sensorCountIndex, 0, 3));
  // The address shown is the one the link polls now, not a copy from the configuration.
  setItemInt(kAddress, link().settings().pollingAddress);
  selectSensorRadio();
  showUnits();
  // The sensor-count field has no value for four sensors; an RQNS has none at all, and only
  // an RQNS has an output kind to choose.
  enableItem(kCount4, false);
  if (rqns())
    for (const int id : {kCountActive, kCount1, kCount1 + 1, kCount1 + 2}) enableItem(id, false);
  enableItem(kOutputButton, rqns());
  if (rs485()) {
    // RS485 has no recognition step, so the threshold controls are set from the configuration
    // here. If the port does not open, the dialog stays and shows the text.
    showThresholdControls(true);
    if (!openPort()) setItemText(kStatusLine, resources::text::kOpenFailureAccented);
    return true;
  }
  // In HART the threshold controls and the model's restrictions wait for applyModel(), which runs
  // once the transmitter is recognised. Until then send() does nothing.
  setItemText(kStatusLine, kRecognitionText);
  w16::frameworkMessageBox(kRecognitionNotice);
  recognition_.start();
  return true;
}

void ProgrammingDialog::showValues() {
  setItemText(kRangeMin, floatFieldText(rangeMin_));
  setItemText(kRangeMax, floatFieldText(rangeMax_));
  setItemText(kThreshold, floatFieldText(threshold_));
  setItemText(kHysteresis, floatFieldText(hysteresis_));
  setItemInt(kFilterTime, filterTime_);
  for (int order = 0; order < 3; ++order)
    checkDlgButton(kOrderRadios[order], filterOrder_ == order ? 1 : 0);
}

void ProgrammingDialog::showUnits() {
  const std::string_view unit = sensorUnitLabel(sensorType_);
  for (const int id : {kRangeMinUnit, kRangeMaxUnit, kThresholdUnit, kHysteresisUnit})
    setItemText(id, unit);
}

void ProgrammingDialog::selectSensorRadio() {
  // The radios are set one by one, so the old mark must be removed first. A code without a radio
  // on this model leaves none marked.
  for (const SensorRadio& radio : kSensorRadios) checkDlgButton(radio.id, 0);
  if (const int id = radioOf(sensorType_)) checkDlgButton(id, 1);
}

// The direction radios are visible only while the threshold is on. With disableWhenOff a threshold
// that is off cannot be switched on either; the RS485 start uses this, applyModel() does not.
void ProgrammingDialog::showThresholdControls(bool disableWhenOff) {
  const TransmitterConfig& config = transmitterConfig();
  const bool on = config.thresholdActive != 0;
  checkDlgButton(kThresholdOn, on ? 1 : 0);
  if (on) {
    // A threshold that is on has a direction; a record that names none is taken as "max".
    checkRadioButton(kBelow, kAbove, config.thresholdDirection == 1 ? kBelow : kAbove);
  } else if (disableWhenOff) {
    enableItem(kThresholdOn, false);
  }
  showItem(kBelow, on);
  showItem(kAbove, on);
}

// Runs after a HART recognition and narrows the controls to what the model has. Apart from the
// output button it only disables, so controls switched off in onInitDialog() stay off.
void ProgrammingDialog::applyModel() {
  const std::string model = modelName();
  // Models with resistance input lose the thermocouple and voltage types.
  if (oneOf(model, {"KVTX-21-R", "HDRS-01", "ZB-22/R", "QY", "RQNS-21-R"}))
    for (const int id : {kThermocoupleK, kThermocoupleJ, kThermocoupleS, kThermocoupleB, kVoltage,
                         kThermocoupleN, kThermocoupleT, kTableVoltage})
      enableItem(id, false);
  if (oneOf(model, {"HDRS-01", "QY"})) enableItem(kThresholdOn, false);
  // The reverse case: models with voltage input lose the resistance types.
  if (oneOf(model, {"KVTX-21-U", "ZB-22/U", "RQNS-21-U"}))
    for (const int id : {kPt100, kNi100, kResistance, kTableResistance}) enableItem(id, false);
  if (oneOf(model, {"RQNS-21-U", "RQNS-21-R"})) {
    enableItem(kThresholdOn, false);
    enableItem(kCountActive, false);
  }
  if (rqns())
    for (const int id : {kCountActive, kCount1, kCount1 + 1, kCount1 + 2}) enableItem(id, false);
  enableItem(kOutputButton, rqns());
  selectSensorRadio();
  showThresholdControls(false);
  // The address can be edited only after the user ticks kWriteAddress.
  if (w16::Control* address = item(kAddress)) address->setReadOnly(true);
  setItemText(kModel, std::string(kModelLabel) + model);
}

// A new sensor type replaces range, threshold and hysteresis with that type's defaults, since the
// old numbers may lie outside its limits or be in another unit. Anything typed before is
// overwritten.
void ProgrammingDialog::chooseSensor(int radio) {
  // The resistance table has no fixed code: 14 with kvtx22 set, otherwise 15 for now.
  // valuesToSend() decides again by serial number.
  if (radio == kTableResistance)
    sensorType_ = transmitterModel().kvtx22 ? 14 : 15;
  else
    sensorType_ = codeOfRadio(radio);
  const SensorDefaults defaults = sensorLimits(sensorType_).defaults;
  rangeMin_ = defaults.rangeMin;
  rangeMax_ = defaults.rangeMax;
  threshold_ = defaults.threshold;
  hysteresis_ = defaults.hysteresis;
  setItemText(kRangeMin, floatFieldText(rangeMin_));
  setItemText(kRangeMax, floatFieldText(rangeMax_));
  setItemText(kThreshold, floatFieldText(threshold_));
  setItemText(kHysteresis, floatFieldText(hysteresis_));
  showUnits();
  if (radio == kThermocoupleT) w16::frameworkMessageBox(kThermocoupleTNotice);
}

// The caller passes only the four float edits; an id other than the first three is taken as the
// hysteresis.
void ProgrammingDialog::takeEdit(int id) {
  float* field = id == kRangeMin    ? &rangeMin_
                 : id == kRangeMax  ? &rangeMax_
                 : id == kThreshold ? &threshold_
                                    : &hysteresis_;
  const auto typed = takeFloatField(*this, id, *field);
  if (!typed) return;
  // Each range end is clamped against the other one as well as the sensor type, so the order in
  // which the user fills in the two edits matters.
  if (id == kRangeMin)
    *field = clampRangeEnd(sensorType_, *typed, rangeMax_, RangeEnd::Minimum);
  else if (id == kRangeMax)
    *field = clampRangeEnd(sensorType_, *typed, rangeMin_, RangeEnd::Maximum);
  else if (id == kThreshold)
    *field = clampThreshold(sensorType_, *typed);
  else
    *field = clampHysteresis(*typed);
  // The edit is rewritten only when the clamped or reformatted text differs from what it holds.
  const std::string text = floatFieldText(*field);
  if (itemText(id) != text) setItemText(id, text);
}

void ProgrammingDialog::scroll(int barId, int code) {
  // The edits as they stand (a text that is no number leaves its field as it was).
  auto current = [this](int id, float field) {
    return parseFloatField(itemText(id)).value_or(field);
  };
  if (barId == kFilterBar) {
    // The order comes from the radios, since filterOrder_ follows them only when valuesToSend()
    // runs. The local copy leaves the field alone.
    std::int16_t order = filterOrder_;
    for (int radio = 0; radio < 3; ++radio)
      if (isDlgButtonChecked(kOrderRadios[radio])) order = static_cast<std::int16_t>(radio);
    // Order 0 forces the time to 0 whichever arrow was pressed.
    if (order == 0)
      filterTime_ = 0;
    else if (code == w16::SB_LINEUP)
      filterTime_ = filterStepUp(filterTime_);
    else if (code == w16::SB_LINEDOWN)
      filterTime_ = filterStepDown(filterTime_);
    setItemInt(kFilterTime, filterTime_);
  } else if (barId == kRangeMinBar || barId == kRangeMaxBar) {
    // Both ends are read again, because clamping one needs the current value of the other, which
    // may have been typed and not yet taken over.
    rangeMin_ = current(kRangeMin, rangeMin_);
    rangeMax_ = current(kRangeMax, rangeMax_);
    if (barId == kRangeMinBar)
      rangeMin_ = clampRangeEnd(sensorType_, stepped(rangeMin_, code).value_or(rangeMin_),
                                rangeMax_, RangeEnd::Minimum);
    else
      rangeMax_ = clampRangeEnd(sensorType_, stepped(rangeMax_, code).value_or(rangeMax_),
                                rangeMin_, RangeEnd::Maximum);
    setItemText(barId == kRangeMinBar ? kRangeMin : kRangeMax,
                floatFieldText(barId == kRangeMinBar ? rangeMin_ : rangeMax_));
  } else if (barId == kThresholdBar) {
    threshold_ = current(kThreshold, threshold_);
    threshold_ = clampThreshold(sensorType_, stepped(threshold_, code).value_or(threshold_));
    setItemText(kThreshold, floatFieldText(threshold_));
  } else if (barId == kHysteresisBar) {
    hysteresis_ = current(kHysteresis, hysteresis_);
    const float next = stepped(hysteresis_, code).value_or(hysteresis_);
    // A step is taken only strictly between 0 and kGreatestHysteresis. From 1 a step down would
    // give 0 and is refused, so the value stays 1.
    if (next > 0.0f && next < kGreatestHysteresis) hysteresis_ = next;
    setItemText(kHysteresis, floatFieldText(hysteresis_));
  } else {
    return;
  }
  showUnits();
}

void ProgrammingDialog::onVScroll(int code, int position, w16::Control* scrollBar) {
  if (scrollBar != nullptr) scroll(scrollBar->id(), code);
  TransmitterDialog::onVScroll(code, position, scrollBar);
}

void ProgrammingDialog::onCommand(int id, int notify) {
  // The float edits are checked when the focus leaves them, not on each key, so a half-typed
  // number is not clamped.
  if (notify == w16::EN_KILLFOCUS &&
      (id == kRangeMin || id == kRangeMax || id == kThreshold || id == kHysteresis)) {
    takeEdit(id);
    return;
  }
  if (notify != w16::BN_CLICKED) {
    TransmitterDialog::onCommand(id, notify);
    return;
  }
  if (isSensorRadio(id)) {
    chooseSensor(id);
    return;
  }
  switch (id) {
    case kThresholdOn: {
      const bool on = isDlgButtonChecked(kThresholdOn) != 0;
      // Keeps an active threshold from being without a direction: "max" is marked unless the user
      // has chosen one already.
      if (on && !isDlgButtonChecked(kBelow) && !isDlgButtonChecked(kAbove))
        checkDlgButton(kAbove, 1);
      showItem(kBelow, on);
      showItem(kAbove, on);
      return;
    }
    case kWriteAddress:
      // Ticking the box opens the edit, clearing it makes the edit read-only again. send() reads
      // the same box to decide whether the address is written.
      if (w16::Control* address = item(kAddress))
        address->setReadOnly(isDlgButtonChecked(kWriteAddress) == 0);
      return;
    case kTableButton: {
      CharacteristicTableDialog table(this, link());
      table.runModal();
      return;
    }
    case kOutputButton: {
      RqnsOutputDialog output(this);
      output.runModal();
      return;
    }
    case kSend:
      send();
      return;
    default:
      break;
  }
  TransmitterDialog::onCommand(id, notify);
}

void ProgrammingDialog::onTimer(int id) {
  // Recognition has its own timer; the others belong to the base class.
  if (id == kRecognitionTimer) {
    recognition_.onTimer(id);
    return;
  }
  TransmitterDialog::onTimer(id);
}

void ProgrammingDialog::onDestroy() {
  // Ended before the base class takes the dialog down, because the recognition callbacks use this
  // object.
  recognition_.end();
  TransmitterDialog::onDestroy();
}

// ---------------------------------------------------------------------------------------------
// The write sequence.

std::optional<ProgrammingValues> ProgrammingDialog::valuesToSend() {
  // Reads the controls once and returns the values for the whole write. A bad number or address
  // returns nothing before the configuration is touched, though edits already read stay in their
  // fields.
  for (const auto& [id, field] :
       {std::pair{kRangeMin, &rangeMin_}, std::pair{kRangeMax, &rangeMax_},
        std::pair{kThreshold, &threshold_}, std::pair{kHysteresis, &hysteresis_}}) {
    const auto typed = takeFloatField(*this, id, *field);
    if (!typed) return std::nullopt;
    *field = *typed;
  }
  const std::optional<long> address = itemInt(kAddress);
  if (!address || *address < 0 || *address > 127) {
    w16::frameworkMessageBox(kBadAddress);
    return std::nullopt;
  }
  TransmitterConfig& config = transmitterConfig();
  // The sensor of the radio chosen; the radio of the type as it was keeps that type exactly.
  for (const SensorRadio& radio : kSensorRadios) {
    // Keeping the type matters for the resistance table: a type 14 read from a transmitter without
    // kvtx22 and with serial 3500 stays 14 here.
    if (!isDlgButtonChecked(radio.id) || radio.id == radioOf(sensorType_)) continue;
    sensorType_ = radio.code;
    // Chosen anew, the table gets its code by generation and serial number: without kvtx22, serial
    // 3500 gives 15 and 4500 gives 14; with kvtx22 it is 14.
    if (radio.id == kTableResistance)
      sensorType_ =
          !transmitterModel().kvtx22 && transmitterModel().serialNumber < kResistanceTableSerial
              ? 15
              : 14;
  }
  for (int order = 0; order < 3; ++order)
    if (isDlgButtonChecked(kOrderRadios[order])) filterOrder_ = static_cast<std::int16_t>(order);
  // With the count inactive the first radio is marked, so index 0 is what the loop below stores.
  if (isDlgButtonChecked(kCountActive) == 0) checkRadioButton(kCount1, kCount4, kCount1);
  config.sensorType = sensorType_;
  config.rangeMin = rangeMin_;
  config.rangeMax = rangeMax_;
  config.threshold = threshold_;
  config.hysteresis = hysteresis_;
  config.thresholdActive = isDlgButtonChecked(kThresholdOn) ? 1 : 0;
  config.thresholdDirection = isDlgButtonChecked(kBelow) ? 1 : isDlgButtonChecked(kAbove) ? 2 : 0;
  // The time comes from the field, which the filter arrows maintain; its edit is not read here.
  config.filterTime = filterTime_;
  config.filterOrder = filterOrder_;
  // If neither radio is marked, the former setting is kept.
  if (isDlgButtonChecked(kBreakOnMinimum) || isDlgButtonChecked(kBreakOnMaximum))
    config.breakSignalling = isDlgButtonChecked(kBreakOnMinimum) ? 1 : 0;
  for (int index = 0; index < 4; ++index)
    if (isDlgButtonChecked(kCount1 + index))
      config.sensorCountIndex = static_cast<std::int16_t>(index);
  config.sensorCountActive = isDlgButtonChecked(kCountActive) != 0;

  ProgrammingValues values;
  values.sensorType = config.sensorType;
  values.rangeMin = config.rangeMin;
  values.rangeMax = config.rangeMax;
  values.threshold = config.threshold;
  values.hysteresis = config.hysteresis;
  values.thresholdOn = config.thresholdActive != 0;
  values.thresholdDirection = config.thresholdDirection;
  values.filterTime = config.filterTime;
  values.filterOrder = config.filterOrder;
  values.breakOnMinimum = config.breakSignalling != 0;
  values.sensorCountActive = config.sensorCountActive;
  values.sensorCountIndex = config.sensorCountIndex;
  values.family = transmitterModel().family();
  // No control of this dialog holds the output kind, so it is taken from the configuration as it
  // stands.
  values.outputType = config.outputType;
  values.delta = static_cast<std::uint8_t>(deltaValue());
  values.newAddress = static_cast<std::uint8_t>(*address);
  return values;
}

// Starts a write unless one is running or, in HART, the transmitter is not yet recognised. The
// collected values are kept in values_ so that changes to the controls during the write affect
// neither the frames nor the echo checks.
void ProgrammingDialog::send() {
  const bool recognised = rs485() || recognition_.recognised();
  if (!recognised || writing_.running()) return;
  const auto values = valuesToSend();
  if (!values) return;
  values_ = *values;
  // Read once, so ticking the box during the write does not change the sequence.
  writesAddress_ = isDlgButtonChecked(kWriteAddress) != 0;
  addressFailed_ = false;
  // Fresh budgets also clear the failures of an earlier write, which finish() would otherwise
  // report again.
  rangeBudget_ = RepeatBudget(4);
  sensorBudget_ = RepeatBudget(3);
  filterBudget_ = RepeatBudget(3);
  thresholdBudget_ = RepeatBudget(3);
  // The first block is begun here; after() begins the later ones.
  rangeBudget_.begin();
  setItemText(kStatusLine, resources::text::kPortInitialisation);
  // What came after the last request awaited no reply (the end of an earlier write) is read
  // now, so that it is not taken for the first echo.
  if (portInUse()) (void)link().readFrame(static_cast<int>(kFrameBufferSize));
  writing_.start(kRangeRequest);
}

// The address has no budget of its own. verified() and failed() deal with it before calling this,
// so the fallback is reached only for the threshold.
RepeatBudget& ProgrammingDialog::budget(ProgrammingBlock which) {
  switch (which) {
    case ProgrammingBlock::Range:
      return rangeBudget_;
    case ProgrammingBlock::Sensor:
      return sensorBudget_;
    case ProgrammingBlock::Filter:
      return filterBudget_;
    default:
      break;
  }
  return thresholdBudget_;
}

Outcome ProgrammingDialog::verified(ProgrammingBlock which) {
  // The new address is stored in the settings only after its write was verified, and the address
  // is the last block.
  if (which == ProgrammingBlock::Address) {
    (void)settings::write(settings::kPollingAddress, values_.newAddress);
    return end();
  }
  budget(which).passed();
  return after(which);
}

// A block is repeated while its budget allows, then the sequence moves on and finish() reports the
// failure. The address is not repeated: its failure is shown at once and ends the writing.
Outcome ProgrammingDialog::failed(ProgrammingBlock which) {
  if (which == ProgrammingBlock::Address) {
    writing_.halt();
    addressFailed_ = true;
    w16::frameworkMessageBox(kAddressError);
    return end();
  }
  if (budget(which).retry()) return nextRequest(static_cast<int>(which));
  return after(which);
}

// The order is range, sensor, filter, threshold, then the address if it was asked for. In RS485
// with the address ticked it is range, sensor, filter, address.
Outcome ProgrammingDialog::after(ProgrammingBlock which) {
  auto begin = [this](ProgrammingBlock next) {
    // The budget must be begun before the request goes out, because the answer is booked on it.
    budget(next).begin();
    return nextRequest(static_cast<int>(next));
  };
  switch (which) {
    case ProgrammingBlock::Range:
      return begin(ProgrammingBlock::Sensor);
    case ProgrammingBlock::Sensor:
      return begin(ProgrammingBlock::Filter);
    case ProgrammingBlock::Filter:
      // The threshold is written only over HART, and not to a transmitter with hdrs set.
      if (!rs485() && !transmitterModel().hdrs) return begin(ProgrammingBlock::Threshold);
      break;
    default:
      break;
  }
  // The address comes last, so the other blocks still go to the address the transmitter had when
  // the write began.
  if (which != ProgrammingBlock::Address && writesAddress_) return nextRequest(kAddressRequest);
  return end();
}

Outcome ProgrammingDialog::end() {
  writing_.halt();
  // RS485 needs the closing register write first; it awaits no reply and then calls finish(). HART
  // has no such request and finishes directly.
  if (rs485()) return sendAtOnce(kDoneRequest);
  return finish();
}

Outcome ProgrammingDialog::finish() {
  writing_.halt();
  // Changed only now, because the closing request still had to go out with the link's former
  // address. HART has done this already when the address frame was sent.
  if (rs485() && writesAddress_) {
    link().settings().pollingAddress = values_.newAddress;
    transmitterConfig().pollingAddress = values_.newAddress;
  }
  setItemText(kStatusLine, kProgrammingEnd);
  // One failed block is enough for the failure message, even if the blocks after it were written.
  // A block that was skipped has an unused budget.
  const bool failures = rangeBudget_.failedBlock() || sensorBudget_.failedBlock() ||
                        filterBudget_.failedBlock() || thresholdBudget_.failedBlock() ||
                        addressFailed_;
  if (failures)
    w16::frameworkMessageBox(kNotWritten);
  else
    w16::frameworkMessageBox(kWritten, w16::MB_ICONINFORMATION);
  return endSequence();
}

}  // namespace kvtx
