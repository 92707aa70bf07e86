// Loading a cut-scene's five tracks from the current level's archive.
#include "Area/GfGameUtils.h"
#include "Directors/GfAreaDirector.h"
#include "cinema/Cinema/GfCinemaEngine.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfLooseFileScope.h"
#include "foundation/MfReleaseLog.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

namespace {

// Loads one track into held; a failure keeps what held had. A missing camera or character
// track, or any damaged table, leaves one line in the release log. A loose track file below
// the data folder, as the cinema editor saves the subtitles, goes before the archive's.
template <class Track>
void LoadTrack(const McFixedStringTemplate<64>& stem, const char* format, bool needed, bool loose,
               McAutoRefPtr<Track>& held)
{
    McFixedStringTemplate<64> name;
    name.Format(format, stem.c_str());
    const McLooseFileScope looseFirst(loose ? name.c_str() : nullptr);
    try {
        held = Track::GetSLKFile(name.c_str());
    } catch (const McCatchMessage& error) {
        if (needed || error.mError != kFileOpen)
            __MrDebugMessageRelease("Cut-scene track %s cannot be loaded (error %s)", name.c_str(),
                                    MrAsString(McIdentifier(MtULong(error.mError.mError))).c_str());
    } catch (const std::exception&) {
        __MrDebugMessageRelease("Cut-scene track %s cannot be loaded", name.c_str());
    }
}

} // namespace

void GcCinemaEngine::Load(const _McBaseString& name)
{
    McFixedStringTemplate<64> stem;
    stem.Format("Root/Data/Cinematics/%.4s/%.4s", MrAsString(GcAreaDirector::sLevelID).c_str(), name.c_str());
    {
        const McCurrentBlockFileScope archive(MrGetCurBlockFile());
        GcAreaDirector::LoadLevelBlockHeader(false);
        LoadTrack(stem, "%s_cam.slb", true, false, mCameraTrack);
        LoadTrack(stem, "%s_char.slb", true, false, mCharacterTrack);
        LoadTrack(stem, "%s_obj.slb", false, false, mObjectTrack);
        LoadTrack(stem, "%s_snd.slb", false, false, mSoundTrack);
        LoadTrack(stem, "%s_text.slb", false, true, mTextTrack);
    }
    mPlaying = false;
    mDuration = mCameraTrack ? double(mCameraTrack->GetDuration()) : 0.0;
    mCinemaID = McMLOSIFoundation::StringToIdentifier(name);
    mNextArea = kNoIdentifier;
}
