#pragma once
// The text of a y=f(x) table value in the rows of dialog 124: "0.0" for zero, otherwise the
// fixed-point digits with 2 decimals (3 on the models with millivolt inputs), at most eight
// digits ("123.46", "0.05", "-2.50"); a value with too many digits for that shows "0.0".

#include <string>
#include <string_view>

namespace kvtx {

// 3 for "KVTX-21-U" and "ZB-22/U", 2 for every other model.
int tableDecimals(std::string_view modelName);
std::string tableValueText(double value, int decimals);

}  // namespace kvtx
