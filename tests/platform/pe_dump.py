#!/usr/bin/env python3
"""Lists the resources of a PE image with pefile, an independent reader:
the image kind, then one line per resource: type, name, language, size, SHA-1."""
import hashlib
import sys

import pefile


def name(entry):
    return str(entry.name) if entry.name is not None else "#%d" % entry.id


pe = pefile.PE(sys.argv[1])
print("PE32+" if pe.OPTIONAL_HEADER.Magic == 0x20B else "PE32")
for t in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    for n in t.directory.entries:
        for lang in n.directory.entries:
            data = pe.get_data(lang.data.struct.OffsetToData, lang.data.struct.Size)
            print(name(t), name(n), lang.id, len(data), hashlib.sha1(data).hexdigest(), sep="\t")
