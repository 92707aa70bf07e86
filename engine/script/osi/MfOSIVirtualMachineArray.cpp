// Script arrays and the read-only string tables. An index is the value's 32-bit word taken
// as unsigned, whatever its type.
#include "script/osi/MfOSIVirtualMachine.h"

#include "script/osi/MfOSIArray.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIStringTable.h"

bool McOSIVirtualMachine::BCLCreateArray()
{
    ++thePC;
    // The stack cell becomes the holder of the new array, so popping it with disposal gives the
    // array up.
    theStack.Push(McOSIVariant::Pointer(kOSIArray, new McOSIArray));
    return true;
}

bool McOSIVirtualMachine::BCLGetArrayValue()
{
    ++thePC;
    // A negative index needs no test of its own: -1 reads as 4294967295 and fails the upper bound
    // check below.
    MtULong index = theStack.Peek(1).Word();
    McOSIVariant& container = theStack.Peek(2);
    McOSIVariant element;
    if (container.type == kOSIStringTable) {
        const MtUInt8* block = container.AsPointer<MtUInt8>();
        if (index >= MrOSIStringTableCount(block))
            Error("Reference beyond end of string table");
        MtULong length;
        const char* text = MrOSIStringTableEntry(block, index, length);
        element = MrOSINewString(text, length);
    } else if (container.type == kOSIArray) {
        McOSIArray* array = container.AsPointer<McOSIArray>();
        if (index >= array->size())
            Error("Reference beyond start/end of array");
        // The duplicate is taken while the container is still on the stack. Disposing the
        // container may free the array and its elements, so a plain copy of the cell could be left
        // dangling.
        element = (*array)[index].Duplicate();
    } else {
        Error("array reference on non-array");
    }
    // Two cells become one: the index is popped, then the container's cell is disposed and reused
    // for the element.
    theStack.Pop(true);
    theStack.Peek(1).Dispose();
    theStack.Peek(1) = element;
    return true;
}

bool McOSIVirtualMachine::BCLElementsInArray()
{
    ++thePC;
    McOSIVariant& container = theStack.Peek(1);
    MtULong count = 0;
    if (container.type == kOSIStringTable)
        count = MrOSIStringTableCount(container.AsPointer<MtUInt8>());
    else if (container.type == kOSIArray)
        count = MtULong(container.AsPointer<McOSIArray>()->size());
    else
        Error("array reference on non-array");
    // The count is read before this, because disposal may free the array.
    container.Dispose();
    container = {kOSIInteger, count};
    return true;
}

// Returns a borrowed pointer: the container's cell still holds the array, so callers pop that cell
// only after their last use of the pointer.
McOSIArray* McOSIVirtualMachine::ChangeableArray(McOSIVariant& container, const char* stringTableMessage)
{
    if (container.type == kOSIStringTable)
        Error("%s", stringTableMessage);
    if (container.type != kOSIArray)
        Error("array reference on non-array");
    return container.AsPointer<McOSIArray>();
}

bool McOSIVirtualMachine::BCLSetArrayValue()
{
    ++thePC;
    McOSIVariant value = theStack.Peek(1);
    MtULong index = theStack.Peek(2).Word();
    McOSIVariant& container = theStack.Peek(3);
    McOSIArray* array = ChangeableArray(container, "Assigning into string table is illegal");
    if (index >= array->size())
        Error("Access beyond end of array");
    // Lowering the top skips disposal, which would release a value the array is about to hold. The
    // container is popped last, since that may free the array.
    --theStack.mTopOfStack; // the value moves into the array
    theStack.Pop(true);
    (*array)[index].Dispose();
    (*array)[index] = value;
    theStack.Pop(true);
    return true;
}

bool McOSIVirtualMachine::BCLAppendToArray()
{
    ++thePC;
    McOSIVariant value = theStack.Peek(1);
    McOSIVariant& container = theStack.Peek(2);
    ChangeableArray(container, "Assigning into string table is illegal")->Append(value);
    // The array now holds the value, so its cell is dropped without disposal.
    --theStack.mTopOfStack;
    theStack.Pop(true);
    return true;
}

bool McOSIVirtualMachine::BCLRemoveFromArray()
{
    ++thePC;
    MtULong index = theStack.Peek(1).Word();
    McOSIVariant& container = theStack.Peek(2);
    McOSIArray* array = ChangeableArray(container, "Removal from string table is illegal");
    if (index >= array->size())
        Error("removal outside of array bounds");
    // The element leaves the array before the container is popped, so it outlives the array if
    // that pop frees it, and must be disposed here.
    McOSIVariant removed = array->Remove(index);
    theStack.Pop(true);
    theStack.Pop(true);
    removed.Dispose();
    return true;
}

bool McOSIVirtualMachine::BCLInsertIntoArray()
{
    ++thePC;
    McOSIVariant value = theStack.Peek(1);
    MtULong index = theStack.Peek(2).Word();
    McOSIVariant& container = theStack.Peek(3);
    McOSIArray* array = ChangeableArray(container, "Assigning into string table is illegal");
    // The index must name an existing element: with three elements 0 to 2 pass and 3 is refused.
    // An empty array accepts no insertion, only an append.
    if (index >= array->size())
        MrOSIError("insertion outside of array bounds");
    array->Insert(index, value);
    --theStack.mTopOfStack;
    theStack.Pop(true);
    theStack.Pop(true);
    return true;
}
