#!/usr/bin/env bash
# Makes the seed corpus of the PE resource fuzzer (fuzz/corpus/peresources):
# a voice library cut down to two short parts (PE32+ and PE32), the same with
# its headers cut off at several points, and damaged resource trees (directories
# that loop back, counts far beyond the tree, names and data out of bounds).
#
#   scripts/make-pe-corpus.sh [OUTPUT_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-fuzz/corpus/peresources}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Two parts of 40 ms each, cut from the real recordings.
for n in 1 90; do
  sox -V1 resources/voice/s$n.wav -r 8000 -b 8 -e unsigned-integer "$tmp/s$n.wav" trim 0.1 0.04
done
printf 'S1 WAVES "%s"\nS90 WAVES "%s"\n' "$tmp/s1.wav" "$tmp/s90.wav" > "$tmp/waves.rc"
(cd "$tmp" && x86_64-w64-mingw32-windres --preprocessor=cpp -i waves.rc -O coff -o waves.o \
  && x86_64-w64-mingw32-ld --dll -e 0 -s --no-insert-timestamp -o voice64.dll waves.o \
  && x86_64-w64-mingw32-objcopy -O pei-i386 voice64.dll voice32.dll)
cp "$tmp/voice64.dll" "$out/voice-pe32plus"
cp "$tmp/voice32.dll" "$out/voice-pe32"

/usr/bin/python3 - "$tmp/voice64.dll" "$tmp/voice32.dll" "$out" <<'EOF'
import struct
import sys

import pefile

out = sys.argv[3]


def save(name, data):
    with open(f"{out}/{name}", "wb") as f:
        f.write(bytes(data))


for path, kind in ((sys.argv[1], "pe32plus"), (sys.argv[2], "pe32")):
    raw = bytearray(open(path, "rb").read())
    pe = pefile.PE(data=bytes(raw))
    root = pe.DIRECTORY_ENTRY_RESOURCE
    tree = root.struct.get_file_offset()
    waves = root.entries[0]
    first_name = waves.directory.entries[0]
    lang = first_name.directory.entries[0]

    for cut in (0x40, 0x86, 0x100, 0x180, tree + 8):
        save(f"{kind}-cut-{cut:#x}", raw[:cut])

    # The kind's directory is the root again.
    d = bytearray(raw)
    struct.pack_into("<I", d, waves.struct.get_file_offset() + 4, 0x80000000)
    save(f"{kind}-loop-to-root", d)

    # A name's directory is its own parent directory.
    d = bytearray(raw)
    parent = waves.struct.OffsetToDirectory
    struct.pack_into("<I", d, first_name.struct.get_file_offset() + 4, 0x80000000 | parent)
    save(f"{kind}-loop-to-self", d)

    # The root claims the most entries a directory can hold.
    d = bytearray(raw)
    struct.pack_into("<HH", d, tree + 12, 0xFFFF, 0xFFFF)
    save(f"{kind}-huge-counts", d)

    # The first name's string says it is 65535 characters long.
    d = bytearray(raw)
    name_at = tree + (first_name.struct.Name & 0x7FFFFFFF)
    struct.pack_into("<H", d, name_at, 0xFFFF)
    save(f"{kind}-long-name", d)

    # The first part's data is far larger than the file.
    d = bytearray(raw)
    struct.pack_into("<I", d, lang.data.struct.get_file_offset() + 4, 0xFFFFFFF0)
    save(f"{kind}-huge-data", d)
EOF
ls -l "$out"
