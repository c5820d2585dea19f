/*
 * Runs the steps towards a new draw in a fixed order: permission, warning, dialog, then the switch
 * of the entry page. A refusal or a cancelled dialog ends it with nothing refreshed.
 */
#include "entry/NewDraw.h"

#include "entry/EntryPage.h"
#include "entry/TiragFrm.h"
#include "settings/Sound.h"
#include "shell/CurrentDraw.h"
#include "shell/MyConst.h"
#include "shell/TaskbarNotifier.h"

#include <memory>

void NewSLItemClick(int Tag, const TCurrentDraws &Draws, TEntryPage &Page, QWidget *Window,
    TTaskbarNotifier *Messager, const std::function<bool(int Lottery)> &MayReplace)
{
    if (MayReplace && !MayReplace(Tag))
        return;
    const QString nom = Draws.Of(Tag)->NomTir();
    // An empty number means there is no old draw to lose, so no warning.
    if (!nom.isEmpty()) {
        if (TTaskbarNotifier *m = Messager) {
            m->SetTimeToStay(7000);
            QFont f = m->NormalFont();
            f.setBold(true);
            m->SetNormalFont(f);
            m->SetText(QStringLiteral("ВНИМАНИЕ !\n\rПри вводе нового тиража,\n\r") + nom
                + QStringLiteral("-й , будет удален."));
            m->ShowNotifier();
        }
        PlayResSound(QStringLiteral("HAPPY"));
    }
    auto dialog = std::make_unique<TTiragFrm>(Tag, Window);
    if (dialog->exec() == QDialog::Accepted) {
        // The change is announced before the page switches to the new draw.
        Draws.NotifyChanged();
        if (Tag == LotterySL)
            Page.BiletSLItemClick();
        else
            Page.BiletVLItemClick();
    }
}
