// Each attack kind against a recorded trace, an end-to-end check beside the tables of the attack
// tests: a creature of the kind patrols on the small world until the hero steps up after one
// second, then goes for the standing hero for five more; it walks along its heading at its move's
// speed times the AI's speed whenever the AI steers it, and a line is written whenever its state,
// phase, keys or forced move change (and, for a creature with a shot, whether the shot is out,
// which flies on the steps as the frame loop would fly it). The traces are
// tests/fixtures/ai/<kind>.txt; QUARVINE_UPDATE_REFERENCES=1 rewrites them.
#include "tests/Character/AI/AIWorld.h"
#include "tests/support/MfRecordedTrace.h"

#include "foundation/MfRandom.h"
#include "platform/crt/MfRand.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const std::string kTraces = std::string(QUARVINE_FIXTURES) + "/ai/";

class AIAttackTrace : public AIWorld {
protected:
    // The hero steps up at hero; sprite names the creature's shot.
    std::vector<std::string> Run(MtUInt16 attackType, McPoint3d hero, const char* sprite, float radius)
    {
        MrRandChannelSeed(0, 1);
        MrSrand(1);
        MtAIInfo info;
        info.mAttackType = attackType;
        info.mPatrolRadius = radius;
        info.mErraticRating = 20;
        info.mProjectileSprite = sprite;
        Make(info, {-5, 0, -5}, 2);
        PlaceHero({20, 0, 25});
        Play(kWalk);
        std::vector<std::string> lines;
        std::string last;
        MtULong shownState = Ai::kNoState;
        int restAt = 0;
        const double step = 1.0 / 150;
        for (int i = 1; i <= 900; ++i) {
            if (i == 150)
                PlaceHero(hero); // the hero steps up
            Step(step);
            GcBossProjectile* shot = AI().mProjectile;
            const bool out = shot && GcNoLightDirector::Get(shot->GetID(), kNoIdentifier);
            if (out)
                shot->Process(mTime, step);
            GcCharacterMoveInterpreter& moves = Moves();
            // The moves as the move list would play them: an attack or a reaction for 0.4 s,
            // then the rest pose; walking whenever the AI steers.
            if (AI().mState != shownState && (AI().mState == Ai::kAttack || AI().mState == Ai::kReact)) {
                Play(kBite);
                restAt = i + 60;
            }
            shownState = AI().mState;
            if (i == restAt)
                Play(kIdle);
            else if (i > restAt && (moves.mActiveKeyFlags & kKeyTargetVector) &&
                     moves.mCurrentEntry.AnimID() != McIdentifier(kWalk))
                Play(kWalk);
            if (moves.mActiveKeyFlags & kKeyTargetVector) {
                const float d = 4.0f * moves.mVelocityMul * float(step);
                moves.SetPosition(moves.mPosition +
                                      McPoint3d(moves.mTargetVector.mX * d, 0.0f, moves.mTargetVector.mZ * d),
                                  false);
            }
            moves.mOldKeyFlags = moves.mActiveKeyFlags;
            moves.mActiveKeyFlags = 0;
            char what[96];
            std::snprintf(what, sizeof what, "state %u phase %u keys %08X force %d speed %.2f",
                          unsigned(AI().mState), unsigned(AI().mMeleePhase), unsigned(Info().keyFlag),
                          int(Info().forceID), double(Info().speed));
            if (shot)
                std::snprintf(what + std::strlen(what), sizeof what - std::strlen(what), " shot %s",
                              out ? "out" : "idle");
            if (what != last) {
                char where[48];
                std::snprintf(where, sizeof where, " at %.2f %.2f", double(moves.mPosition.mX),
                              double(moves.mPosition.mZ));
                lines.push_back(std::to_string(i) + " " + what + where);
                last = what;
            }
        }
        return lines;
    }

    void Check(const char* name, MtUInt16 attackType, McPoint3d hero = {3, 0, 3}, const char* sprite = "",
               float radius = 12.0f)
    {
        MrCheckRecordedTrace(kTraces + name + ".txt", Run(attackType, hero, sprite, radius),
                             std::string("the ") + name + " attack");
    }
};

} // namespace

TEST_F(AIAttackTrace, Melee)
{
    Check("melee", Ai::kAttack_Melee);
}

TEST_F(AIAttackTrace, Kamikaze)
{
    Check("kamikaze", Ai::kAttack_Kamikaze);
}

TEST_F(AIAttackTrace, Jump)
{
    Check("jump", Ai::kAttack_Jump, {3, 2, 3}); // a step up: no melee on level ground
}

TEST_F(AIAttackTrace, Ranged)
{
    // Beyond 25 a creature with a shot stays ranged: it notices the hero within its radius of 32,
    // aims, shoots and backs off.
    Check("ranged", Ai::kAttack_Ranged, {-10, 0, 25}, "spit", 32.0f);
}

TEST_F(AIAttackTrace, Fly)
{
    Check("fly", Ai::kAttack_Fly);
}

TEST_F(AIAttackTrace, MiniBoss)
{
    Check("miniboss", Ai::kAttack_MiniBoss);
}
