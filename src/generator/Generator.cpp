#include "Generator.h"

namespace {
const QString Bilet = QStringLiteral("Bilet");
const QString Title = QStringLiteral("Title");
const QString NomTirKey = QStringLiteral("NomTir");
const QString DataTirKey = QStringLiteral("DataTir");
} // namespace

TGenerator::TGenerator(const QString &DrawPath)
    : FPath(DrawPath)
{
}

void TGenerator::Open()
{
    FRandom.Randomize();
    FNumbers.clear();
    FKeys.clear();
    FShown = {};
    FCanSave = false;
    TDataFile file(FPath);
    FNomTir = file.ReadString(Title, NomTirKey, DefaultNomTir);
    FDataTir = file.ReadString(Title, DataTirKey, DefaultDataTir);
    for (const TStoredTicket &t : ReadAllTickets(file)) {
        FNumbers.append(FieldText(t.Rec.Nomer));
        FKeys.append(t.Number);
    }
    OfferNext();
}

void TGenerator::OfferNext()
{
    FOfferedNo = NewTicketNo(FRandom, TicketCount());
    FShownNo = FOfferedNo;
}

QString TGenerator::SerText() const
{
    return QStringLiteral("Серия ") + FNomTir.rightJustified(3, QLatin1Char('0'));
}

QString TGenerator::EfirText() const
{
    return QStringLiteral("Эфир-") + FormatDrawDate(LotterySL, FDataTir) + QStringLiteral("18:05");
}

void TGenerator::Generate()
{
    // The digit comes from the state as it is, before the ticket seeds it anew.
    FOfferedNo = NewTicketNo(FRandom, TicketCount());
    FShownNo = FOfferedNo;
    FShown = FWeights ? GeneratePreferredTicket(FRandom, *FWeights) : GenerateTicket(FRandom);
    FCanSave = true;
}

bool TGenerator::Append(TDataFile &File)
{
    if (!File.RecordExists(Title, NomTirKey) && !File.WriteString(Title, NomTirKey, DefaultNomTir))
        return false;
    if (!File.RecordExists(Title, DataTirKey) && !File.WriteString(Title, DataTirKey, DefaultDataTir))
        return false;
    TTicketRecord rec {};
    SetFieldText(rec.Nomer, FOfferedNo);
    SetTicketGrid(rec, FShown);
    const int key = TicketKeyNumber(NextTicketKey(File));
    if (!AddTicket(File, rec))
        return false;
    FNumbers.append(FOfferedNo);
    FKeys.append(key);
    return true;
}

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
    FCanSave = false;
    OfferNext();
    return true;
}

void TGenerator::Select(int Index)
{
    FShown = {};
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
}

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
