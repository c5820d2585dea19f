#pragma once
// A window's test hook, run once the window is up and its modal loop (if any)
// is running: a test can then type into the window and close it.
#include <QTimer>

#include <functional>

template <class T> void RunShownHook(T *Window, const std::function<void(T &)> &Hook)
{
    if (!Hook)
        return;
    QTimer::singleShot(0, Window, [Window, &Hook] {
        if (Hook)
            Hook(*Window);
    });
}
