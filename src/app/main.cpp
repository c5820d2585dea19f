#include "MainFrm.h"
#include "MyConst.h"
#include "TiravoApplication.h"

int main(int argc, char *argv[])
{
    TTiravoApplication app(argc, argv);
    InitProgPaths();
    TMainFrm mainFrm;
    mainFrm.show();
    return app.exec();
}
