/*
 * Carries one ticket at a time between the random generator and the draw file. Open loads the
 * title and two parallel lists, ticket numbers and record keys; Generate fills the shown ticket
 * and sets FCanSave; Save writes it through Append, which extends both lists, and then offers a
 * fresh number. Select reads a stored ticket back with FCanSave cleared, so it is not appended
 * twice. Open comes first, because new numbers are derived from the length of the list.
 */
#include "generator/Generator.h"

#include "face/TicketFace.h"
#include "generator/VLTicketGen.h"

namespace {
const QString Bilet = QStringLiteral("Bilet");
const QString Title = QStringLiteral("Title");
const QString NomTirKey = QStringLiteral("NomTir");
const QString DataTirKey = QStringLiteral("DataTir");
} // namespace

TGenerator::TGenerator(const QString &DrawPath, int Lottery)
    : FPath(DrawPath)
    , FLottery(Lottery)
{
}

void TGenerator::Open()
{
    FRandom.Randomize();
    FNumbers.clear();
    FKeys.clear();
    FShown = {};
    FShownMig = {};
    FCanSave = false;
    TDataFile file(FPath);
    FNomTir = file.ReadString(Title, NomTirKey, DefaultNomTir);
    FDataTir = file.ReadString(Title, DataTirKey, DefaultDataTir);
    if (FLottery == LotteryVL) {
        FSerTir = DrawSeries(file);
        if (FSerTir == QStringLiteral("Пусто"))
            FSerTir = QStringLiteral("ВЛ-") + DefaultNomTir; // what a save gives the draw
    }
    // Both lists grow together, so one row index finds the number text and the key alike; Select
    // relies on this.
    for (const TStoredTicket &t : ReadAllTickets(file)) {
        FNumbers.append(FieldText(t.Rec.Nomer));
        FKeys.append(t.Number);
    }
    OfferNext();
}

void TGenerator::OfferNext()
{
    FOfferedNo = FLottery == LotteryVL ? NewVLTicketNo(TicketCount()) : NewTicketNo(FRandom, TicketCount());
    FShownNo = FOfferedNo;
}

QString TGenerator::SerText() const
{
    return SLSeriaText(FNomTir);
}

QString TGenerator::EfirText() const
{
    return SLEfirText(FDataTir);
}

void TGenerator::Generate()
{
    // The digit comes from the state as it is, before the ticket seeds it anew.
    FOfferedNo = FLottery == LotteryVL ? NewVLTicketNo(TicketCount()) : NewTicketNo(FRandom, TicketCount());
    FShownNo = FOfferedNo;
    FShown = FWeights ? GeneratePreferredTicket(FRandom, *FWeights) : GenerateTicket(FRandom);
    if (FLottery == LotteryVL) {
        const std::array<int, 3> mig = GenerateMig(FRandom);
        for (int k = 0; k < 3; ++k)
            FShownMig[k] = QString::number(mig[k]);
    }
    FCanSave = true;
}

// Title fields are written only where absent, so an existing title stays as it is. A failed write
// returns before the lists change.
bool TGenerator::Append(TDataFile &File)
{
    // A "Ваше лото" file made here gets its series first, as a new draw writes it.
    if (FLottery == LotteryVL && !File.RecordExists(Title, NomTirKey)
        && !File.RecordExists(Title, QStringLiteral("SerTir"))
        && !File.WriteString(Title, QStringLiteral("SerTir"), FSerTir))
        return false;
    if (!File.RecordExists(Title, NomTirKey) && !File.WriteString(Title, NomTirKey, DefaultNomTir))
        return false;
    if (!File.RecordExists(Title, DataTirKey) && !File.WriteString(Title, DataTirKey, DefaultDataTir))
        return false;
    TTicketRecord rec {};
    SetFieldText(rec.Nomer, FOfferedNo);
    if (FLottery == LotteryVL) {
        SetFieldText(rec.Seria, FSerTir);
        SetFieldText(
            rec.Mig, FShownMig[0] + QLatin1Char(',') + FShownMig[1] + QLatin1Char(',') + FShownMig[2]);
    }
    SetTicketGrid(rec, FShown);
    // Asked before AddTicket, since the new record changes which key comes next.
    const int key = TicketKeyNumber(NextTicketKey(File));
    if (!AddTicket(File, rec))
        return false;
    FNumbers.append(FOfferedNo);
    FKeys.append(key);
    return true;
}

// On failure the ticket, its number and FCanSave stay as they were, so the same ticket can be
// saved again.
bool TGenerator::Save()
{
    if (!FCanSave)
        return false;
    {
        TDataFile file(FPath);
        if (!Append(file))
            return false;
    }
    FShown = {};
    FShownMig = {};
    FCanSave = false;
    OfferNext();
    return true;
}

// Clearing first means that a bad index or an unreadable record leaves a blank grid. FOfferedNo is
// not touched.
void TGenerator::Select(int Index)
{
    FShown = {};
    FShownMig = {};
    FShownNo.clear();
    FCanSave = false;
    if (Index < 0 || Index >= FKeys.size())
        return;
    TDataFile file(FPath);
    TTicketRecord rec {};
    if (file.ReadBuffer(Bilet, TicketKey(FKeys.at(Index)), &rec, int(sizeof rec)) < 0)
        return;
    FShownNo = FieldText(rec.Nomer);
    FShown = TicketGrid(rec);
    if (FLottery == LotteryVL) {
        // "4,17,9" fills three places; a shorter text leaves the rest empty, and extra parts are
        // ignored.
        const QStringList mig = FieldText(rec.Mig).split(QLatin1Char(','));
        for (int k = 0; k < 3 && k < mig.size(); ++k)
            FShownMig[k] = mig[k];
    }
}

// A Count of zero or less saves nothing. When a write fails, the tickets saved before it remain in
// the draw.
int TGenerator::AutoGenerate(int Count)
{
    int saved = 0;
    while (saved < Count) {
        Generate();
        if (!Save())
            break;
        ++saved;
    }
    return saved;
}
