#include "archive/ArchiveMenu.h"

#include "archive/ArchiveArt.h"
#include "archive/ArhivFrm.h"
#include "archive/KeepDraw.h"
#include "shell/CurrentDraw.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "storage/ArchiveStore.h"

#include <QAction>
#include <QFontMetrics>
#include <QIcon>
#include <QMenu>
#include <QWidget>

namespace {
const char EntryProperty[] = "ArchiveEntry";
// A caption longer than this is shortened in the menu; the whole one is the
// item's tooltip.
constexpr int MaxCaptionWidth = 320;
} // namespace

TArchiveMenu::TArchiveMenu(QWidget *Owner, const TCurrentDraws &Draws, QMenu *LoadSL, QMenu *LoadVL)
    : QObject(Owner)
    , FOwner(Owner)
    , FDraws(Draws)
    , FLoadSL(LoadSL)
    , FLoadVL(LoadVL)
{
    setObjectName(QStringLiteral("ArchiveMenu"));
    for (QMenu *m : { FLoadSL, FLoadVL })
        if (m)
            m->setToolTipsVisible(true);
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
        if (!a->objectName().startsWith(prefix))
            continue;
        // The item may be the one whose click runs this rebuild (a load that
        // stored the current draw first): it leaves the menu now and goes
        // once the click is over.
        if (parent)
            parent->removeAction(a);
        a->setObjectName(QString());
        a->setParent(nullptr);
        a->deleteLater();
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
    const QFontMetrics metrics(parent ? parent->font() : FOwner->font());
    int i = 0;
    for (const QString &name : names) {
        const QString caption = EntryCaption(name);
        const QString shown = metrics.elidedText(caption, Qt::ElideMiddle, MaxCaptionWidth);
        // an "&" in a draw's name is shown, not taken for a mnemonic
        auto *item
            = new QAction(icon, QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&")), FOwner);
        if (shown != caption)
            item->setToolTip(caption);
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
    const TDrawTitle title = FDraws.Of(sl ? LotterySL : LotteryVL)->Title();
    if (!ConfirmBox(
            QStringLiteral("Желаете сохранить данные ") + title.NomTir + QStringLiteral("-го тиража"), 1))
        return false;
    return StoreDraw(Lottery, title.NomTir, title.DataTir);
}

bool TArchiveMenu::StoreDraw(int Lottery, const QString &NomTir, const QString &DataTir)
{
    const bool sl = Lottery == LotterySL;
    const QString name = DrawEntryName(sl ? LotterySL : LotteryVL, NomTir, DataTir);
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
    Changed(LotteryVL, LotterySL);
}

void TArchiveMenu::Changed(int First, int Second) const
{
    for (int lottery : { First, Second })
        if (TCurrentDraw *d = FDraws.Of(lottery))
            d->NotifyChanged();
}

void TArchiveMenu::ArhMenuSLClick(QAction *Sender)
{
    LoadStoredDraw(LotterySL, Sender);
}

void TArchiveMenu::ArhMenuVLClick(QAction *Sender)
{
    LoadStoredDraw(LotteryVL, Sender);
}

bool TArchiveMenu::KeepBeforeReplace(int Lottery, const QString &Incoming)
{
    const TDrawAtStake draw = ReadDrawAtStake(Lottery, DrawFilePath(Lottery), TArchiveStore(ArchivePath));
    if (!MustAskBeforeReplacing(draw))
        return true;
    switch (AskKeepDraw(KeepQuestionText(draw, Incoming))) {
    case TKeepAnswer::Discard:
        return true;
    case TKeepAnswer::Cancel:
        return false;
    case TKeepAnswer::Keep:
        break;
    }
    // A draw that cannot be stored stays: the box has told why.
    const bool stored = StoreDraw(Lottery, draw.NomTir, draw.DataTir);
    BuildArchiveMenu(Lottery, stored);
    Changed(LotterySL, LotteryVL);
    return stored;
}

void TArchiveMenu::LoadStoredDraw(int Lottery, QAction *Sender)
{
    const QString entry = EntryOf(Sender);
    if (!KeepBeforeReplace(Lottery, EntryCaption(entry)))
        return;
    if (Loading)
        Loading(Lottery);
    try {
        TArchiveStore(ArchivePath).LoadInto(entry, DrawFilePath(Lottery));
    } catch (const EArchiveError &e) {
        ErrorBox(e.message());
        return;
    }
    if (TCurrentDraw *d = FDraws.Of(Lottery))
        d->NotifyChanged();
}

void TArchiveMenu::ArhivItemClick()
{
    {
        TArhivFrm frm(FOwner, [this](int Lottery) { BuildArchiveMenu(Lottery); });
        if (frm.ListRead()) // an archive that cannot be read has been told of
            frm.exec();
    }
    // A deletion may have taken the archive's last entry and the file with it.
    Changed(LotterySL, LotteryVL);
}
