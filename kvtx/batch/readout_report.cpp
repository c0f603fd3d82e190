/*
 * Turns a read-out into plain text or a JSON document. The text form joins the dialog's lines as
 * they stand. The JSON form takes its values mainly from the configuration record and the link
 * settings, but relies on the dialog's lines, found by name, for the output's name and for whether
 * the filter is off. Members appear in the order they are assigned, because ordered_json keeps
 * insertion order.
 */
#include "kvtx/batch/readout_report.h"

#include <nlohmann/json.hpp>

#include "kvtx/link/serial_port.h"
#include "kvtx/link/value_encoding.h"
#include "kvtx/operations/readout_texts.h"
#include "resources/kvtx/code_texts.h"

namespace kvtx {

namespace {

using nlohmann::ordered_json;

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // Empty or all-blank text ends here; substr would throw if it were given npos as its start.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// The name after a line's label ("Rodzaj wyjścia:          4...20mA" gives "4...20mA").
std::string afterLabel(std::string_view line) {
  // The split is at the first colon, so later colons stay in the value. A line without a colon is
  // returned whole, trimmed.
  const auto colon = line.find(':');
  return trimmed(colon == std::string_view::npos ? line : line.substr(colon + 1));
}

const std::string& lineText(const ReadoutResult& result, std::string_view name) {
  // The function returns a reference, so the empty text for an unknown name must outlive the call.
  static const std::string none;
  for (const ReadoutLine& line : result.lines)
    if (line.name == name) return line.text;
  return none;
}

ordered_json sensorOf(const TransmitterConfig& config) {
  ordered_json sensor;
  sensor["code"] = config.sensorType;
  const auto name = resources::sensorTypeName(config.sensorType);
  // A code without a known name gives a null name, so the member is present either way.
  sensor["name"] = name ? ordered_json(std::string(*name)) : ordered_json(nullptr);
  sensor["sensorCountIndex"] = config.sensorCountIndex;
  return sensor;
}

ordered_json thresholdOf(const TransmitterConfig& config, std::string_view unit) {
  ordered_json threshold;
  threshold["active"] = config.thresholdActive != 0;
  // An inactive threshold has the single member "active": false; the record's other threshold
  // values are left out.
  if (config.thresholdActive == 0) return threshold;
  threshold["value"] = config.threshold;
  threshold["hysteresis"] = config.hysteresis;
  threshold["direction"] = config.thresholdDirection == 1 ? "min" : "max";
  threshold["unit"] = unit;
  return threshold;
}

}  // namespace

std::string readoutText(const ReadoutResult& result) {
  std::string text;
  for (const ReadoutLine& line : result.lines) text += line.text + "\n";
  return text;
}

std::string readoutJson(const ReadoutResult& result, const TransmitterConfig& config,
                        const TransmitterModel& model, const LinkSettings& link) {
  const std::string unit = trimmed(resources::sensorUnitSuffix(config.sensorType));
  ordered_json json;
  json["format"] = "kvtx-readout";
  json["version"] = kReadoutFormatVersion;
  json["complete"] = result.complete;
  json["port"] = commDeviceName(link.portIndex);
  json["mode"] = link.mode == LinkMode::Rs485 ? "RS485" : "HART";
  // The baud index of the settings counts in RS485 mode; in HART mode the rate is the one at index
  // 0, whatever the settings hold.
  json["baud"] = link.mode == LinkMode::Rs485 ? baudRate(link.baudIndex) : baudRate(0);
  json["address"] = link.pollingAddress;
  json["model"] = model.name;
  json["family"] = model.family() == Family::Rqns22 ? "RQNS-22" : "KVTX-2X";
  json["serialNumber"] = config.serialNumber;
  json["sensor"] = sensorOf(config);
  // The read-out names the output kind in HART mode only.
  const std::string output = afterLabel(lineText(result, "output"));
  json["output"] = {{"code", config.outputType},
                    {"name", output.empty() ? ordered_json(nullptr) : ordered_json(output)}};
  json["breakSignalling"] = config.breakSignalling != 0 ? "min" : "max";
  json["range"] = {{"min", config.rangeMin}, {"max", config.rangeMax}, {"unit", unit}};
  json["threshold"] = thresholdOf(config, unit);
  // A filter that is off leaves the record's order as it was: the line tells.
  const bool filterOff = lineText(result, "filter") == readout::kFilterOffLine;
  ordered_json filter;
  // With the filter off, a record holding order 2 still gives order 0 and no timeSeconds member.
  filter["order"] = filterOff ? 0 : config.filterOrder;
  if (!filterOff) filter["timeSeconds"] = config.filterTime;
  json["filter"] = filter;
  ordered_json lines;
  // Line names become keys, so they must be distinct; a repeated name would overwrite the earlier
  // text.
  for (const ReadoutLine& line : result.lines) lines[std::string(line.name)] = line.text;
  json["lines"] = lines;
  json["status"] = result.status;
  // dump throws on strings that are not valid UTF-8, so the dialog's texts must arrive in that
  // encoding.
  return json.dump(2) + "\n";
}

}  // namespace kvtx
