#pragma once
// The archive as the main menu offers it: "Сохранить" of each lottery's
// "Тираж", the stored draws under "Загрузить", and "Архив тиражей".
#include "shell/CurrentDraw.h"

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

class TArchiveMenu : public QObject {
    Q_OBJECT
public:
    // Owner (the main window) owns the sub-items; LoadSL and LoadVL are the
    // "Загрузить" sub-menus of the two lotteries. A save names the entry by
    // the title in Draws' files; the draws are told of every draw loaded.
    TArchiveMenu(QWidget *Owner, const TCurrentDraws &Draws, QMenu *LoadSL, QMenu *LoadVL);

    // Builds the "Загрузить" sub-menu of a lottery (1 or 2) anew from the
    // archive. A damaged archive leaves it empty and, with Report, is told in
    // an error box. False when the archive could not be read.
    bool BuildArchiveMenu(int Lottery, bool Report = true);
    // Both sub-menus, as at start-up; a damaged archive is told once.
    void BuildArchiveMenus();
    // Asks, then stores the lottery's draw file in the archive; false when
    // declined or failed (the failure told in an error box).
    bool SaveDrawToArchive(int Lottery);
    // Before the lottery's current draw is replaced (by a new one, or by the
    // stored draw of caption Incoming): when it has tickets the archive does
    // not hold as they are, asks whether to store it first and does so. False
    // when the player cancelled or the draw could not be stored: it stays.
    bool KeepBeforeReplace(int Lottery, const QString &Incoming = QString());

    // Handlers of the menu items.
    void SaveSLItemClick(QAction *Sender); // both "Сохранить", by tag
    void ArhMenuSLClick(QAction *Sender);
    void ArhMenuVLClick(QAction *Sender);
    void ArhivItemClick();

    // Runs before a draw file goes into the archive (the main window lets
    // the game add the results of an unfinished game to it).
    std::function<void(int Lottery)> BeforeSave;
    // Runs when a stored draw is about to take the place of the lottery's
    // draw (the player agreed to it).
    std::function<void(int Lottery)> Loading;

    // The sub-item names: a prefix and the position from 1.
    static QString ItemPrefix(int Lottery);
    // The archive entry a sub-item stands for.
    static QString EntryOf(const QAction *Item);

private:
    void LoadStoredDraw(int Lottery, QAction *Sender);
    // Stores the draw file under the name its number and date make; false
    // (told in an error box) when that fails.
    bool StoreDraw(int Lottery, const QString &NomTir, const QString &DataTir);

    // Menus follow the draws: the archive changed beside them.
    void Changed(int First, int Second) const;

    QWidget *FOwner;
    TCurrentDraws FDraws;
    QMenu *FLoadSL, *FLoadVL;
};
