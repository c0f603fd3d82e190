#!/usr/bin/env python3
"""An independent reader of Windows 3.1 group files, for the tests of progman.

Reads the file named on the command line with the layout alone (header, item table, items,
icons, tags, checksum) and prints what it holds, one line per field group:

    group <name> show <n> window <left> <top> <right> <bottom>
    item <slot> <x>,<y> index <n> icon <width>x<height>x<bits> name=<...> command=<...> icon=<...>
    tag <slot> directory=<...> | hotkey=<n> | minimised
    checksum ok | checksum wrong
"""
import struct
import sys


def text(data, offset, limit):
    end = data.index(b"\0", offset, limit)
    return data[offset:end].decode("cp1252")


def main(path):
    data = open(path, "rb").read()
    if data[:4] != b"PMCC":
        print("not a group file")
        return 1
    (checksum, group_size, show, left, top, right, bottom, min_x, min_y, name_at, dpi_x, dpi_y,
     bits, planes, reserved, slots) = struct.unpack_from("<HHHhhhhhhHHHBBHH", data, 4)
    print(f"group {text(data, name_at, group_size)} show {show} window {left} {top} {right} {bottom}")
    for slot in range(slots):
        (at,) = struct.unpack_from("<H", data, 34 + 2 * slot)
        if at == 0:
            continue
        (x, y, index, resource_size, and_size, xor_size, header_at, and_at, xor_at, item_name_at,
         command_at, icon_path_at) = struct.unpack_from("<hhHHHHHHHHHH", data, at)
        width, height, row_bytes, icon_planes, icon_bits = struct.unpack_from("<4xHHHBB", data, header_at)
        assert and_at + and_size <= group_size and xor_at + xor_size <= group_size
        assert xor_size == row_bytes * height * icon_planes
        print(f"item {slot} {x},{y} index {index} icon {width}x{height}x{icon_bits}"
              f" name={text(data, item_name_at, group_size)}"
              f" command={text(data, command_at, group_size)}"
              f" icon={text(data, icon_path_at, group_size)}")
    at = group_size
    while at + 6 <= len(data):
        tag, slot, size = struct.unpack_from("<HHH", data, at)
        if tag == 0xFFFF:
            break
        body = data[at + 6:at + size]
        if tag == 0x8101:
            directory = body.split(b"\0")[0].decode("cp1252")
            print(f"tag {slot} directory={directory}")
        elif tag == 0x8102:
            print(f"tag {slot} hotkey={struct.unpack_from('<H', body)[0]}")
        elif tag == 0x8103:
            print(f"tag {slot} minimised")
        at += size
    total = 0
    padded = data + (b"\0" if len(data) % 2 else b"")
    for (word,) in struct.iter_unpack("<H", padded):
        total = (total + word) & 0xFFFF
    print("checksum ok" if total == 0 else "checksum wrong")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
