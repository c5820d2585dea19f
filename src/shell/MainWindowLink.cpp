#include "MainWindowLink.h"

#include "DrawFile.h"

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

void RefreshSLMenu()
{
    if (Link)
        Link->RefreshLotteryMenu(LotterySL);
}

void RefreshVLMenu()
{
    if (Link)
        Link->RefreshLotteryMenu(LotteryVL);
}

void RefreshArchiveItem()
{
    if (Link)
        Link->RefreshArchiveItem();
}

TTaskbarNotifier *MainMessager()
{
    return Link ? Link->Messager() : nullptr;
}
