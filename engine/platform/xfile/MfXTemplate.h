#pragma once
// A template of an X file: the shape of a data object's members and which children it may hold.

#include "platform/xfile/MfXFileTypes.h"
#include "platform/xfile/MfXTokenizer.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// One dimension of an array member: a fixed count, or the name of an earlier member holding it.
struct McXDimension {
    MtULong mCount = 0;
    std::string mMember;
};

struct McXMember {
    bool mIsPrimitive = true;
    MeXPrimitive mPrimitive = MeXPrimitive::kDword;
    std::string mTypeName; // the member's template when it is not a primitive
    std::string mName;
    std::vector<McXDimension> mDimensions; // empty for a single value
};

enum class MeXRestriction : MtUInt8 { kClosed, kOpen, kRestricted };

struct McXTemplate {
    std::string mName;
    GUID mGuid;
    std::vector<McXMember> mMembers;
    MeXRestriction mRestriction = MeXRestriction::kClosed;
    std::vector<std::string> mAllowed; // child templates of a restricted template
};

// Templates by name. Shared, because the data objects keep theirs after the file is gone.
using McXTemplateSet = std::map<std::string, std::shared_ptr<const McXTemplate>>;
