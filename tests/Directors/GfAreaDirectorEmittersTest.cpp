// Emitters the scripts make through the area director: a started emitter of the class, named
// by a handle that gives it back to its pool once and then names nothing.
#include "Directors/GfAreaDirector.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/overlay/Particles/ParticleTestSupport.h"

#include <string>

namespace {

class AreaDirectorEmittersTest : public ParticleTest {};

TEST_F(AreaDirectorEmittersTest, TheScriptKeepsAHandleAndGivesTheEmitterBackWithIt)
{
    ASSERT_EQ(LoadClasses({Roomy(11)}).mError, _kNoException);
    const MtULong handle = GcAreaDirector::CreateEmitter(11, 1.0f, 2.0f, 3.0f);
    GcEmitter* emitter = GcEmitter::FromHandle(handle);
    ASSERT_NE(emitter, nullptr);

    // The first argument is not looked at.
    GcAreaDirector::ReleaseEmitter(0x12345, handle);
    EXPECT_EQ(GcEmitter::FromHandle(handle), nullptr);
    GcAreaDirector::ReleaseEmitter(0, handle);
    GcAreaDirector::ReleaseEmitter(0, 0);
    EXPECT_EQ(GcEmitter::Create(11), emitter) << "back in its pool, once";
    EXPECT_NE(GcEmitter::Create(11), emitter);

    EXPECT_NE(MrGuard([] { GcAreaDirector::CreateEmitter(GcEmitter::kMaxPools, 0, 0, 0); }).mError,
              _kNoException)
        << "a class beyond the pools";
}

TEST_F(AreaDirectorEmittersTest, AScriptMakesAStartedEmitterAtItsPointAndReleasesItByHandle)
{
    ASSERT_EQ(LoadClasses({Roomy(11)}).mError, _kNoException);
    const auto [made, value] =
        RunScript("GcAreaDirector", "CreateEmitter",
                  {"PushConstanti32 11", "PushConstantf32 1", "PushConstantf32 2", "PushConstantf32 3"});
    ASSERT_EQ(made.mError, _kNoException);
    const MtULong handle = MtULong(value.AsInteger());
    const GcEmitter* emitter = GcEmitter::FromHandle(handle);
    ASSERT_NE(emitter, nullptr);
    EXPECT_TRUE(emitter->mFlags & GcEmitter::kEmitterRunning);
    RunScript("GcAreaDirector", "ReleaseEmitter",
              {"PushConstanti32 77", "PushConstanti32 " + std::to_string(MtLong(handle))});
    EXPECT_EQ(GcEmitter::FromHandle(handle), nullptr);
}

} // namespace
