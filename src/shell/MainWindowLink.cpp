/*
 * Holds a plain pointer to the registered main window, null until one is set.
 */
#include "shell/MainWindowLink.h"

namespace {
TMainWindowLink *Link = nullptr;
}

TMainWindowLink *MainWindowLink()
{
    return Link;
}

void SetMainWindowLink(TMainWindowLink *NewLink)
{
    Link = NewLink;
}

TTaskbarNotifier *MainMessager()
{
    return Link ? Link->Messager() : nullptr;
}
