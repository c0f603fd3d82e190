// Any bytes as a script's dialog object (caption, then controls of any type, id, rectangle,
// style and text): the template builder either refuses it, exactly when the item count passes
// 255, the template passes its 12000-byte block or an item text begins with byte 0xFF (the mark
// of an ordinal), or builds a block that the w16 template parser reads back as the same dialog,
// item for item.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "scrx16/actions/object_control_type.h"
#include "scrx16/actions/user_dialog_template.h"
#include "w16/ui/dialog_template.h"
#include "w16/ui/text_encoding.h"

namespace {

class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}
  bool empty() const { return at_ >= data_.size(); }
  std::uint8_t byte() { return at_ < data_.size() ? data_[at_++] : 0; }
  int word() { return static_cast<std::int16_t>(byte() | (byte() << 8)); }
  std::uint32_t dword() {
    const std::uint32_t low = static_cast<std::uint16_t>(word());
    return low | (static_cast<std::uint32_t>(static_cast<std::uint16_t>(word())) << 16);
  }
  // A script's text: never a NUL byte (the tokenizer drops code 0).
  std::string text() {
    std::string result;
    for (std::size_t length = byte(); length > 0 && !empty(); --length) {
      const char c = static_cast<char>(byte());
      result.push_back(c == '\0' ? ' ' : c);
    }
    return result;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

// The bytes of the template as the format lays them out: the header with the caption and
// "MS Sans Serif", and each item with its text and an empty creation-data count.
std::size_t templateSize(const scrx16::UserObject& object) {
  std::size_t size = 32 + object.caption.size();
  for (const scrx16::ObjectControl& control : object.controls)
    if (scrx16::InfoOf(control.type).templateItem) size += 17 + control.text.size();
  return size;
}

// An item text beginning with byte 0xFF, which the format would read back as an ordinal.
bool hasOrdinalText(const scrx16::UserObject& object) {
  for (const scrx16::ObjectControl& control : object.controls)
    if (scrx16::InfoOf(control.type).templateItem && !control.text.empty() &&
        control.text[0] == '\xFF')
      return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes bytes(std::span<const std::uint8_t>(data, size));
  scrx16::UserObject object;
  object.caption = bytes.text();
  object.x = bytes.word();
  object.y = bytes.word();
  object.width = bytes.word();
  object.height = bytes.word();
  while (!bytes.empty()) {
    scrx16::ObjectControl control;
    control.type = static_cast<scrx16::ControlType>(bytes.byte() % 12);
    control.id = bytes.word();
    control.x = bytes.word();
    control.y = bytes.word();
    control.width = bytes.word();
    control.height = bytes.word();
    control.style = bytes.dword();
    control.text = bytes.text();
    object.controls.push_back(control);
  }

  const int count = scrx16::TemplateItemCount(object);
  const auto block = scrx16::BuildUserDialogTemplate(
      object, [](std::string_view text) { return std::string(text); });
  const bool fits = count <= 255 && templateSize(object) <= scrx16::kUserTemplateBlockSize &&
                    !hasOrdinalText(object);
  if (block.ok() != fits) std::abort();
  if (!block) return 0;
  if (block->size() != scrx16::kUserTemplateBlockSize) std::abort();

  const auto parsed = w16::parseDialogTemplate(*block);
  if (!parsed || parsed->style != scrx16::kUserDialogStyle ||
      parsed->caption != w16::ansiToUtf8(object.caption) ||
      parsed->rect != w16::Rect{object.x, object.y, object.width, object.height} ||
      parsed->items.size() != static_cast<std::size_t>(count))
    std::abort();
  std::size_t item = 0;
  for (const scrx16::ObjectControl& control : object.controls) {
    const scrx16::ControlTypeInfo& info = scrx16::InfoOf(control.type);
    if (!info.templateItem) continue;
    const w16::DialogItemTemplate& read = parsed->items[item++];
    if (read.controlClass != info.controlClass || read.style != control.style ||
        read.id != static_cast<std::uint16_t>(control.id) ||
        read.rect != w16::Rect{control.x, control.y, control.width, control.height} ||
        read.text != w16::ansiToUtf8(control.text))
      std::abort();
  }
  return 0;
}
