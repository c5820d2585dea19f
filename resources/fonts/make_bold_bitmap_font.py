#!/usr/bin/env python3
"""Makes the bold face of the bundled bitmap "MS Sans Serif" stand-in.

The face has bitmaps only, and a bitmap face gets no synthetic bold from the
font renderer. This draws every glyph once more one pixel to the right (the
classic overstrike bold) and widens its advance by one pixel. The ligatures
go: overstruck, the ellipsis glyph that "..." would become runs into a line.

    make_bold_bitmap_font.py ms_sans_serif.ttf ms_sans_serif_bold.ttf
"""
import sys

from fontTools.ttLib import TTFont


def embolden(data, w, h):
    """Bit-aligned rows of w pixels -> rows of w + 1 pixels, each ORed with itself shifted right."""
    bits = int.from_bytes(data, 'big')
    total = len(data) * 8
    nw = w + 1
    acc = 0
    for r in range(h):
        v = (bits >> (total - (r + 1) * w)) & ((1 << w) - 1)
        acc = (acc << nw) | (v << 1) | v
    nbits = nw * h
    nb = (nbits + 7) // 8
    return (acc << (nb * 8 - nbits)).to_bytes(nb, 'big')


def main(src, dst):
    font = TTFont(src)
    eblc, ebdt = font['EBLC'], font['EBDT']
    for strike, glyphs in zip(eblc.strikes, ebdt.strikeData):
        for sub in strike.indexSubTables:
            shared = sub.imageFormat == 5  # one set of metrics for the whole range
            if shared:
                m = sub.metrics
                w, h = m.width, m.height
            for name in sub.names:
                g = glyphs[name]
                g.ensureDecompiled()
                if not shared:
                    m = g.metrics
                    w, h = m.width, m.height
                    if w and h:
                        g.imageData = embolden(g.imageData, w, h)
                        m.width = w + 1
                    m.Advance += 1
                elif w and h:
                    g.imageData = embolden(g.imageData, w, h)
            if shared:
                if w and h:
                    m.width = w + 1
                    sub.imageSize = ((w + 1) * h + 7) // 8
                m.horiAdvance += 1
    for table in ('GSUB', 'GPOS', 'GDEF'):
        if table in font:
            del font[table]
    os2 = font['OS/2']
    os2.usWeightClass = 700
    os2.fsSelection = (os2.fsSelection & ~0x40) | 0x20  # BOLD, not REGULAR
    font['head'].macStyle |= 1
    family = font['name'].getDebugName(1)
    for rec in font['name'].names:
        if rec.nameID == 2:
            rec.string = 'Bold'
        elif rec.nameID == 4:
            rec.string = family + ' Bold'
        elif rec.nameID == 6:
            rec.string = family.replace(' ', '') + '-Bold'
    font.save(dst)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
