#include "foundation/MfInitFunc.h"
#include "foundation/MfStartup.h"
#include "program/MfAppMain.h"
#include "program/MfStartOrder.h"

int main(int argumentCount, char** arguments)
{
    McInitFunc startOrder(MrStartOrder());
    return _QelMainCRTStartup(argumentCount, arguments, AppMain);
}
