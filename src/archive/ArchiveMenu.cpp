#include "ArchiveMenu.h"

#include "ArchiveArt.h"
#include "ArchiveStore.h"
#include "ArhivFrm.h"
#include "MainWindowLink.h"
#include "MessageBox.h"
#include "MyConst.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QWidget>

namespace {
const char EntryProperty[] = "ArchiveEntry";
}

TArchiveMenu::TArchiveMenu(QWidget *Owner, QMenu *LoadSL, QMenu *LoadVL)
    : QObject(Owner)
    , FOwner(Owner)
    , FLoadSL(LoadSL)
    , FLoadVL(LoadVL)
{
    setObjectName(QStringLiteral("ArchiveMenu"));
}

QString TArchiveMenu::ItemPrefix(int Lottery)
{
    return Lottery == LotterySL ? QStringLiteral("arhmenuSL") : QStringLiteral("arhmenuVL");
}

QString TArchiveMenu::EntryOf(const QAction *Item)
{
    return Item ? Item->property(EntryProperty).toString() : QString();
}

bool TArchiveMenu::BuildArchiveMenu(int Lottery, bool Report)
{
    const bool sl = Lottery == LotterySL;
    const QString prefix = ItemPrefix(Lottery);
    QMenu *parent = sl ? FLoadSL : FLoadVL;
    for (QAction *a : FOwner->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (a->objectName().startsWith(prefix))
            delete a; // leaves its menu too
    }
    QStringList names;
    try {
        names = TArchiveStore(ArchivePath).List(sl ? LotterySL : LotteryVL);
    } catch (const EArchiveError &e) {
        if (Report)
            ErrorBox(e.message());
        return false;
    }
    if (const QString notice = TakeArchiveNotice(ArchivePath); !notice.isEmpty())
        WarningBox(notice);
    const QIcon icon(ArchiveItemPicture());
    int i = 0;
    for (const QString &name : names) {
        auto *item = new QAction(icon, EntryCaption(name), FOwner);
        item->setObjectName(prefix + QString::number(++i));
        item->setProperty(EntryProperty, name);
        connect(item, &QAction::triggered, this,
            [this, item, sl] { sl ? ArhMenuSLClick(item) : ArhMenuVLClick(item); });
        if (parent)
            parent->addAction(item);
    }
    return true;
}

void TArchiveMenu::BuildArchiveMenus()
{
    if (BuildArchiveMenu(LotterySL))
        BuildArchiveMenu(LotteryVL);
    else
        BuildArchiveMenu(LotteryVL, false);
}

bool TArchiveMenu::SaveDrawToArchive(int Lottery)
{
    const bool sl = Lottery == LotterySL;
    const QString &nom = sl ? SLNomTir : VLNomTir;
    const QString &data = sl ? SLDataTir : VLDataTir;
    if (!ConfirmBox(QStringLiteral("Желаете сохранить данные ") + nom + QStringLiteral("-го тиража"), 1))
        return false;
    const QString name = DrawEntryName(sl ? LotterySL : LotteryVL, nom, data);
    // The draw's number and date come from its file: a name they make that is
    // no bare file name is refused rather than stored.
    if (!IsDrawEntryName(name)) {
        ErrorBox(QStringLiteral("Номер или дата тиража не годятся для имени в архиве: \"%1\" !").arg(name));
        return false;
    }
    if (BeforeSave)
        BeforeSave(sl ? LotterySL : LotteryVL);
    try {
        TArchiveStore(ArchivePath).AddFile(name, DrawFilePath(sl ? LotterySL : LotteryVL));
    } catch (const EArchiveError &e) {
        ErrorBox(e.message());
        return false;
    }
    return true;
}

void TArchiveMenu::SaveSLItemClick(QAction *Sender)
{
    const int lottery = Sender && Sender->data().toInt() == LotteryVL ? LotteryVL : LotterySL;
    const bool saved = SaveDrawToArchive(lottery);
    // A failed save has told what was wrong; the rebuild need not tell it again.
    BuildArchiveMenu(lottery, saved);
    RefreshVLMenu();
    RefreshSLMenu();
    RefreshArchiveItem();
}

void TArchiveMenu::ArhMenuSLClick(QAction *Sender)
{
    LoadStoredDraw(LotterySL, Sender);
}

void TArchiveMenu::ArhMenuVLClick(QAction *Sender)
{
    LoadStoredDraw(LotteryVL, Sender);
}

void TArchiveMenu::LoadStoredDraw(int Lottery, QAction *Sender)
{
    CurLottery = Lottery;
    try {
        TArchiveStore(ArchivePath).LoadInto(EntryOf(Sender), DrawFilePath(Lottery));
    } catch (const EArchiveError &e) {
        ErrorBox(e.message());
        return;
    }
    if (Lottery == LotterySL)
        RefreshSLMenu();
    else
        RefreshVLMenu();
}

void TArchiveMenu::ArhivItemClick()
{
    {
        TArhivFrm frm(FOwner, [this](int Lottery) { BuildArchiveMenu(Lottery); });
        if (frm.ListRead()) // an archive that cannot be read has been told of
            frm.exec();
    }
    // A deletion may have taken the archive's last entry and the file with it.
    RefreshSLMenu();
    RefreshVLMenu();
    RefreshArchiveItem();
}
