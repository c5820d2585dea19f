#pragma once
class TEntryPage;

// "Новый" of either lottery (Tag 1 or 2): warns that the old draw goes, asks for
// the new one and opens the entry page for it.
void NewSLItemClick(int Tag, TEntryPage &Page);
