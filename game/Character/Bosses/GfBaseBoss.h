#pragma once
// What the bosses the model director builds share: a character whose kind and own identifier
// are both the boss's identifier, under no controller input, with a hidden two-line title on
// the HUD, a timed turn, hit targets on its skeleton, its fight music, the elder who talks with
// the hero once it is beaten and the end of the fight. The bosses' fights build on it.

#include "Character/GfCharacter.h"
#include "Object/Events/GfEventHandler.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfSharedConstants.h"
#include "script/osi/MfOSIClassName.h"

class GcRuk;
class McTileFont;

class GcBaseBoss : public GcCharacter, public GcEventHandler {
public:
    // The character's construction errors pass to the caller. The title is entry titleNumber of
    // the area's string group 'boss' (lines 0 and 1), made hidden; the boss hears projectile hits
    // on its own identifier.
    GcBaseBoss(const char* name, McIdentifier bossID, McIdentifier elderID = kNoIdentifier,
               MtUInt8 titleNumber = 0, const char* music = "", McIdentifier inputState = kNoInput);
    // Takes the two title lines off the HUD.
    ~GcBaseBoss() override;

    // The character's clean-up, then the projectile hits on the boss are no longer heard.
    void CleanUp() override;
    // Not handled in the base.
    bool HandleEvent(GcEvent* event) override;
    // The character's pass, then one step of the turn; the character's answer.
    bool Process(double time, double step) override;
    // The current hit target against the hero's projectiles, then the character's collisions.
    void CheckCollisions(double step) override;

    // The end of the fight: the area object 'ston' at the hero, the level's completion music
    // once, and boss and elder removed at the model director's next safe point.
    void FinishConversation();

    // Effect hooks the script calls; nothing in the base. bone indexes the character bone names.
    virtual void EmitterBegin(MtULong effect, MtULong bone);
    virtual void EmitterEnd(MtULong effect, MtULong bone);

    // The completion music of a level by the last character of its identifier; null when the
    // level has none.
    static const char* CompletionMusic(McIdentifier level);

    McIdentifier mOramID;
    McIdentifier mBossText1 = kNoIdentifier;
    McIdentifier mBossText2 = kNoIdentifier;
    bool mNeedsIntro = true;
    // Hits the boss can still take, counted down by the derived boss.
    MtULong mLife = 0;
    // Degrees still to turn: a turn runs while above 0; -1 after a turn whose last step was cut.
    float mTurnAngle = 0.0f;
    float mTurnRate = 0.0f;
    // The heading grows during the turn.
    bool mTurnLeft = false;
    McFixedStringTemplate<255> mMusic;

protected:
    // Raises kFileNotFound, after a release-log line naming the model, when the boss's model did
    // not load: a boss without its art is not built.
    void RequireModel() const;
    // A hit target "<kind>/Xs/<target>" skinned by the boss's bones (GrAddBossTarget): a target
    // whose model does not load is not added, with a release-log line.
    void AddBossTarget(McIdentifier target, MtULong bone, bool atBone);
    // The fight music, looping.
    void PlayMusic();
    // Stops the music and brings the elder into the scene.
    void BaseInitConversation();
    // The elder's entrance once the boss is beaten; the base's alone by default.
    virtual void InitConversation();
    // The end of a lost fight: the boss leaves the scene and the processing, the elder comes in
    // and the script hears "OnEvent" 43 with the boss's identifier.
    void LeaveForTheElder();
    // The elder, when he came, made a walker and put at the point.
    void PlaceElder(const McPoint3d& at) const;
    // The elder's conversation forced on the hero, when a conversation engine runs.
    void ForceElderConversation() const;
    // The start position set onto the ground found within 20 units below it, else as it is.
    static McPoint3d GroundBelow(McIdentifier startPosition);
    // The hero with his move interpreter, or null.
    static GcRuk* Hero();
    // A timed turn by the angle in degrees, brought into -180 to 180 first.
    void TurnBy(float degrees);
    // A timed turn toward the hero; called every frame, the boss follows him.
    void FaceRuk();

private:
    void AddTitleLine(McTileFont* font, MtUInt8 titleNumber, MtULong line, float x, float y, float scale);
};

OSI_SCRIPT_CLASS(GcBaseBoss);

// Keeps the script class "GcBaseBoss" in a static link.
void GrLinkBaseBossScript();
