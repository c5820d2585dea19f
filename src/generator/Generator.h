#pragma once
// What the generator window shows and does, without its widgets: the draw's
// title, the list of its tickets, the ticket on the picture and the number
// offered for the next one. Every operation opens the draw file, does its work
// and closes it again; a damaged file raises EDataFileError.
#include "generator/PreferredNumbers.h"
#include "generator/TicketGen.h"
#include "storage/DrawFile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TGenerator {
public:
    // DrawPath: the draw file of Lottery, created empty by Open when missing.
    explicit TGenerator(const QString &DrawPath, int Lottery = LotterySL);

    // Reads the title and the list of tickets; offers the next number.
    void Open();
    // A new random ticket on the picture; it may then be saved.
    void Generate();
    // Weights for the numbers of the next tickets; none: every number alike.
    void SetWeights(const std::optional<TNumberWeights> &Weights) { FWeights = Weights; }
    // Appends the ticket on the picture to the draw (giving a file without a
    // title the draw "77" of 01.01.2006); the picture then shows the empty
    // ticket with the next number. False, with the ticket kept on the picture,
    // when nothing could be saved or the write failed.
    bool Save();
    // Shows the saved ticket at list position Index (from 0); it cannot be saved
    // again. A record that is gone shows an empty ticket without a number.
    void Select(int Index);
    // Generates and saves Count tickets one after another; the number saved
    // (less than Count only when a write failed).
    int AutoGenerate(int Count);

    QString NomTir() const { return FNomTir; } // as stored, "77" when missing
    QString DataTir() const { return FDataTir; }
    QString SerText() const; // "Серия 077"
    QString EfirText() const; // "Эфир-01 января 2006г.,18:05"
    QString NomText() const { return QStringLiteral("N ") + FShownNo; }
    int Lottery() const { return FLottery; }
    // "Ваше лото": the draw's series (as the entry page takes it) and the
    // "Миг удачи" numbers on the picture, empty texts when none.
    QString SerTir() const { return FSerTir; }
    const std::array<QString, 3> &ShownMig() const { return FShownMig; }

    const QStringList &TicketNumbers() const { return FNumbers; } // the list, in key order
    int TicketCount() const { return int(FNumbers.size()); }
    QString OfferedNo() const { return FOfferedNo; } // GenTicketNo
    QString ShownNo() const { return FShownNo; }
    const TTicketGrid &Shown() const { return FShown; } // 0: blank cell
    bool CanSave() const { return FCanSave; }
    TGenRandom &Random() { return FRandom; }

    static inline const QString DefaultNomTir = QStringLiteral("77");
    static inline const QString DefaultDataTir = QStringLiteral("01.01.2006");

private:
    void OfferNext();
    bool Append(TDataFile &File);

    QString FPath;
    int FLottery = LotterySL;
    QString FSerTir;
    std::array<QString, 3> FShownMig;
    QString FNomTir = DefaultNomTir, FDataTir = DefaultDataTir;
    QStringList FNumbers;
    QList<int> FKeys; // key number of each list line
    QString FOfferedNo, FShownNo;
    TTicketGrid FShown {};
    bool FCanSave = false;
    TGenRandom FRandom;
    std::optional<TNumberWeights> FWeights;
};
