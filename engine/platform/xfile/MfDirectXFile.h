#pragma once
// The DirectX File interfaces the model loader calls: a file object that holds registered
// templates, an enumerator over the top-level data objects of a file in memory, and the data
// objects with their children. Parsing is our own X-file reader; a damaged file makes
// CreateEnumObject fail with DXFILEERR_BADFILE and hand out no enumerator.

#include "platform/d3d/MfUnknown.h"
#include "platform/xfile/MfXFileParser.h"
#include "platform/xfile/MfXFileTypes.h"

#include <cstddef>
#include <memory>

constexpr HRESULT DXFILE_OK = 0;
constexpr HRESULT DXFILEERR_BADVALUE = MrHResult(0x88760353u);
constexpr HRESULT DXFILEERR_NOTFOUND = MrHResult(0x88760357u);
constexpr HRESULT DXFILEERR_BADFILE = MrHResult(0x88760361u);
constexpr HRESULT DXFILEERR_NOMOREOBJECTS = MrHResult(0x88760367u);
constexpr HRESULT E_NOINTERFACE = MrHResult(0x80004002u);

constexpr DWORD DXFILELOAD_FROMFILE = 0;
constexpr DWORD DXFILELOAD_FROMRESOURCE = 1;
constexpr DWORD DXFILELOAD_FROMMEMORY = 2;

struct DXFILELOADMEMORY {
    void* lpMemory;
    DWORD dSize;
};

// Template identifiers of the standard and skin templates.
extern const GUID TID_D3DRMMesh;
extern const GUID TID_D3DRMFrame;
extern const GUID TID_D3DRMFrameTransformMatrix;
extern const GUID TID_D3DRMMaterial;
extern const GUID TID_D3DRMTextureFilename;
extern const GUID TID_D3DRMMeshMaterialList;
extern const GUID TID_D3DRMMeshNormals;
extern const GUID TID_D3DRMMeshTextureCoords;
extern const GUID TID_D3DRMMeshVertexColors;
extern const GUID TID_D3DRMAnimationSet;
extern const GUID DXFILEOBJ_XSkinMeshHeader;
extern const GUID DXFILEOBJ_SkinWeights;

// Interface identifiers for QueryInterface.
extern const GUID IID_IDirectXFileObject;
extern const GUID IID_IDirectXFileData;
extern const GUID IID_IDirectXFileDataReference;

class IDirectXFileData;

// A child of a data object: a data object or a reference to one.
class IDirectXFileObject : public IUnknown {
public:
    // Hands out this object as the interface asked for, with a reference added, or fails
    // with E_NOINTERFACE and a null out.
    virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
    // The object's name into buffer (with its terminating zero); *length gives the buffer's
    // size and receives the size needed. A null buffer only asks for the size.
    HRESULT GetName(char* buffer, DWORD* length);
    HRESULT GetId(GUID* id);

protected:
    IDirectXFileObject(std::shared_ptr<const McXDocument> document, const McXDataObject* object)
        : mDocument(std::move(document)), mObject(object)
    {
    }

    std::shared_ptr<const McXDocument> mDocument;
    // The data object itself, or the one a reference names once resolved (null if none).
    const McXDataObject* mObject;
};

class IDirectXFileData : public IDirectXFileObject {
public:
    IDirectXFileData(std::shared_ptr<const McXDocument> document, const McXDataObject& object)
        : IDirectXFileObject(std::move(document), &object)
    {
    }

    HRESULT QueryInterface(REFIID iid, void** out) override;
    // The template's identifier; the pointer lives as long as this object.
    HRESULT GetType(const GUID** type);
    // The next child in file order; DXFILEERR_NOMOREOBJECTS after the last.
    HRESULT GetNextObject(IDirectXFileObject** child);

    // Platform side: the parsed object and its file, for the D3DX loaders.
    const McXDataObject& Object() const { return *mObject; }
    const McXDocument& Document() const { return *mDocument; }

private:
    std::size_t mNextChild = 0;
};

class IDirectXFileDataReference : public IDirectXFileObject {
public:
    IDirectXFileDataReference(std::shared_ptr<const McXDocument> document, const McXChild& child);

    HRESULT QueryInterface(REFIID iid, void** out) override;
    // The data object the reference names; DXFILEERR_NOTFOUND when the file holds none.
    HRESULT Resolve(IDirectXFileData** data);
};

class IDirectXFileEnumObject : public IUnknown {
public:
    explicit IDirectXFileEnumObject(std::shared_ptr<const McXDocument> document)
        : mDocument(std::move(document))
    {
    }

    // The next top-level data object; DXFILEERR_NOMOREOBJECTS after the last.
    HRESULT GetNextDataObject(IDirectXFileData** data);

private:
    std::shared_ptr<const McXDocument> mDocument;
    std::size_t mNext = 0;
};

class IDirectXFile : public IUnknown {
public:
    // Only DXFILELOAD_FROMMEMORY is offered: source is a DXFILELOADMEMORY.
    HRESULT CreateEnumObject(void* source, DWORD options, IDirectXFileEnumObject** enumerator);
    // Adds the templates of an X file (text or binary) to those every later file may use.
    HRESULT RegisterTemplates(void* data, DWORD size);

private:
    McXTemplateSet mTemplates;
};

HRESULT DirectXFileCreate(IDirectXFile** file);
