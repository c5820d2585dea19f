/*
 * Works out what replacing a lottery's current draw file would lose, words the question about it
 * and turns the pressed button into an answer. ReadDrawAtStake collects the facts,
 * MustAskBeforeReplacing decides on them, and KeepQuestionText and AskKeepDraw do the asking.
 * Nothing is stored or deleted here; the caller acts on the answer.
 */
#include "archive/KeepDraw.h"

#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "storage/ArchiveStore.h"
#include "storage/DataFile.h"
#include "storage/DrawFile.h"

#include <QAbstractButton>
#include <QFileInfo>

// Failures come back as flags, not exceptions: a damaged draw file clears Readable, an unreadable
// archive leaves Archived false, and both lean towards asking.
TDrawAtStake ReadDrawAtStake(int Lottery, const QString &DrawPath, const TArchiveStore &Store)
{
    TDrawAtStake d;
    d.Exists = QFileInfo::exists(DrawPath);
    if (!d.Exists)
        return d;
    try {
        TDataFile f(DrawPath);
        const TDrawTitle title = ReadDrawTitle(f);
        d.NomTir = title.NomTir;
        d.DataTir = title.DataTir;
        QStringList keys;
        // Each key of the section counts as one ticket; the tickets themselves are not read.
        f.ReadKeys(QStringLiteral("Bilet"), keys);
        d.Tickets = static_cast<int>(keys.size());
    } catch (const EDataFileError &) {
        d.Readable = false;
        return d;
    }
    try {
        d.Archived = Store.HoldsUnchanged(DrawEntryName(Lottery, d.NomTir, d.DataTir), DrawPath);
    } catch (const EArchiveError &) {
        d.Archived = false; // an archive that cannot be read holds nothing safe
    }
    return d;
}

// A readable draw with no tickets is replaced without a question, as is one with 5 tickets that
// the archive holds. A damaged file has Archived still false, so it is asked about.
bool MustAskBeforeReplacing(const TDrawAtStake &Draw)
{
    return Draw.Exists && (!Draw.Readable || Draw.Tickets > 0) && !Draw.Archived;
}

QString KeepQuestionText(const TDrawAtStake &Draw, const QString &Incoming)
{
    QString text;
    if (!Draw.Readable) {
        text = QStringLiteral("Файл текущего тиража поврежден.");
    } else {
        text = QStringLiteral("Тираж ") + Draw.NomTir;
        if (!Draw.DataTir.isEmpty())
            text += QStringLiteral(" от ") + Draw.DataTir;
        text += QStringLiteral(": %1 билет%2.").arg(Draw.Tickets).arg(PluralEnding(Draw.Tickets));
    }
    text += QStringLiteral("\n\r");
    if (Incoming.isEmpty())
        text += QStringLiteral("При вводе нового тиража он будет удален.");
    else
        text += Incoming + QStringLiteral(" из архива заменит его.");
    return text + QStringLiteral("\n\rСохранить его в архив?");
}

TKeepAnswer AskKeepDraw(const QString &Text)
{
    TMessageRequest r;
    r.Caption = QStringLiteral("ВНИМАНИЕ !");
    r.Text = Text;
    r.Icon = QMessageBox::Question;
    r.Buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    r.DefaultButton = QMessageBox::Cancel;
    QMessageBox::StandardButton chosen;
    // The seam answers when a test has set it; the real box needs its own
    // button texts, which the plain question does not know.
    TMessageAnswer answer = SetMessageAnswer({});
    // Setting an empty answer is the way to get at the current one, so it goes back at once,
    // before any box opens.
    SetMessageAnswer(answer);
    if (answer) {
        chosen = answer(r);
    } else {
        std::unique_ptr<QMessageBox> box = CreateMessageBox(r);
        box->button(QMessageBox::Save)->setText(QStringLiteral("&Сохранить в архив"));
        box->button(QMessageBox::Discard)->setText(QStringLiteral("&Не сохранять"));
        box->button(QMessageBox::Cancel)->setText(QStringLiteral("О&тмена"));
        box->exec();
        chosen = box->standardButton(box->clickedButton());
    }
    switch (chosen) {
    case QMessageBox::Save:
        return TKeepAnswer::Keep;
    case QMessageBox::Discard:
        return TKeepAnswer::Discard;
    default:
        return TKeepAnswer::Cancel; // Escape and the close button too
    }
}
