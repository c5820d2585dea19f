#pragma once
// The title page's picture as the build painted it (make-icon title): read
// in a millisecond, where painting it takes ~12 ms of a start, most of it
// loading the fonts it is lettered in. Any thread.
#include <QImage>

// The stored picture; painted now when the program has none of the right size.
QImage StoredTitleImage();
