/*
 * Decodes floats from a reply's bytes, the request's protocol choosing both offset and byte
 * layout; a HART field wholly beyond the buffer reads as four zeros and so gives an empty result.
 */
#include "kvtx/link/reply.h"

#include "kvtx/link/modbus_frame.h"

namespace kvtx {

DecodedFloat Reply::ieeeFloat(std::size_t offset) const {
  return decodeHartFloat(byte(offset), byte(offset + 1), byte(offset + 2), byte(offset + 3),
                         FloatLayout::Ieee);
}

DecodedFloat Reply::registerFloat(std::size_t offset) const {
  return decodeHartFloat(registerFloatBytes(bytes, offset), FloatLayout::ExponentFirst);
}

DecodedFloat Reply::floatValue(ReplyField field) const {
  return mode == LinkMode::Rs485 ? registerFloat(field.modbus) : ieeeFloat(field.hart);
}

}  // namespace kvtx
