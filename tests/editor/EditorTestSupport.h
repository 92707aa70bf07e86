#pragma once
// A HUD for the editors' controls on a recording device (their pictures need not exist), the
// identifiers of the elements it shows in drawing order, and whether one is registered.

#include "Directors/GfHudDirector.h"
#include "render/MfRenderObjectDirector.h"
#include "tests/overlay/Hud/FlatPictureTestSupport.h"

#include <vector>

class EditorHudTest : public FlatPictureTest {
protected:
    EditorHudTest() { GcHudDirector::Init(); }
    ~EditorHudTest() override
    {
        GrInitHudDirector(true);
        MrInitRenderObjectDirector(true);
    }

    static std::vector<McIdentifier> Shown()
    {
        std::vector<McIdentifier> ids;
        for (McRenderNode* child : *GcHudDirector::sMainHudNode)
            ids.push_back(child->mID);
        return ids;
    }
    static bool Registered(McIdentifier id) { return GcHudDirector::GetElement(id) != nullptr; }
};
