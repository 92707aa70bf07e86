/*
 * Wraps a parsed McXDocument in the COM-style DirectX File interfaces. CreateEnumObject parses the
 * whole file from memory at once; the enumerator then hands out a wrapper for each top-level
 * object, GetNextObject walks down to the children, and Resolve follows a reference to its target.
 * The wrappers share the document through a shared_ptr and point into it, so a data object stays
 * usable after its enumerator and file object are gone. A template must be known before an object
 * uses it, so templates are registered first unless the file declares them itself.
 */
#include "platform/xfile/MfDirectXFile.h"

#include "base/MfError.h"

#include <cstring>
#include <new>

const GUID TID_D3DRMMesh = {0x3D82AB44, 0x62DA, 0x11CF, {0xAB, 0x39, 0x00, 0x20, 0xAF, 0x71, 0xE4, 0x33}};
const GUID TID_D3DRMFrame = {0x3D82AB46, 0x62DA, 0x11CF, {0xAB, 0x39, 0x00, 0x20, 0xAF, 0x71, 0xE4, 0x33}};
const GUID TID_D3DRMFrameTransformMatrix = {
    0xF6F23F41, 0x7686, 0x11CF, {0x8F, 0x52, 0x00, 0x40, 0x33, 0x35, 0x94, 0xA3}};
const GUID TID_D3DRMMaterial = {0x3D82AB4D, 0x62DA, 0x11CF, {0xAB, 0x39, 0x00, 0x20, 0xAF, 0x71, 0xE4, 0x33}};
const GUID TID_D3DRMTextureFilename = {
    0xA42790E1, 0x7810, 0x11CF, {0x8F, 0x52, 0x00, 0x40, 0x33, 0x35, 0x94, 0xA3}};
const GUID TID_D3DRMMeshMaterialList = {
    0xF6F23F42, 0x7686, 0x11CF, {0x8F, 0x52, 0x00, 0x40, 0x33, 0x35, 0x94, 0xA3}};
const GUID TID_D3DRMMeshNormals = {
    0xF6F23F43, 0x7686, 0x11CF, {0x8F, 0x52, 0x00, 0x40, 0x33, 0x35, 0x94, 0xA3}};
const GUID TID_D3DRMMeshTextureCoords = {
    0xF6F23F40, 0x7686, 0x11CF, {0x8F, 0x52, 0x00, 0x40, 0x33, 0x35, 0x94, 0xA3}};
const GUID TID_D3DRMMeshVertexColors = {
    0x1630B821, 0x7842, 0x11CF, {0x8F, 0x52, 0x00, 0x40, 0x33, 0x35, 0x94, 0xA3}};
const GUID TID_D3DRMAnimationSet = {
    0x3D82AB50, 0x62DA, 0x11CF, {0xAB, 0x39, 0x00, 0x20, 0xAF, 0x71, 0xE4, 0x33}};
const GUID DXFILEOBJ_XSkinMeshHeader = {
    0x3CF169CE, 0xFF7C, 0x44AB, {0x93, 0xC0, 0xF7, 0x8F, 0x62, 0xD1, 0x72, 0xE2}};
const GUID DXFILEOBJ_SkinWeights = {
    0x6F0D123B, 0xBAD2, 0x4167, {0xA0, 0xD0, 0x80, 0x22, 0x4F, 0x25, 0xFA, 0xBB}};

const GUID IID_IDirectXFileObject = {
    0x3D82AB43, 0x62DA, 0x11CF, {0xAB, 0x39, 0x00, 0x20, 0xAF, 0x71, 0xE4, 0x33}};
// Same value as TID_D3DRMMesh: a GUID alone does not tell an interface from a template, only the
// call it is passed to does.
const GUID IID_IDirectXFileData = {
    0x3D82AB44, 0x62DA, 0x11CF, {0xAB, 0x39, 0x00, 0x20, 0xAF, 0x71, 0xE4, 0x33}};
const GUID IID_IDirectXFileDataReference = {
    0x3D82AB45, 0x62DA, 0x11CF, {0xAB, 0x39, 0x00, 0x20, 0xAF, 0x71, 0xE4, 0x33}};

namespace {

// Runs a parse, turning the reader's errors into DirectX File results.
template <class Body> HRESULT Guarded(Body&& body)
{
    // Callers test HRESULTs, so the parser's exceptions have to end here.
    try {
        body();
        return DXFILE_OK;
    } catch (const McCatchMessage&) {
        return DXFILEERR_BADFILE;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

// A view, not a copy: the memory must stay valid until the parse is over.
std::span<const MtUInt8> Bytes(const void* data, DWORD size)
{
    return {static_cast<const MtUInt8*>(data), size};
}

} // namespace

HRESULT IDirectXFileObject::GetName(char* buffer, DWORD* length)
{
    if (length == nullptr)
        return DXFILEERR_BADVALUE;
    // A reference whose target was not found has no object; it reports an empty name, which needs
    // a size of 1.
    const std::string empty;
    const std::string& name = mObject != nullptr ? mObject->mName : empty;
    const DWORD needed = DWORD(name.size() + 1);
    if (buffer == nullptr) {
        *length = needed;
        return DXFILE_OK;
    }
    // The size counts the terminating zero: the name "Body" needs 5, so a length of 4 fails,
    // copies nothing and receives 5 for a second try.
    if (*length < needed) {
        *length = needed;
        return DXFILEERR_BADVALUE;
    }
    std::memcpy(buffer, name.c_str(), needed);
    *length = needed;
    return DXFILE_OK;
}

// An object without an identifier gives the all-zero GUID and still DXFILE_OK. On a reference this
// is the identifier of the target, not of the reference.
HRESULT IDirectXFileObject::GetId(GUID* id)
{
    if (id == nullptr)
        return DXFILEERR_BADVALUE;
    *id = mObject != nullptr && mObject->mHasGuid ? mObject->mGuid : GUID{};
    return DXFILE_OK;
}

HRESULT IDirectXFileData::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr)
        return DXFILEERR_BADVALUE;
    if (iid == IID_IDirectXFileData || iid == IID_IDirectXFileObject) {
        // The added reference belongs to the caller, who has to Release it.
        AddRef();
        *out =
            iid == IID_IDirectXFileData ? static_cast<void*>(this) : static_cast<IDirectXFileObject*>(this);
        return DXFILE_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

// The pointer leads into the template, which the parsed object holds and this wrapper's share of
// the document keeps alive.
HRESULT IDirectXFileData::GetType(const GUID** type)
{
    if (type == nullptr)
        return DXFILEERR_BADVALUE;
    *type = &mObject->mTemplate->mGuid;
    return DXFILE_OK;
}

HRESULT IDirectXFileData::GetNextObject(IDirectXFileObject** child)
{
    if (child == nullptr)
        return DXFILEERR_BADVALUE;
    *child = nullptr;
    // The position belongs to this wrapper and never goes back; another wrapper of the same object
    // starts again at the first child.
    if (mNextChild >= mObject->mChildren.size())
        return DXFILEERR_NOMOREOBJECTS;
    // A child without an object of its own is a reference. It is handed out even if its target is
    // missing, which only Resolve reports.
    const McXChild& next = mObject->mChildren[mNextChild++];
    if (next.mObject)
        *child = new IDirectXFileData(mDocument, *next.mObject);
    else
        *child = new IDirectXFileDataReference(mDocument, next);
    return DXFILE_OK;
}

IDirectXFileDataReference::IDirectXFileDataReference(std::shared_ptr<const McXDocument> document,
                                                     const McXChild& child)
    : IDirectXFileObject(std::move(document), nullptr)
{
    // The lookup runs in the body because it needs mDocument, which the base class has just taken
    // over from the parameter. A name takes precedence over a GUID, and the target may stand later
    // in the file because the document is complete by now.
    mObject = !child.mReferenceName.empty() ? mDocument->FindByName(child.mReferenceName)
                                            : mDocument->FindByGuid(child.mReferenceGuid);
}

HRESULT IDirectXFileDataReference::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr)
        return DXFILEERR_BADVALUE;
    if (iid == IID_IDirectXFileDataReference || iid == IID_IDirectXFileObject) {
        AddRef();
        *out = iid == IID_IDirectXFileDataReference ? static_cast<void*>(this)
                                                    : static_cast<IDirectXFileObject*>(this);
        return DXFILE_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT IDirectXFileDataReference::Resolve(IDirectXFileData** data)
{
    if (data == nullptr)
        return DXFILEERR_BADVALUE;
    *data = nullptr;
    // The target was looked up in the constructor, so this only wraps the result; each call makes
    // a new wrapper with its child position at the start.
    if (mObject == nullptr)
        return DXFILEERR_NOTFOUND;
    *data = new IDirectXFileData(mDocument, *mObject);
    return DXFILE_OK;
}

HRESULT IDirectXFileEnumObject::GetNextDataObject(IDirectXFileData** data)
{
    if (data == nullptr)
        return DXFILEERR_BADVALUE;
    *data = nullptr;
    if (mNext >= mDocument->mObjects.size())
        return DXFILEERR_NOMOREOBJECTS;
    *data = new IDirectXFileData(mDocument, *mDocument->mObjects[mNext++]);
    return DXFILE_OK;
}

HRESULT IDirectXFile::CreateEnumObject(void* source, DWORD options, IDirectXFileEnumObject** enumerator)
{
    if (enumerator == nullptr)
        return DXFILEERR_BADVALUE;
    *enumerator = nullptr;
    if (options != DXFILELOAD_FROMMEMORY || source == nullptr)
        return DXFILEERR_BADVALUE;
    const auto* memory = static_cast<const DXFILELOADMEMORY*>(source);
    if (memory->lpMemory == nullptr)
        return DXFILEERR_BADVALUE;
    std::shared_ptr<McXDocument> document;
    const HRESULT result =
        Guarded([&] { document = MrXParseFile(Bytes(memory->lpMemory, memory->dSize), mTemplates); });
    // Templates declared in the file stay with its document; mTemplates changes only through
    // RegisterTemplates.
    if (result == DXFILE_OK)
        *enumerator = new IDirectXFileEnumObject(std::move(document));
    return result;
}

HRESULT IDirectXFile::RegisterTemplates(void* data, DWORD size)
{
    if (data == nullptr)
        return DXFILEERR_BADVALUE;
    McXTemplateSet templates;
    // The parse starts from a copy of the registered templates, so its result holds the old and
    // the new ones together.
    const HRESULT result =
        Guarded([&] { templates = MrXParseFile(Bytes(data, size), mTemplates)->mTemplates; });
    // Replaced only after success: a damaged file leaves the registered templates as they were.
    if (result == DXFILE_OK)
        mTemplates = std::move(templates);
    return result;
}

// The new file object knows no templates yet. The nothrow form of new gives null on failure, which
// becomes E_OUTOFMEMORY.
HRESULT DirectXFileCreate(IDirectXFile** file)
{
    if (file == nullptr)
        return DXFILEERR_BADVALUE;
    *file = new (std::nothrow) IDirectXFile;
    return *file != nullptr ? DXFILE_OK : E_OUTOFMEMORY;
}
