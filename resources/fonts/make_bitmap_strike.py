#!/usr/bin/env python3
"""Keeps one strike of a bitmap font: the face at one pixel size.

The font renderer registers a bitmap face at one size only, so each size the
windows use gets a file of its own; every file keeps the family's name, and
the program picks among them by pixel size.

    make_bitmap_strike.py ms_sans_serif.ttf 16 ms_sans_serif_16.ttf
"""
import sys

from fontTools.ttLib import TTFont


def main(src, ppem, dst):
    font = TTFont(src)
    eblc, ebdt = font['EBLC'], font['EBDT']
    keep = [i for i, s in enumerate(eblc.strikes) if s.bitmapSizeTable.ppemY == ppem]
    if not keep:
        sys.exit('%s has no strike of %d pixels' % (src, ppem))
    eblc.strikes = [eblc.strikes[keep[0]]]
    ebdt.strikeData = [ebdt.strikeData[keep[0]]]
    if 'EBSC' in font:  # scaling other sizes to the strikes that are gone
        del font['EBSC']
    font.save(dst)


if __name__ == '__main__':
    main(sys.argv[1], int(sys.argv[2]), sys.argv[3])
