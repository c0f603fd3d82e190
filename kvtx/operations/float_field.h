#pragma once
// The text form of the float fields the dialogs edit (range, threshold, hysteresis, table
// points). A value shows as the shortest decimal text that reads back as the same 32-bit float
// ("12", "100.5", "-0.05", "25.7"), so a field that is not edited gives back exactly the value
// it was filled with. Typed text may use a point or a comma as the decimal separator and an
// exponent ("1e3"), with blanks around it.

#include <optional>
#include <string>
#include <string_view>

namespace w16 {
class Dialog;
}

namespace kvtx {

std::string floatFieldText(float value);
// The float of a text, or nothing when it is not a finite number of the float's range.
std::optional<float> parseFloatField(std::string_view text);

// The message a text that is no number gets (the framework's).
inline constexpr std::string_view kNotANumber = "Please enter a number.";

// The float in edit `id` of `dialog`. A text that is no number shows kNotANumber, puts
// `previous` back into the edit, selected and with the focus, and gives nothing: what was
// there before is not lost.
std::optional<float> takeFloatField(w16::Dialog& dialog, int id, float previous);

}  // namespace kvtx
