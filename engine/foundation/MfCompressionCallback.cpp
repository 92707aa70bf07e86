/*
 * Holds the table of decoding methods and the steps that coded methods share. DecodeMember gets an
 * output and a work block, fills the work block through ReadCoded, runs the given decoder and
 * frees the work block whether or not that succeeds. A method must be registered before a lookup
 * can find it.
 */
#include "foundation/MfCompressionCallback.h"

#include "foundation/MfDecompress.h"
#include "foundation/MfIdentifierMap.h"
#include "foundation/MfLZZCompression.h"
#include "foundation/MfNoneCompression.h"
#include "foundation/MfRLECompression.h"

namespace {
McIdentifierMap<McCompressionCallback*>& Registry()
{
    static McIdentifierMap<McCompressionCallback*> registry;
    return registry;
}
} // namespace

MtULong McCompressionCallback::ReadCoded(McStream* stream, void* destination, MtULong count, MtULong offset)
{
    stream->SetPosition(offset);
    if (stream->GetPosition() > offset)
        MrThrow(kFileSeek, kNoQualifier);
    // Nothing delivered is a failed read, also for a member stored with no bytes at all.
    const MtULong delivered = stream->GetRaw(destination, count);
    if (delivered == 0)
        MrThrow(kFileRead, kNoQualifier);
    return delivered;
}

void McCompressionCallback::DecodeMember(McStream* stream, void*& data, MtULong fullSize, MtULong codedSize,
                                         MtULong& dataLength, MeMemoryFitSubType fit, MtULong offset,
                                         Decoder decode)
{
    void* work = nullptr;
    MrMakeDecompressBuffers(data, work, codedSize, fit, fullSize);
    MrGuard(
        [&] {
            // An odd size is rounded up: 5 coded bytes read 6, while 6 read 6. The decoder gets
            // the number delivered, which may include that extra byte.
            const MtULong read = ReadCoded(stream, work, codedSize + (codedSize & 1), offset);
            dataLength =
                decode(static_cast<const MtUInt8*>(work), static_cast<MtUInt8*>(data), read, fullSize);
        },
        [&](const McCatchMessage&) {
            MrFree(data);
            // data belongs to the caller, so it is nulled to leave no pointer to the freed block.
            data = nullptr;
            MrFree(work);
            return true;
        });
    MrFree(work);
}

bool MrRegisterCompressionCallback(McIdentifier id, McCompressionCallback* method)
{
    return Registry().insert(id, method).second;
}

void MrUnRegisterCompressionCallback(McIdentifier id)
{
    auto& registry = Registry();
    auto it = registry.find(id);
    if (it == registry.end())
        return;
    // The table holds plain pointers, so erasing the entry alone would leak the method.
    delete it->second;
    registry.erase(it);
}

McCompressionCallback* MrGetCompressionCallback(McIdentifier id)
{
    auto& registry = Registry();
    auto it = registry.find(id);
    return it == registry.end() ? nullptr : it->second;
}

void MrCompressionInit(bool stop)
{
    if (stop) {
        MrUnRegisterCompressionCallback(kLZZCompressionID);
        MrUnRegisterCompressionCallback(kRLECompressionID);
        MrUnRegisterCompressionCallback(kNoneCompressionID);
        return;
    }
    // On a second start without a stop the identifiers are taken, registration returns false and
    // the new objects are deleted.
    for (auto [id, method] :
         {std::pair<McIdentifier, McCompressionCallback*>{kLZZCompressionID, new McLZZCompression},
          {kRLECompressionID, new McRLECompression},
          {kNoneCompressionID, new McNoneCompression}})
        if (!MrRegisterCompressionCallback(id, method))
            delete method;
}
