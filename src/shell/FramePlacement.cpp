/*
 * Subtracts the client's size from the frame's, once the frame proves to hold the client.
 */
#include "shell/FramePlacement.h"

std::optional<QSize> FrameExtra(const QRect &Frame, const QRect &Client)
{
    if (!Frame.isValid() || !Client.isValid() || !Frame.contains(Client))
        return std::nullopt;
    const QSize extra = Frame.size() - Client.size();
    if (extra.isNull())
        return std::nullopt;
    return extra;
}
