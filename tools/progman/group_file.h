#pragma once
// Group files in the Windows 3.1 layout ("PMCC"): the group's window, its name and its items,
// each with its position, icon (the icon's bits as the display stores them), name, command
// line and icon path, and in the tag area after the group data each item's working directory,
// hot key and minimise flag. Every word of the file adds up to zero with the checksum. The
// layout is described in docs/progman.md.
//
// The reader takes any bytes: every offset and length is checked against the file before it
// is used, and what does not fit is an error, never a read out of bounds.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "w16/core/result.h"

namespace progman {

// An icon as a group file stores it: an AND mask of 1 bit per pixel and an XOR image of
// `bitsPerPixel` bits per pixel in `planes` planes, rows from the top, each row padded to a
// 16-bit word.
struct GroupIcon {
  std::uint16_t width = 32;
  std::uint16_t height = 32;
  std::uint8_t planes = 1;
  std::uint8_t bitsPerPixel = 4;
  std::vector<std::uint8_t> andMask;
  std::vector<std::uint8_t> xorImage;

  std::size_t andRowBytes() const { return ((width + 15u) / 16u) * 2u; }
  std::size_t xorRowBytes() const { return ((width * bitsPerPixel + 15u) / 16u) * 2u; }
  bool consistent() const {
    return andMask.size() == andRowBytes() * height &&
           xorImage.size() == xorRowBytes() * height * planes;
  }
};

struct GroupItem {
  std::int16_t x = 0, y = 0;  // the icon's place in the group window
  std::uint16_t iconIndex = 0;
  std::string name;
  std::string command;
  std::string iconPath;
  std::string directory;  // the working directory tag (empty: none)
  std::uint16_t hotKey = 0;
  bool minimised = false;
  GroupIcon icon;
};

struct GroupWindow {
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;  // the restored window
  std::int16_t minimisedX = -1, minimisedY = -1;          // the icon of the minimised window
};

struct GroupFile {
  std::string name;
  std::uint16_t showCommand = 1;
  GroupWindow window;
  std::uint16_t logPixelsX = 96, logPixelsY = 96;
  std::uint8_t bitsPerPixel = 4, planes = 1;  // the display the icons were stored for
  std::vector<GroupItem> items;
};

// The bytes of the file. An error when it would not fit the 16-bit offsets (too many items).
w16::Result<std::vector<std::uint8_t>> writeGroupFile(const GroupFile& group);

// The group in the bytes; an error naming what is wrong when they are no group file. A file
// whose checksum does not add up is read all the same: `checksumValid` tells.
struct GroupFileReading {
  GroupFile group;
  bool checksumValid = true;
};
w16::Result<GroupFileReading> readGroupFile(std::span<const std::uint8_t> bytes);

}  // namespace progman
