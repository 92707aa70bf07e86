// Conversions and type tests.
#include "script/osi/MfOSIVirtualMachine.h"

#include "script/osi/MfOSIObject.h"

bool McOSIVirtualMachine::Convert(MtUInt16 target)
{
    ++thePC;
    McOSIVariantHolder source(theStack.Pop(false));
    McOSIVariant converted = ConvertVariant(source.Get(), target);
    theStack.Push(converted);
    return true;
}

bool McOSIVirtualMachine::BCLConvertToString()
{
    return Convert(kOSIString);
}

bool McOSIVirtualMachine::BCLConvertToFloat()
{
    return Convert(kOSIFloat);
}

bool McOSIVirtualMachine::BCLConvertToInteger()
{
    return Convert(kOSIInteger);
}

bool McOSIVirtualMachine::TypeTest(bool (*test)(MtUInt16))
{
    ++thePC;
    McOSIVariant& top = theStack.Peek(1);
    bool result = test(top.type);
    top.Dispose();
    top = McOSIVariant::Integer(result ? 1 : 0);
    return true;
}

bool McOSIVirtualMachine::BCLIsInteger()
{
    return TypeTest([](MtUInt16 t) { return t == kOSIInteger; });
}

bool McOSIVirtualMachine::BCLIsFloat()
{
    return TypeTest([](MtUInt16 t) { return t == kOSIFloat; });
}

bool McOSIVirtualMachine::BCLIsString()
{
    return TypeTest([](MtUInt16 t) { return t == kOSIString || t == kOSIConstantString; });
}

bool McOSIVirtualMachine::BCLIsAnObject()
{
    return TypeTest([](MtUInt16 t) { return t == kOSIObject; });
}

bool McOSIVirtualMachine::BCLIsGameObject()
{
    return TypeTest(MrOSIIsGameObject);
}

bool McOSIVirtualMachine::BCLIsArray()
{
    return TypeTest([](MtUInt16 t) { return t == kOSIArray; });
}

bool McOSIVirtualMachine::BCLGetObjectClassID()
{
    ++thePC;
    McOSIVariant& top = theStack.Peek(1);
    MtLong id = 0;
    if (top.type == kOSIObject)
        id = top.AsPointer<McOSIObject>()->classID;
    else if (MrOSIIsGameObject(top.type))
        id = 0x10000 + top.type;
    else
        Error("Cant get classID of non object");
    top.Dispose();
    top = McOSIVariant::Integer(id);
    return true;
}
