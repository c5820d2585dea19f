// Shows one of the program's dialogs on the display, modally, as the program
// would, to look at it under a real window manager; in a throwaway program
// folder.
//
//   build/tools/show-window about|arhiv|box|findnew|gent|param|tirag|winfrm [WINNERS]
//   build/tools/show-window print [TICKETS]   (a played draw of that many tickets)
#include "app/TiravoApplication.h"
#include "archive/ArhivFrm.h"
#include "entry/TiragFrm.h"
#include "game/WinFrm.h"
#include "generator/GenT.h"
#include "generator/TicketGen.h"
#include "params/ParamFrm.h"
#include "print/PrintFrm.h"
#include "settings/Settings.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "storage/DrawResults.h"
#include "update/FindNewFrm.h"
#include "widgets/AboutFrm.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

// The name picks one of two routes: box and print do their work and return, while the other names
// put a dialog in dlg and share the exec at the end. A missing or unknown name prints the usage
// and gives 2.
int main(int argc, char **argv)
{
    TTiravoApplication app(argc, argv);
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // QTemporaryDir deletes its folder when main returns. It is declared before dlg, so the dialog
    // is destroyed first and still has its folder while it closes.
    QTemporaryDir folder;
    // The trailing separator is needed because file names are appended to ProgPath directly, as on
    // the next line. Both paths are set before any dialog or draw file is made.
    ProgPath = QDir::toNativeSeparators(folder.path()) + QDir::separator();
    ArchivePath = ProgPath + QStringLiteral("tiravo.dat");
    LoadSettings();

    if (name == QLatin1String("box")) {
        InfoBox(QString(),
            QStringLiteral(
                "Операция выполнена успешно.\n\r\n\rСгенерировано и внесено в тирж - 5 билетов.\n\r"));
        return 0;
    }
    if (name == QLatin1String("print")) {
        // Text that is not a number becomes 0, and then the loop adds no tickets.
        const int n = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 20;
        TDataFile f(DrawFilePath(LotterySL));
        f.WriteString(QStringLiteral("Title"), QStringLiteral("NomTir"), QStringLiteral("354"));
        f.WriteString(QStringLiteral("Title"), QStringLiteral("DataTir"), QStringLiteral("18.09.2005"));
        TGenRandom r(354);
        QList<TTicketRecord> tickets;
        for (int i = 0; i < n; ++i) {
            // The empty braces clear the record, so the fields not filled below hold no stray
            // memory.
            TTicketRecord rec {};
            // Numbers run from 0354001, which the win and the prize below refer to; 20 tickets end
            // at 0354020.
            SetFieldText(rec.Nomer, QStringLiteral("0%1").arg(354001 + i));
            SetTicketGrid(rec, GenerateTicket(r, false));
            tickets << rec;
        }
        AddTickets(f, tickets);
        TDrawResults results;
        results.Lottery = LotterySL;
        // 37 and 90 share no factor, so the 40 numbers are all different and within 1 to 90: 1,
        // 38, 75, 22 and so on. The second value rises after every ten moves, from 1 to 4.
        for (int k = 0; k < 40; ++k)
            results.Moves.append({ 1 + (k * 37) % 90, 1 + k / 10 });
        results.Wins.append(
            { 1, QStringLiteral("0354001"), QStringLiteral("0354001"), QStringLiteral("500"), 1 });
        results.Prizes.append(
            { 1, QStringLiteral("0354001"), QStringLiteral("0354001"), QStringLiteral("500"), 0 });
        results.Total = QStringLiteral("500");
        WriteDrawResults(f, results);
        QString error;
        ShowPrintFrm(nullptr, DrawPrintForms(DrawFilePath(LotterySL), LotterySL, &error), error);
        return 0;
    }
    std::unique_ptr<QDialog> dlg;
    if (name == QLatin1String("about"))
        dlg = std::make_unique<TAboutFrm>();
    else if (name == QLatin1String("arhiv"))
        dlg = std::make_unique<TArhivFrm>();
    else if (name == QLatin1String("findnew"))
        dlg = std::make_unique<TFindNewFrm>();
    else if (name == QLatin1String("gent"))
        dlg = std::make_unique<TGenTFrm>();
    else if (name == QLatin1String("param"))
        dlg = std::make_unique<TParamFrm>();
    else if (name == QLatin1String("tirag"))
        dlg = std::make_unique<TTiragFrm>(LotterySL);
    else if (name == QLatin1String("winfrm")) {
        // WinMemo belongs to TWinFrm, so the form is filled through its own type before dlg takes
        // ownership as a plain QDialog.
        auto win = std::make_unique<TWinFrm>();
        QStringList tickets;
        const int n = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 4;
        // The part after the dot cycles through 1 to 3: 100001.1, 100002.2, 100003.3, 100004.1.
        for (int i = 0; i < n; ++i)
            tickets << QStringLiteral("10000%1.%2").arg(i + 1).arg(i % 3 + 1);
        win->WinMemo->setPlainText(WinnersLine(tickets));
        dlg = std::move(win);
    } else {
        std::fprintf(
            stderr, "usage: show-window about|arhiv|box|findnew|gent|param|print|tirag|winfrm [WINNERS]\n");
        return 2;
    }
    // Each branch above has either set dlg or returned, so it is not null here.
    dlg->exec();
    return 0;
}
