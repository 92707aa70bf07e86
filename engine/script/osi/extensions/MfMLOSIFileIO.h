#pragma once
// Script class "McMLOSIFileIO": text files that a script writes piece by piece or reads line
// by line, script object files holding one whole script value, a test for files, and the start
// of an outside program. A file object carries one file of the file layer: one made by Create
// collects what is written and writes it when its last reference goes; one made by Open reads
// the data loaded when it was opened. Written files land only inside the "Root" volume.

#include "foundation/MfFixedString.h"
#include "script/osi/MfOSIBinding.h"

class McOSIVirtualMachine;

class McMLOSIFileIO : public MxReferenceCountable {
public:
    // A file for writing; a name that cannot be written inside the "Root" volume (none there,
    // "..", a drive or no file name after it) is the script error.
    explicit McMLOSIFileIO(const _McBaseString& name);
    ~McMLOSIFileIO() override;
    McMLOSIFileIO(const McMLOSIFileIO&) = delete;
    McMLOSIFileIO& operator=(const McMLOSIFileIO&) = delete;

    // A file for reading, loaded whole now; a name found nowhere gives an empty file.
    static McMLOSIFileIO* Open(const _McBaseString& name);

    // Appends the text as it is; the script error on a file opened for reading or when the
    // file would pass the file buffer's capacity.
    void Write(const _McBaseString& text);
    // The next line with its line feed and one more line feed; a last line without a line
    // feed gets just the one; at the end of the data the empty text.
    McFixedStringTemplate<255> Read();
    bool IsEOF() const;

    static bool DoesFileExist(const _McBaseString& name);
    // The stored value (nothing for a file found nowhere or empty); SaveOSIObject writes
    // big-endian records, the MemCard pair little-endian ones. The integers are not used.
    static McOSIVariant LoadOSIObject(McOSIVirtualMachine* machine, const _McBaseString& name);
    static McOSIVariant LoadOSIObjectFromMemCard(McOSIVirtualMachine* machine, const _McBaseString& name,
                                                 MtULong, MtULong);
    static void SaveOSIObject(McOSIVirtualMachine* machine, const _McBaseString& name,
                              const McOSIVariant* value);
    static void SaveOSIObjectToMemCard(McOSIVirtualMachine* machine, const _McBaseString& name,
                                       const McOSIVariant* value, MtULong, MtULong);
    // Runs the command line without a shell and waits for it: 1 when it started, else 0. A request
    // to stop the game ends the wait (the program runs on), and the call into the scripts with it;
    // once one came no program is started. Past its first moments the wait is left out of the
    // call's time, as a box's is.
    static MtLong RunEXE(const _McBaseString& command);

private:
    McMLOSIFileIO() = default;
    void DoOpen(const _McBaseString& name);

    McFixedStringTemplate<255> mFileName;
    MtULong mFile = 0;
    bool mReading = false;
};

OSI_SCRIPT_CLASS(McMLOSIFileIO);
