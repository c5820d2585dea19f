#pragma once
// Where the 6 x 9 number cells sit on the two ticket pictures, relative to a
// picture's top left corner. A 14 x 13 number label placed at a cell's position
// lies inside the printed cell. Header-only: the picture generator draws its
// cells from the same tables.
#include <array>
#include <cstdint>

struct TCellPos {
    std::int32_t X;
    std::int32_t Y;
};

using TCellTable = std::array<std::array<TCellPos, 9>, 6>;

namespace cellpos_detail {
constexpr TCellTable Build(const std::array<std::int32_t, 9> &xs, const std::array<std::int32_t, 6> &ys)
{
    TCellTable t {};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 9; ++c)
            t[r][c] = TCellPos { xs[c], ys[r] };
    return t;
}
} // namespace cellpos_detail

// "Суперлото": three tables of two rows on the left of the ticket.
inline constexpr TCellTable SLCellPos
    = cellpos_detail::Build({ 36, 55, 74, 92, 111, 130, 149, 167, 186 }, { 57, 76, 98, 116, 139, 158 });
// "Ваше лото": six even rows on the right of the ticket.
inline constexpr TCellTable VLCellPos
    = cellpos_detail::Build({ 212, 239, 265, 292, 318, 344, 371, 397, 424 }, { 15, 42, 68, 96, 123, 149 });

// The size of a number label; the printed cells are drawn around it.
inline constexpr int DigitLabelWidth = 14;
inline constexpr int DigitLabelHeight = 13;
