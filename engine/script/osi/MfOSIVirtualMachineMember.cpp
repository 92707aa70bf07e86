// Script objects: creation, properties and methods, by member id or by name.
#include "script/osi/MfOSIVirtualMachine.h"

#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIObject.h"

void McOSIVirtualMachine::UnregisteredGameVariable()
{
    // No native class registers member variables, so every such access fails.
    MrOSIError("Reference to unregistered Game Variable");
}

McOSIObject* McOSIVirtualMachine::ScriptObject(const McOSIVariant& value, const char* message)
{
    if (value.type != kOSIObject)
        Error("%s", message);
    return value.AsPointer<McOSIObject>();
}

_McBaseString McOSIVirtualMachine::NameText(const McOSIVariant& name, McOSIString& buffer,
                                            const char* message)
{
    if (name.type == kOSIConstantString)
        buffer = ConstantText(MtUInt16(name.value));
    else if (name.type == kOSIString)
        buffer = MrOSIStringText(name);
    else
        Error("%s", message);
    return buffer;
}

void McOSIVirtualMachine::SetProperty(McOSIObject* object, MtUInt16 member, const char* name,
                                      McOSIVariant value)
{
    McOSIVariant* property = object->GetProperty(member);
    if (!property) {
        value.Dispose();
        Error("Reference to non-existant member property \"%s\"", name);
    }
    property->Dispose();
    *property = value;
}

bool McOSIVirtualMachine::BCLCreateObject()
{
    MtUInt16 classId = U16(1);
    thePC += 3;
    theStack.Push(ConstructObject(classId));
    return true;
}

bool McOSIVirtualMachine::BCLSetMemberValue()
{
    MtUInt16 member = U16(1);
    thePC += 3;
    McOSIVariantHolder object(theStack.Pop(false));
    if (MrOSIIsGameObject(object.Get().type))
        UnregisteredGameVariable();
    McOSIObject* o = ScriptObject(object.Get(), "Member property of non member variable");
    McOSIVariant value = theStack.Pop(false);
    if (member >= theScript->MemberCount()) {
        value.Dispose();
        ImageError("Reference to undefined member %u", member);
    }
    SetProperty(o, member, theScript->MemberName(member).c_str(), value);
    return true;
}

bool McOSIVirtualMachine::BCLGetMemberValue()
{
    MtUInt16 member = U16(1);
    thePC += 3;
    McOSIVariantHolder object(theStack.Pop(false));
    if (MrOSIIsGameObject(object.Get().type))
        UnregisteredGameVariable();
    McOSIObject* o = ScriptObject(object.Get(), "Member property of non member variable");
    McOSIVariant* property = o->GetProperty(member);
    if (!property) {
        const char* name = member < theScript->MemberCount() ? theScript->MemberName(member).c_str() : "";
        Error("Reference to non-existant member property \"%s\"", name);
    }
    theStack.Push(property->Duplicate());
    return true;
}

bool McOSIVirtualMachine::BCLGetMemberFunction()
{
    MtUInt16 member = U16(1);
    thePC += 3;
    McOSIVariantHolder object(theStack.Pop(false));
    McOSIObject* o = ScriptObject(object.Get(), "Member method of non member variable");
    theStack.Push({kOSIInteger, o->FindMethod(member)});
    return true;
}

bool McOSIVirtualMachine::BCLMemberFunctionArgumentCheck()
{
    int count = U8(1);
    thePC += 2;
    MtUInt8 held = MtUInt8(theStack.mTopOfStack - theStack.mFramePtr);
    if (held > count)
        Error("Too many arguments to method");
    for (; held < count; ++held)
        theStack.Push({});
    return true;
}

McOSIVariant& McOSIVirtualMachine::ThisObjectProperty(MtUInt16 member)
{
    McOSIObject* o = ScriptObject(theStack.Frame(0), "Member property of non member variable");
    McOSIVariant* property = o->GetProperty(member);
    if (!property) {
        const char* name = member < theScript->MemberCount() ? theScript->MemberName(member).c_str() : "";
        Error("Reference to non-existant member property \"%s\"", name);
    }
    return *property;
}

bool McOSIVirtualMachine::BCLSetThisMemberValue()
{
    MtUInt16 member = U16(1);
    thePC += 3;
    ScriptObject(theStack.Frame(0), "Member property of non member variable");
    McOSIVariantHolder value(theStack.Pop(false));
    McOSIVariant& property = ThisObjectProperty(member);
    property.Dispose();
    property = value.Release();
    return true;
}

bool McOSIVirtualMachine::BCLGetThisMemberValue()
{
    MtUInt16 member = U16(1);
    thePC += 3;
    theStack.Push(ThisObjectProperty(member).Duplicate());
    return true;
}

bool McOSIVirtualMachine::BCLGetThisMemberFunction()
{
    MtUInt16 member = U16(1);
    thePC += 3;
    McOSIObject* o = ScriptObject(theStack.Frame(0), "Member method of non member variable");
    theStack.Push({kOSIInteger, o->FindMethod(member)});
    return true;
}

bool McOSIVirtualMachine::BCLGetMemberValueFromString()
{
    ++thePC;
    McOSIVariantHolder name(theStack.Pop(false));
    McOSIVariantHolder object(theStack.Pop(false));
    McOSIString buffer;
    _McBaseString text = NameText(name.Get(), buffer, "Invalid type for member access (must be a string)");
    if (MrOSIIsGameObject(object.Get().type))
        UnregisteredGameVariable();
    McOSIObject* o = ScriptObject(object.Get(), "Member property of non member variable");
    McOSIVariant* property = o->GetProperty(theScript->FindMemberID(text));
    if (!property)
        Error("Reference to non-existant member property \"%s\"", text.c_str());
    theStack.Push(property->Duplicate());
    return true;
}

bool McOSIVirtualMachine::BCLGetMemberFunctionFromString()
{
    ++thePC;
    McOSIVariantHolder name(theStack.Pop(false));
    McOSIVariantHolder object(theStack.Pop(false));
    McOSIObject* o = ScriptObject(object.Get(), "Member method of non member variable");
    McOSIString buffer;
    _McBaseString text =
        NameText(name.Get(), buffer, "Invalid method type for function call (must be a string)");
    theStack.Push({kOSIInteger, o->FindMethod(theScript->FindMemberID(text))});
    return true;
}

bool McOSIVirtualMachine::BCLSetMemberValueFromString()
{
    ++thePC;
    McOSIVariantHolder name(theStack.Pop(false));
    McOSIVariantHolder object(theStack.Pop(false));
    McOSIString buffer;
    _McBaseString text = NameText(name.Get(), buffer, "Invalid type for member set (must be a string)");
    if (MrOSIIsGameObject(object.Get().type))
        UnregisteredGameVariable();
    McOSIObject* o = ScriptObject(object.Get(), "Member property of non object variable");
    SetProperty(o, theScript->FindMemberID(text), text.c_str(), theStack.Pop(false));
    return true;
}
