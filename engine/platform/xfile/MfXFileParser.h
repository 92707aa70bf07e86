#pragma once
// Parses a whole X file (text, binary or MSZIP-compressed; 32- or 64-bit floats) into its
// templates and data objects. Every count is checked against the bytes, nesting is bounded and
// the work done is bounded by the file's size, so damaged input raises McCatchMessage{kFileBad}
// rather than overrunning, recursing without end or hanging.

#include "platform/xfile/MfXDataObject.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

struct McXDocument {
    // The templates known while parsing: those given to the parser, then the file's own.
    McXTemplateSet mTemplates;
    // The top-level data objects in file order.
    std::vector<std::unique_ptr<McXDataObject>> mObjects;

    // The first data object of that name, at any depth, or null.
    const McXDataObject* FindByName(const std::string& name) const;
    // The first data object with that GUID, at any depth, or null.
    const McXDataObject* FindByGuid(const GUID& guid) const;
};

// Parses file (header included) with the templates known already.
std::shared_ptr<McXDocument> MrXParseFile(std::span<const MtUInt8> file, const McXTemplateSet& known);
