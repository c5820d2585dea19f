#pragma once
// Before the current draw of a lottery gives way to another (a new draw, or a
// draw loaded from the archive): what would be lost with it, and the question
// that offers to put it into the archive first.
#include <QString>

class TArchiveStore;

struct TDrawAtStake {
    bool Exists = false;
    bool Readable = true; // false: the file is damaged, its tickets unknown
    QString NomTir, DataTir; // as the menu reads them: empty when missing
    int Tickets = 0;
    bool Archived = false; // stored under its own name, byte for byte
};

// The draw file at DrawPath as it stands, and whether Store holds it unchanged.
TDrawAtStake ReadDrawAtStake(int Lottery, const QString &DrawPath, const TArchiveStore &Store);
// A draw with tickets (or one that cannot be read) that the archive does not
// hold as it is: replacing it loses something.
bool MustAskBeforeReplacing(const TDrawAtStake &Draw);
// The question: the draw, its tickets, and what replaces it. Incoming is the
// caption of the stored draw that is loaded, empty for a new draw.
QString KeepQuestionText(const TDrawAtStake &Draw, const QString &Incoming);

enum class TKeepAnswer { Keep, Discard, Cancel };
// "Сохранить в архив" / "Не сохранять" / "Отмена", Cancel the default. Tests
// answer it as any question: Save, Discard or Cancel.
TKeepAnswer AskKeepDraw(const QString &Text);
