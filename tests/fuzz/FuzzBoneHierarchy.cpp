// A bone hierarchy from arbitrary bytes: the load, then both concatenation steps from the
// root and from every bone.
#include "MfFuzzFile.h"

#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "render/MfModelHierarchy.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("bones.bhd", data, size);
    MrInitModelHierarchy(false);
    McAutoRefPtr<McModelHierarchy> hierarchy = McModelHierarchy::Create("Root/bones");
    if (hierarchy) {
        McFastMatrix identity;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                identity.m[r][c] = r == c ? 1.0f : 0.0f;
        std::vector<McFastMatrix> matrices(hierarchy->GetNumBones(), identity);
        hierarchy->PostConcatinateBoneMatricies(matrices.data());
        hierarchy->RecurseConcatinateParentsToChildren(matrices.data(), hierarchy->mRootBoneIndex);
        for (MtULong bone = 0; bone < hierarchy->GetNumBones(); ++bone)
            hierarchy->RecurseConcatinateParentsToChildren(matrices.data(), bone);
    }
    hierarchy = nullptr;
    MrInitModelHierarchy(true);
    MrInitFileManager(true);
    return 0;
}
