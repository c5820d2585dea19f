// Shows one of the program's dialogs on the display, modally, as the program
// would, to look at it under a real window manager; in a throwaway program
// folder.
//
//   build/tools/show-window about|arhiv|box|findnew|gent|param|tirag|winfrm [WINNERS]
#include "app/TiravoApplication.h"
#include "archive/ArhivFrm.h"
#include "entry/TiragFrm.h"
#include "game/WinFrm.h"
#include "generator/GenT.h"
#include "params/ParamFrm.h"
#include "settings/Settings.h"
#include "shell/MessageBox.h"
#include "shell/MyConst.h"
#include "update/FindNewFrm.h"
#include "widgets/AboutFrm.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    TTiravoApplication app(argc, argv);
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTemporaryDir folder;
    ProgPath = QDir::toNativeSeparators(folder.path()) + QDir::separator();
    ArchivePath = ProgPath + QStringLiteral("tiravo.dat");
    LoadSettings();

    if (name == QLatin1String("box")) {
        InfoBox(QString(),
            QStringLiteral(
                "Операция выполнена успешно.\n\r\n\rСгенерировано и внесено в тирж - 5 билетов.\n\r"));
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
        dlg = std::make_unique<TTiragFrm>();
    else if (name == QLatin1String("winfrm")) {
        auto win = std::make_unique<TWinFrm>();
        QStringList tickets;
        const int n = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 4;
        for (int i = 0; i < n; ++i)
            tickets << QStringLiteral("10000%1.%2").arg(i + 1).arg(i % 3 + 1);
        win->WinMemo->setPlainText(WinnersLine(tickets));
        dlg = std::move(win);
    } else {
        std::fprintf(
            stderr, "usage: show-window about|arhiv|box|findnew|gent|param|tirag|winfrm [WINNERS]\n");
        return 2;
    }
    dlg->exec();
    return 0;
}
