#include "tools/txsim/identity.h"

#include <algorithm>
#include <cctype>

namespace txsim {

namespace {

// Software revision 5 marks the -22 generation, 10 the HDRS; otherwise bit 7 of the hardware
// byte tells voltage from resistance inputs, and the RQNS variants carry 0x11 / 0x91 exactly.
// Bit 3 clear everywhere: the newer memory layout.
constexpr ModelIdentity kModels[] = {
    {"KVTX-22", 5, 0x00, false, false},  {"RQNS-22", 5, 0x91, true, false},
    {"HDRS-01", 10, 0x01, false, false}, {"KVTX-21-R", 3, 0x13, false, false},
    {"RQNS-21-R", 3, 0x11, true, false}, {"KVTX-21-U", 3, 0x93, false, true},
    {"RQNS-21-U", 3, 0x91, true, true},
};

bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::span<const ModelIdentity> models() { return kModels; }

std::optional<ModelIdentity> findModel(std::string_view name) {
  for (const auto& model : kModels)
    if (sameName(model.name, name)) return model;
  return std::nullopt;
}

}  // namespace txsim
