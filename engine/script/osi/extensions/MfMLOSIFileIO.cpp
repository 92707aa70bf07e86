#include "script/osi/extensions/MfMLOSIFileIO.h"

#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfFileBuffer.h"
#include "foundation/MfReleaseLog.h"
#include "platform/clock/MfTimeAside.h"
#include "platform/process/MfRunProgram.h"
#include "platform/window/MfWindow.h"
#include "script/osi/MfOSICallBudget.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "script/osi/extensions/MfOSILibrary.h"
#include "script/osi/extensions/MfOSIValueRecords.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace {

// The first moments of a wait on a program are the script's own time, so that a loop of short
// programs spends the call's time as any loop does; the rest is set aside, as a box's wait is,
// so that one long program (a converter, an installer) does not end the call.
constexpr std::chrono::milliseconds kOwnWait{200};
// The game draws no frame while it waits: once a script call has waited this long on programs, the
// log names the program it waits on, once a call.
constexpr std::chrono::seconds kTellWaitAfter{3};

// The wait on programs of one script call, named by McOSICallBudget::OutermostCall.
struct McCallsWait {
    MtInt64 mCall = -1;
    std::chrono::steady_clock::duration mWaited{};
    bool mTold = false;
};
McCallsWait sCallsWait;

// The name of a file to be written, refused before anything is collected for it.
McFixedStringTemplate<255> WritableName(const _McBaseString& name)
{
    McFixedStringTemplate<255> copy(name.c_str());
    if (!MrIsWritableFileName(copy.c_str()))
        MrOSIError("Cannot write %s: files are written inside Root only", copy.c_str());
    return copy;
}

McOSIVariant Load(McOSIVirtualMachine* machine, const _McBaseString& name, bool bigEndian)
{
    const McFixedStringTemplate<255> copy(name.c_str());
    void* data = nullptr;
    MtULong size = 0;
    MrBlockFileLoad(copy.c_str(), &data, &size);
    if (!data)
        return {};
    const std::unique_ptr<void, void (*)(void*)> held(data, MrBlockFileRelease);
    return MrOSIReadValueRecord(*machine, {static_cast<const MtUInt8*>(data), size}, bigEndian);
}

void Save(McOSIVirtualMachine* machine, const _McBaseString& name, const McOSIVariant* value, bool bigEndian)
{
    const McFixedStringTemplate<255> path = WritableName(name);
    const std::vector<MtUInt8> bytes =
        MrOSIWriteValueRecord(*machine, value ? *value : McOSIVariant(), bigEndian);
    const MtULong file = Create_File(path.c_str(), false);
    Write_Byte(file, bytes.data(), MtULong(bytes.size()));
    if (!Close_File(file, path.c_str()))
        MrOSIError("Could not write %s", path.c_str());
}

} // namespace

McMLOSIFileIO::McMLOSIFileIO(const _McBaseString& name) : mFileName(WritableName(name))
{
    mFile = Create_File(mFileName.c_str(), false);
}

McMLOSIFileIO::~McMLOSIFileIO()
{
    if (mFile) {
        Close_File(mFile, mFileName.c_str());
        mFile = 0;
    }
}

McMLOSIFileIO* McMLOSIFileIO::Open(const _McBaseString& name)
{
    const McFixedStringTemplate<255> copy(name.c_str());
    auto* file = new McMLOSIFileIO();
    file->DoOpen(copy);
    return file;
}

void McMLOSIFileIO::DoOpen(const _McBaseString& name)
{
    mFileName = name.c_str();
    mReading = true;
    mFile = Load_File(mFileName.c_str(), true);
}

void McMLOSIFileIO::Write(const _McBaseString& text)
{
    if (mReading)
        MrOSIError("Cannot write to %s: it was opened for reading", mFileName.c_str());
    if (!Write_Byte(mFile, reinterpret_cast<const MtUInt8*>(text.c_str()), text.size()))
        MrOSIError("Cannot write to %s: it would pass %u bytes", mFileName.c_str(), kFileBufferCapacity);
}

McFixedStringTemplate<255> McMLOSIFileIO::Read()
{
    McFixedStringTemplate<255> line;
    if (At_Eof(mFile))
        return line;
    MtUInt8 byte = 0;
    while (byte != '\n' && !At_Eof(mFile)) {
        Read_Byte(mFile, &byte, 1);
        line.insert(line.length(), 1, char(byte));
    }
    line.insert(line.length(), 1, '\n');
    return McFixedStringTemplate<255>(line.c_str());
}

bool McMLOSIFileIO::IsEOF() const
{
    return At_Eof(mFile);
}

bool McMLOSIFileIO::DoesFileExist(const _McBaseString& name)
{
    const McFixedStringTemplate<255> copy(name.c_str());
    return MrBlockFileExists(copy.c_str());
}

McOSIVariant McMLOSIFileIO::LoadOSIObject(McOSIVirtualMachine* machine, const _McBaseString& name)
{
    return Load(machine, name, true);
}

McOSIVariant McMLOSIFileIO::LoadOSIObjectFromMemCard(McOSIVirtualMachine* machine, const _McBaseString& name,
                                                     MtULong, MtULong)
{
    return Load(machine, name, false);
}

void McMLOSIFileIO::SaveOSIObject(McOSIVirtualMachine* machine, const _McBaseString& name,
                                  const McOSIVariant* value)
{
    Save(machine, name, value, true);
}

void McMLOSIFileIO::SaveOSIObjectToMemCard(McOSIVirtualMachine* machine, const _McBaseString& name,
                                           const McOSIVariant* value, MtULong, MtULong)
{
    Save(machine, name, value, false);
}

MtLong McMLOSIFileIO::RunEXE(const _McBaseString& command)
{
    // Any request, also one the message loop has not read yet: the game is on its way to end, and
    // a program started now would be left running.
    if (MrStopAsked())
        return 0;
    // A loop of programs that each end before the line is due draws no frame either: the line
    // counts the script call's whole wait on programs.
    const MtInt64 call = McOSICallBudget::OutermostCall();
    if (sCallsWait.mCall != call)
        sCallsWait = {call, {}, false};
    const std::chrono::steady_clock::duration waitedBefore = sCallsWait.mWaited;
    std::optional<McTimeAside> aside;
    const auto endsTheWait = [&](std::chrono::steady_clock::duration waited) {
        if (MrStopAsked())
            return true;
        if (!aside && waited >= kOwnWait)
            aside.emplace();
        sCallsWait.mWaited = waitedBefore + waited;
        if (!sCallsWait.mTold && sCallsWait.mWaited >= kTellWaitAfter) {
            sCallsWait.mTold = true;
            __MrDebugMessageRelease(
                "A script waits for the program it ran to end, no frame drawn meanwhile: %s",
                command.c_str());
        }
        return false;
    };
    return MrRunProgram(command.c_str(), endsTheWait) ? 1 : 0;
}

namespace {

McMLOSIFileIO& File(MtOSIWord word)
{
    auto* file = MrOSIArgument<McMLOSIFileIO*>(word);
    if (!file)
        MrOSIError("No file");
    return *file;
}

const McOSIVariant* Value(MtOSIWord word)
{
    return reinterpret_cast<const McOSIVariant*>(std::uintptr_t(word));
}

_McBaseString Text(MtOSIWord word)
{
    return MrOSIArgument<_McBaseString>(word);
}

} // namespace

#define OSI_UNUSED_FROM(n) OSI_UNUSED_##n
#define OSI_UNUSED_4 (void)a4, (void)a5, (void)a6, (void)a7, (void)a8, (void)a9
#define OSI_UNUSED_3 (void)a3, OSI_UNUSED_4
#define OSI_UNUSED_2 (void)a2, OSI_UNUSED_3
#define OSI_UNUSED_1 (void)a1, OSI_UNUSED_2
#define OSI_FILE_TYPE theOSIType<McMLOSIFileIO>()

OSI_NATIVE(McMLOSIFileIO, Create)
{
    OSI_UNUSED_1;
    return CreateVariant(new McMLOSIFileIO(Text(a0)));
}
OSI_AUTO_REGISTER(McMLOSIFileIO, Create, 1, 1, 0x16, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F);

OSI_NATIVE(McMLOSIFileIO, Open)
{
    OSI_UNUSED_1;
    return CreateVariant(McMLOSIFileIO::Open(Text(a0)));
}
OSI_AUTO_REGISTER(McMLOSIFileIO, Open, 1, 1, 0x16, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F);

OSI_NATIVE(McMLOSIFileIO, Read)
{
    OSI_UNUSED_1;
    return CreateVariant(File(a0).Read());
}
OSI_AUTO_REGISTER(McMLOSIFileIO, Read, 1, 1, OSI_FILE_TYPE, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);

OSI_NATIVE(McMLOSIFileIO, Write)
{
    OSI_UNUSED_2;
    File(a0).Write(Text(a1));
    return {};
}
OSI_AUTO_REGISTER(McMLOSIFileIO, Write, 2, 2, OSI_FILE_TYPE, 0x16, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);

OSI_NATIVE(McMLOSIFileIO, IsEOF)
{
    OSI_UNUSED_1;
    return CreateVariant(File(a0).IsEOF());
}
OSI_AUTO_REGISTER(McMLOSIFileIO, IsEOF, 1, 1, OSI_FILE_TYPE, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);

OSI_NATIVE(McMLOSIFileIO, DoesFileExist)
{
    OSI_UNUSED_1;
    return CreateVariant(McMLOSIFileIO::DoesFileExist(Text(a0)));
}
OSI_AUTO_REGISTER(McMLOSIFileIO, DoesFileExist, 1, 1, 0x16, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);

McOSIVariant OSIMcMLOSIFileIOLoadOSIObject(McOSIVirtualMachine* machine, MtOSIWord a0, MtOSIWord a1,
                                           MtOSIWord a2, MtOSIWord a3, MtOSIWord a4, MtOSIWord a5,
                                           MtOSIWord a6, MtOSIWord a7, MtOSIWord a8, MtOSIWord a9)
{
    OSI_UNUSED_1;
    return McMLOSIFileIO::LoadOSIObject(machine, Text(a0));
}
OSI_AUTO_REGISTER(McMLOSIFileIO, LoadOSIObject, 1, 1, 0x16, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);

McOSIVariant OSIMcMLOSIFileIOSaveOSIObject(McOSIVirtualMachine* machine, MtOSIWord a0, MtOSIWord a1,
                                           MtOSIWord a2, MtOSIWord a3, MtOSIWord a4, MtOSIWord a5,
                                           MtOSIWord a6, MtOSIWord a7, MtOSIWord a8, MtOSIWord a9)
{
    OSI_UNUSED_2;
    McMLOSIFileIO::SaveOSIObject(machine, Text(a0), Value(a1));
    return {};
}
OSI_AUTO_REGISTER(McMLOSIFileIO, SaveOSIObject, 2, 2, 0x16, 0x200, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);

McOSIVariant OSIMcMLOSIFileIOSaveOSIObjectToMemCard(McOSIVirtualMachine* machine, MtOSIWord a0, MtOSIWord a1,
                                                    MtOSIWord a2, MtOSIWord a3, MtOSIWord a4, MtOSIWord a5,
                                                    MtOSIWord a6, MtOSIWord a7, MtOSIWord a8, MtOSIWord a9)
{
    OSI_UNUSED_4;
    McMLOSIFileIO::SaveOSIObjectToMemCard(machine, Text(a0), Value(a1), MtULong(a2), MtULong(a3));
    return {};
}
OSI_AUTO_REGISTER(McMLOSIFileIO, SaveOSIObjectToMemCard, 4, 4, 0x16, 0x200, 0x10, 0x10, 0x0F, 0x0F, 0x0F,
                  0x0F, 0x0F, 0x0F);

McOSIVariant OSIMcMLOSIFileIOLoadOSIObjectFromMemCard(McOSIVirtualMachine* machine, MtOSIWord a0,
                                                      MtOSIWord a1, MtOSIWord a2, MtOSIWord a3, MtOSIWord a4,
                                                      MtOSIWord a5, MtOSIWord a6, MtOSIWord a7, MtOSIWord a8,
                                                      MtOSIWord a9)
{
    OSI_UNUSED_3;
    return McMLOSIFileIO::LoadOSIObjectFromMemCard(machine, Text(a0), MtULong(a1), MtULong(a2));
}
OSI_AUTO_REGISTER(McMLOSIFileIO, LoadOSIObjectFromMemCard, 3, 3, 0x16, 0x10, 0x10, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F, 0x0F, 0x0F);

OSI_NATIVE(McMLOSIFileIO, RunEXE)
{
    OSI_UNUSED_1;
    return CreateVariant(McMLOSIFileIO::RunEXE(Text(a0)));
}
OSI_AUTO_REGISTER(McMLOSIFileIO, RunEXE, 1, 1, 0x16, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F);

void MrOSILinkFileIO() {}
