#pragma once
// The transmitter models the simulator can be, with the identification bytes that make the
// configurator recognise each of them.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace txsim {

struct ModelIdentity {
  std::string_view name;
  std::uint8_t softwareRevision;
  std::uint8_t hardwareRevision;
  bool rqnsFamily;
  bool voltageInput;  // thermocouple / millivolt inputs ("-U" models)
};

std::span<const ModelIdentity> models();
std::optional<ModelIdentity> findModel(std::string_view name);

}  // namespace txsim
