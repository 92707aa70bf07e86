/*
 * Keeps the count of a boss's lives, turns the boss in timed steps and starts or stops the fight's
 * music.
 */
#include "Character/Bosses/GfBossFightShare.h"

#include "Area/GfGame.h"
#include "Audio/GfMP3Player.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"

void GcBossLifeMeter::InitMeter(MtLong lives)
{
    if (InitCalled)
        return;
    InitCalled = true;
    // Health is the index of the top marker: 4 lives give 3, and four hits bring it to -1.
    BossHealth = BossTotalHealth = lives - 1;
}

void GcBossLifeMeter::DecMeter()
{
    if (InitCalled)
        --BossHealth;
}

void GcBossLifeMeter::Reset()
{
    if (InitCalled)
        BossHealth = BossTotalHealth;
}

void GcBossFightShare::Turn(GcCharacter& boss, double step)
{
    if (mTurnAngle <= 0.0f || !boss.mMoveInterpreter)
        return;
    float turn = float(double(mTurnRate) * step);
    // With 5 degrees left and a step worth 3, this frame turns 3 and the next only the remaining
    // 2, then the angle becomes -1.
    if (turn <= mTurnAngle) {
        mTurnAngle -= turn;
    } else {
        turn = mTurnAngle;
        mTurnAngle = -1.0f;
    }
    const float heading = boss.mMoveInterpreter->mEulerAngles.mY * 57.29578f;
    boss.SetOrientation(mTurnLeft ? heading + turn : heading - turn);
}

void GcBossFightShare::PlayMusic() const
{
    if (GcMP3Player* player = GcGame::GetMP3Player()) {
        player->ChangeFilename(mMusic);
        player->Play(true);
    }
}

void GcBossFightShare::StopMusic() const
{
    if (GcMP3Player* player = GcGame::GetMP3Player())
        player->Stop(false);
}
