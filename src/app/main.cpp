#include "MainFrm.h"
#include "MyConst.h"
#include "SingleInstance.h"
#include "TiravoApplication.h"

int main(int argc, char *argv[])
{
    TTiravoApplication app(argc, argv);
    InitProgPaths();
    // Held until the program ends.
    TProgramLock lock(ProgPath);
    if (!StartAsOnlyCopy(lock, ProgPath, ArchivePath))
        return 0;
    TMainFrm mainFrm;
    mainFrm.show();
    return app.exec();
}
