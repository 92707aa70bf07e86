#pragma once
// The move interpreter of one moveable world object: its animation table and the animations it
// lists, a played and a default animation whose ends the script hears ("OnEvent" 11 and 10),
// a straight-line move whose end it hears (12), an anchor that follows the object's moves, the
// responses a character meets on the object's front, top and bottom, and the movement handed
// to the object's motion system.

#include "Character/MoveList/GfMoveInterpreter.h"
#include "Object/Moveables/GfObjAnimLoader.h"
#include "Object/PhysicsGroup/GfObjectResponse.h"
#include "foundation/MfFixedString.h"
#include "render/MfFastMatrix.h"

class McRenderNode;

class GcObjectMoveInterpreter : public GcMoveInterpreter {
public:
    // Given to SetDefault, removes the default animation.
    static constexpr McIdentifier sNoDefaultAnimID = McIdentifier(0x4E446566); // 'NDef'

    // Loads the table at tablePath (an object without a table when that fails) and makes the
    // player for "<directory>Anims/"; a directory of 249 characters or more raises the
    // fixed-string error.
    GcObjectMoveInterpreter(const char* directory, McFixedStringTemplate<64>& tablePath,
                            McFixedStringTemplate<32>& name, McIdentifier area, McIdentifier object);

    // Loads every listed animation into the player and arms the first as the default.
    void LoadAnims();
    // Switches the player to the animation and awaits its end; nothing while a move runs.
    void Play(McIdentifier anim, bool flag);
    // Stops the player unless it has finished.
    void Stop();
    // Arms a listed animation as the default, or disarms with sNoDefaultAnimID.
    void SetDefault(McIdentifier anim, bool flag);
    // Starts the armed default; once disarms it.
    void PlayDefault(bool once) override;
    // The frame's step: animation sample, the move, the ends of animations. True while a move
    // runs or an end is awaited.
    bool Process(double time, double step, McRenderNode* node);
    // keepAnchor false moves the anchor (and the reset position) by the same displacement.
    void SetPosition(const McPoint3d& position, bool keepAnchor) override;
    void SetObjectPosition(const McPoint3d& position);

    // Read once: each read clears what it returns.
    McVector GetMotionSystemVelocity();
    McPoint3d GetMotionSystemPosition();
    void SetMotionSystemPosition(const McPoint3d& movement) { mMSPosition = movement; }
    McFastMatrix GetFastMatrix() const { return mMatrix; }

    McIdentifier mObjID;
    McIdentifier mCurAnimID = kNoIdentifier;
    McAutoRefPtr<GcObjAnimLoader> mObjAnims;
    McPoint3d mObjPosition;
    MtULong mDefaultIdx = 0xFFFFFFFF;
    bool mDefaultRepeat = false;
    bool mDefaultPlaying = false;
    bool mAnimPlaying = false;
    McPoint3d mMSPosition;
    McVector mMSVelocity;
    _GeObjectResponse mFrontResponse = kNoResponse;
    _GeObjectResponse mTopResponse = kMoveOnTop;
    _GeObjectResponse mBottomResponse = kNoResponse;
    McFastMatrix mMatrix = McFastMatrix::Identity();

private:
    void AdvanceMove(double time);
    bool PlayerDone() const { return !mZirivuv || mZirivuv->mDone; }
};
