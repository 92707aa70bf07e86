#include "Area/GfScriptTools.h"
#include "foundation/MfInitFunc.h"
#include "foundation/MfStartup.h"
#include "program/MfAppMain.h"
#include "program/MfStartOrder.h"
#include "script/osi/extensions/MfOSILibrary.h"

int main(int argumentCount, char** arguments)
{
    MrOSILinkLibraries();
    GrLinkScriptTools();
    McInitFunc startOrder(MrStartOrder());
    return _QelMainCRTStartup(argumentCount, arguments, AppMain);
}
