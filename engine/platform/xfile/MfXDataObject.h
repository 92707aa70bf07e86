#pragma once
// One data object of a parsed X file: its template, its name, its member values in file
// order (nested structures and arrays flattened), and its children.

#include "platform/xfile/MfXTemplate.h"

#include <memory>
#include <string>
#include <vector>

// One member value. Integers keep their 32 bits (signed types sign-extended), floats and doubles
// their value as a double, strings an index into the object's strings.
struct McXAtom {
    MeXPrimitive mType = MeXPrimitive::kDword;
    MtULong mInteger = 0;
    double mReal = 0.0;
};

class McXDataObject;

// A child is either a data object nested in place or a reference to a named object elsewhere.
struct McXChild {
    std::unique_ptr<McXDataObject> mObject;
    std::string mReferenceName;
    GUID mReferenceGuid;
    bool mReferenceHasGuid = false;
};

class McXDataObject {
public:
    std::shared_ptr<const McXTemplate> mTemplate;
    std::string mName;
    GUID mGuid;
    bool mHasGuid = false;
    std::vector<McXAtom> mAtoms;
    std::vector<std::string> mStrings;
    std::vector<McXChild> mChildren;
};
