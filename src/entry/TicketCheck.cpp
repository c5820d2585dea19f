/*
 * Checks a ticket's fields and packs them into a storage record. The check runs in a fixed order,
 * number, then the three Mig values for LotteryVL, then the grid, and stops at the first fault, so
 * the player gets one message at a time. Packing checks nothing itself, so the fields should have
 * passed the check first.
 */
#include "entry/TicketCheck.h"

#include "entry/TicketEntry.h"

#include <cstring>

int TicketNoWidth(int Lottery)
{
    return Lottery == LotteryVL ? 7 : 8;
}

namespace {
bool PlainTicketNo(int Lottery, const QString &Nomer)
{
    if (Nomer.size() > TicketNoWidth(Lottery))
        return false;
    for (QChar c : Nomer)
        if (!(c == u'.' || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}
} // namespace

QString TicketFault(int Lottery, const TTicketFields &T, TTicketField *Field)
{
    auto fail = [Field](TTicketField f, const QString &text) {
        if (Field)
            *Field = f;
        return text;
    };
    // Cleared up front, so None beside a non-empty text means a grid fault; ParseTickets relies on
    // that to show its own message about the rows' shape instead.
    if (Field)
        *Field = TTicketField::None;
    if (T.Nomer.isEmpty())
        return fail(TTicketField::Nomer, QStringLiteral("Укажите номер билета !"));
    if (!PlainTicketNo(Lottery, T.Nomer))
        return fail(TTicketField::Nomer,
            QStringLiteral("Номер билета - только цифры и точка, не длиннее %1 знаков !")
                .arg(TicketNoWidth(Lottery)));
    if (Lottery == LotteryVL) {
        static const char *const missing[3] = { "Укажите первое число мига удачи !",
            "Укажите второе число мига удачи !", "Укажите третье число мига удачи !" };
        static const TTicketField fields[3] = { TTicketField::Mig1, TTicketField::Mig2, TTicketField::Mig3 };
        for (int i = 0; i < 3; ++i) {
            if (T.Mig[i].isEmpty())
                return fail(fields[i], QString::fromUtf8(missing[i]));
            // ValidMigText looks at the value alone, so it is the length test that refuses "007".
            if (T.Mig[i].size() > 2 || !ValidMigText(T.Mig[i]))
                return fail(fields[i], QStringLiteral("Число мига удачи %1 - не от 0 до 90 !").arg(T.Mig[i]));
        }
    }
    QString why;
    if (!CheckGrid(T.Grid, &why))
        return fail(TTicketField::None, why);
    // Tested after CheckGrid, so a broken rule is reported before a shortage of numbers.
    if (Lottery != LotteryVL && GridCount(T.Grid) != 30)
        return fail(TTicketField::None, QStringLiteral("Заполните полностью билет !"));
    return {};
}

TTicketRecord MakeTicketRecord(int Lottery, const QString &Seria, const TTicketFields &T)
{
    TTicketRecord rec;
    std::memset(&rec, 0, sizeof rec);
    SetFieldText(rec.Nomer, T.Nomer);
    if (Lottery == LotteryVL) {
        SetFieldText(rec.Seria, Seria);
        // Values 5, 47 and 90 become "5,47,90", which ExportLine splits at the commas again.
        SetFieldText(rec.Mig, T.Mig[0] + QLatin1Char(',') + T.Mig[1] + QLatin1Char(',') + T.Mig[2]);
    }
    SetTicketGrid(rec, T.Grid);
    return rec;
}
