#pragma once
// Pictures of the archive, painted in code.
#include <QPixmap>

// 18 x 18: a stored draw in the "Загрузить" menus.
QPixmap ArchiveItemPicture();
// 19 x 19: a lottery's header row and a draw row of the archive window.
QPixmap LotteryRowPicture();
QPixmap DrawRowPicture();
// 15 x 15: the delete button of the archive window.
QPixmap DeletePicture();
