#pragma once
#include <functional>

struct TCurrentDraws;
class QWidget;
class TEntryPage;
class TTaskbarNotifier;

// "Новый" of either lottery (Tag 1 or 2): warns that the old draw goes, asks for
// the new one and opens the entry page for it. MayReplace, when given, is asked
// first whether the lottery's current draw may go (it may offer to keep it).
// The draws follow a new one made. The warning shows on Messager (none when
// null); the dialog opens over Window.
void NewSLItemClick(int Tag, const TCurrentDraws &Draws, TEntryPage &Page, QWidget *Window,
    TTaskbarNotifier *Messager, const std::function<bool(int Lottery)> &MayReplace = {});
