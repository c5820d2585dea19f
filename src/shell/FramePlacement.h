#pragma once
// What a window manager's frame adds around a window, read from what the
// window system reports. Some window managers report a frame of 1 x 1 for a
// moment after mapping, or the bare window until they get to it: neither is a
// frame to size or place a window by.
#include <QRect>
#include <QSize>

#include <optional>

// The frame's extra width and height over the client area; none while Frame
// does not hold the whole Client rectangle or adds nothing to it.
std::optional<QSize> FrameExtra(const QRect &Frame, const QRect &Client);
