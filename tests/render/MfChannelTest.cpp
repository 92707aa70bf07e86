/*
 * Checks how keyframed values are sampled and how they reach a transform. Keys go into a channel
 * sorted by time; GetElement finds the pair of keys around a time and either interpolates between
 * them or holds the earlier one. Mixers and blenders sample two such channels and join the
 * results. Channel transforms call the channel from Process, store the value and build their
 * matrix from it later, so Process has to run before GetLocalMatrix. Much of the checking concerns
 * absent input: no keys, no interpolator, no channel, or a channel of the wrong value type.
 */
#include "RenderTestSupport.h"

#include "foundation/MfAutoRefPtr.h"
#include "render/MfChannelBlender.h"
#include "render/MfKeyframeChannel.h"
#include "render/MfPointInterp.h"
#include "render/MfRotateChannelTransform.h"
#include "render/MfScaleChannelTransform.h"
#include "render/MfTranslateChannelTransform.h"

#include <cmath>
#include <optional>

namespace {

// kB is three times kA, so a step from kA to kB is (2, 4, 6) and fractions of it are easy to
// follow by hand.
const McPoint3d kA(1, 2, 3), kB(3, 6, 9), kC(-1, 0, 1);
// No key here holds this value, so an output that was left alone can be told from one that was
// written, even with zeros.
const McPoint3d kUnset(99, 99, 99);

// Gives a new channel that the caller must put under a reference pointer. A null interpolator
// makes the channel hold keys instead of moving between them.
McPointKeyframeChannel* MakeABC(const McPointInterp* interp)
{
    auto* channel = new McPointKeyframeChannel();
    // Added out of order: the channel keeps them sorted.
    channel->AddKey(McTimePoint(kC, 2));
    channel->AddKey(McTimePoint(kA, 0));
    channel->AddKey(McTimePoint(kB, 1));
    channel->mInterp = const_cast<McPointInterp*>(interp);
    return channel;
}

struct SampleCase {
    double time;
    std::optional<McPoint3d> withInterp, withoutInterp; // empty: out left as passed
};

TEST(McKeyframeChannel, SamplesBeforeBetweenAndAfterKeys)
{
    // With an interpolator the channel clamps to its end keys. Without one it holds the earlier
    // key of a pair, and writes nothing before the first key or from the last key on, which is why
    // 2.0 has no value there. At 1.9 the pair is (B, C) at fraction 0.9: x is 3 + 0.9 * (-1 - 3) =
    // -0.6.
    const SampleCase cases[] = {
        {-1.0, kA, std::nullopt},
        {0.0, kA, kA},
        {0.5, McPoint3d(2, 4, 6), kA},
        {1.0, kB, kB}, // on a key: the pair (B, C) at fraction 0
        {1.9, McPoint3d(-0.6f, 0.6f, 1.8f), kB},
        {2.0, kC, std::nullopt},
        {5.0, kC, std::nullopt},
    };
    // Declared before the channels that point at it, so it is destroyed after them.
    const McPointInterp interp;
    McAutoRefPtr<McPointKeyframeChannel> smooth(MakeABC(&interp));
    McAutoRefPtr<McPointKeyframeChannel> stepped(MakeABC(nullptr));
    EXPECT_EQ(smooth->GetDuration(), 2.0);
    for (const SampleCase& c : cases) {
        McPoint3d out = kUnset;
        smooth->GetElement(c.time, out);
        ASSERT_TRUE(c.withInterp);
        ExpectPointNear(out, c.withInterp->mX, c.withInterp->mY, c.withInterp->mZ);
        // Reset again, or a stepped channel that writes nothing would show the smooth channel's
        // result.
        out = kUnset;
        stepped->GetElement(c.time, out);
        const McPoint3d expected = c.withoutInterp.value_or(kUnset);
        // A held key comes back unchanged, so no tolerance is given; interpolated values above
        // need one.
        ExpectPointNear(out, expected.mX, expected.mY, expected.mZ, 0.0f);
    }
}

TEST(McKeyframeChannel, WithoutKeysLeavesTheOutputAlone)
{
    const McPointInterp interp;
    McAutoRefPtr<McPointKeyframeChannel> channel(new McPointKeyframeChannel());
    EXPECT_EQ(channel->GetDuration(), 0.0);
    McPoint3d out = kUnset;
    channel->GetElement(1.0, out);
    ExpectPointNear(out, 99, 99, 99, 0.0f);
    channel->mInterp = const_cast<McPointInterp*>(&interp); // no key to read past
    channel->GetElement(1.0, out);
    ExpectPointNear(out, 99, 99, 99, 0.0f);
}

TEST(McKeyframeChannel, DurationIsTheLastKeyTime)
{
    McAutoRefPtr<McPointKeyframeChannel> channel(new McPointKeyframeChannel());
    channel->AddKey(McTimePoint(kA, 3));
    channel->AddKey(McTimePoint(kB, 5));
    EXPECT_EQ(channel->GetDuration(), 5.0);
}

TEST(McKeyframeChannel, KeysOfEqualTime)
{
    // Keys P(0), Q(1), R(1), S(2): time 1 pairs R with S, time just below 1 pairs P with Q.
    const McPoint3d p(0, 0, 0), q(10, 0, 0), r(20, 0, 0), s(30, 0, 0);
    const McPointInterp interp;
    McAutoRefPtr<McPointKeyframeChannel> channel(new McPointKeyframeChannel());
    // Q and R share time 1 and keep the order in which they were added, which decides the result
    // at exactly 1.
    channel->AddKey(McTimePoint(p, 0));
    channel->AddKey(McTimePoint(q, 1));
    channel->AddKey(McTimePoint(r, 1));
    channel->AddKey(McTimePoint(s, 2));
    channel->mInterp = const_cast<McPointInterp*>(&interp);
    McPoint3d out;
    // The pair (Q, R) spans no time, so a fraction within it would divide by zero. Choosing (R, S)
    // at fraction 0 gives 20. Below, 0.75 gives 0 + 0.75 * 10 = 7.5 and 1.5 gives 20 + 0.5 * 10 =
    // 25.
    EXPECT_FLOAT_EQ(channel->GetElement(1.0, out).mX, 20);
    EXPECT_FLOAT_EQ(channel->GetElement(0.75, out).mX, 7.5f);
    EXPECT_FLOAT_EQ(channel->GetElement(1.5, out).mX, 25);
}

// Fractions outside 0 to 1 extrapolate: 1.5 gives x = 1 + 1.5 * 2 = 4, and -1 gives 1 - 2 = -1.
// The clamping at the ends of a channel is therefore the channel's work, not the interpolator's.
TEST(McPointInterp, InterpolatesUnclamped)
{
    const McPointInterp interp;
    McPoint3d out;
    ExpectPointNear(interp.Interpolate(0.0f, kA, kB, out), 1, 2, 3, 0.0f);
    ExpectPointNear(interp.Interpolate(1.5f, kA, kB, out), 4, 8, 12);
    ExpectPointNear(interp.Interpolate(-1.0f, kA, kB, out), -1, -2, -3);
}

// No interpolator is set, so time 1.5 holds the key of time 1 whole; a blend with the second key
// would bring x below 1.
TEST(McKeyframeChannel, QuaternionsHoldTheEarlierKey)
{
    McAutoRefPtr<McQuaternionKeyframeChannel> channel(new McQuaternionKeyframeChannel());
    channel->AddKey(McTimeQuaternion(McQuaternion(McVector(1, 0, 0), 0), 1));
    channel->AddKey(McTimeQuaternion(McQuaternion(McVector(0, 1, 0), 0), 2));
    McQuaternion out;
    // The sample is returned as well as written to the argument, so the next check can read it
    // from there.
    EXPECT_EQ(channel->GetElement(1.5, out).mVector.mX, 1.0f);
    EXPECT_EQ(out.mScalar, 0.0f);
}

TEST(McTimePoint, KeysFromAValueGetUnitRates)
{
    const McTimePoint key(kA, 2.5);
    EXPECT_EQ(key.mInRate, 1.0f);
    EXPECT_EQ(key.mOutRate, 1.0f);
    EXPECT_EQ(key.mTime, 2.5);
    // A key built without a value still has unit rates, and its time is 0.
    const McTimePoint blank;
    EXPECT_EQ(blank.mInRate, 1.0f);
    EXPECT_EQ(blank.mTime, 0.0);
}

// A channel that answers one fixed value at every time.
McPointKeyframeChannel* Constant(const McPoint3d& value)
{
    // Two keys far apart are needed, because a channel without an interpolator writes nothing from
    // its last key on. The tests sample at 0, where the first key is held.
    auto* channel = new McPointKeyframeChannel();
    channel->AddKey(McTimePoint(value, -1000));
    channel->AddKey(McTimePoint(value, 1000));
    return channel;
}

class AddOne : public McTimeMapper {
public:
    // Changes the time in place and leaves the second argument as it was.
    void MapTime(double& time, double&) override { time += 1.0; }
};

class Sum : public McBlendFunctor<McPoint3d> {
public:
    void Blend(MtLong a, MtLong b, const McPoint3d& x, const McPoint3d& y, McPoint3d& out) override
    {
        // Puts the two integer parameters into z, so one point shows that both samples and both
        // parameters arrived.
        out = McPoint3d(x.mX + y.mX, x.mY + y.mY, float(a + b));
    }
};

TEST(McChannelMixer, MixesTwoChannels)
{
    const McPointInterp interp;
    McAutoRefPtr<McPointMixer> mixer(new McPointMixer());
    McPoint3d out = kUnset;
    // With no channels the mixer writes the default value over 99, unlike a channel without keys,
    // which leaves the output alone.
    ExpectPointNear(mixer->GetElement(0, out), 0, 0, 0, 0.0f);
    McQuaternion q(McVector(5, 5, 5), 5);
    McAutoRefPtr<McQuaternionMixer> quaternions(new McQuaternionMixer());
    quaternions->GetElement(0, q);
    // The default for quaternions is the identity (0, 0, 0, 1), not four zeros, so a missing
    // rotation turns nothing.
    EXPECT_EQ(q.mScalar, 1.0f);
    EXPECT_EQ(q.mVector.mX, 0.0f);

    mixer->mChannelA = Constant(McPoint3d(0, 0, 0));
    mixer->mChannelB = Constant(McPoint3d(8, 4, 0));
    ExpectPointNear(mixer->GetElement(0, out), 8, 4, 0, 0.0f); // no interpolator: channel B
    mixer->mInterp = const_cast<McPointInterp*>(&interp);
    mixer->mMix = 0.25f;
    // A quarter of the way from A to B: (0, 0, 0) + 0.25 * (8, 4, 0) = (2, 1, 0).
    ExpectPointNear(mixer->GetElement(0, out), 2, 1, 0);

    mixer->mChannelB = nullptr; // a missing channel gives the default value
    mixer->mChannelA = Constant(McPoint3d(4, 4, 4));
    // The absent B counts as zero: 4 + 0.25 * (0 - 4) = 3 on each axis.
    ExpectPointNear(mixer->GetElement(0, out), 3, 3, 3);
    // The mixer answers 0 although channel A has a key at time 1000.
    EXPECT_EQ(mixer->GetDuration(), 0.0);
}

TEST(McChannelMixer, TimeMapperShiftsItsChannel)
{
    McAutoRefPtr<McPointMixer> mixer(new McPointMixer());
    mixer->mChannelA = MakeABC(nullptr);
    mixer->mChannelB = MakeABC(nullptr);
    // Only A gets a mapper, and both channels hold the same keys, so a shifted time that leaked
    // into B's sampling would show as kB in the second check.
    mixer->mTimeMapperA = new AddOne();
    const McPointInterp interp;
    mixer->mInterp = const_cast<McPointInterp*>(&interp);
    // Mix 0 shows channel A alone and mix 1 shows channel B alone, so each channel's time can be
    // checked by itself.
    mixer->mMix = 0.0f;
    McPoint3d out;
    ExpectPointNear(mixer->GetElement(0.5, out), kB.mX, kB.mY, kB.mZ); // A at 1.5
    mixer->mMix = 1.0f;
    ExpectPointNear(mixer->GetElement(0.5, out), kA.mX, kA.mY, kA.mZ); // B at 0.5
}

TEST(McChannelBlender, BlendsOrFallsBackToChannelA)
{
    // Lives on the stack and is declared before the blender that points at it, so the blender goes
    // first.
    Sum sum;
    McAutoRefPtr<McPointChannelBlender> blender(new McPointChannelBlender());
    blender->mChannelA = Constant(McPoint3d(1, 2, 0));
    blender->mChannelB = Constant(McPoint3d(10, 20, 0));
    McPoint3d out;
    // Without a functor the result is channel A's sample and B has no part in it.
    ExpectPointNear(blender->GetElement(0, out), 1, 2, 0, 0.0f);
    blender->mBlendFunctor = &sum;
    blender->mBlendParamA = 3;
    blender->mBlendParamB = 4;
    // The functor gives 1 + 10, 2 + 20 and 3 + 4.
    ExpectPointNear(blender->GetElement(0, out), 11, 22, 7, 0.0f);
    // A missing channel is sampled as the default value instead of read through.
    blender->mChannelB = nullptr;
    ExpectPointNear(blender->GetElement(0, out), 1, 2, 7, 0.0f);
    blender->mChannelA = nullptr;
    // With both channels gone the functor still runs, on two default points, so only the
    // parameters' sum 7 is left.
    ExpectPointNear(blender->GetElement(0, out), 0, 0, 7, 0.0f);
    EXPECT_EQ(blender->GetDuration(), 0.0);
}

TEST(ChannelTransforms, SampleAtTheGameTime)
{
    McAutoRefPtr<McPointKeyframeChannel> channel(new McPointKeyframeChannel());
    // With no interpolator, time 2.5 holds this key. The second key is needed so that 2.5 lies
    // before the last one.
    channel->AddKey(McTimePoint(McPoint3d(1, 2, 3), 2.0));
    channel->AddKey(McTimePoint(McPoint3d(5, 5, 5), 3.0));

    McAutoRefPtr<McTranslateChannelTransform> translate(new McTranslateChannelTransform());
    McAutoRefPtr<McScaleChannelTransform> scale(new McScaleChannelTransform());
    translate->SetChannel(channel);
    scale->SetChannel(channel);
    EXPECT_EQ(translate->GetChannel(), channel);
    // One reference is the local pointer's and one belongs to each of the two transforms.
    EXPECT_EQ(channel->mRefCount, 3);
    EXPECT_TRUE(translate->Process(2.5, 0.01));
    EXPECT_TRUE(scale->Process(2.5, 0.01));
    McMatrix m;
    // The same sample (1, 2, 3) becomes an offset in one matrix and the diagonal in the other.
    ExpectMatrixNear(translate->GetLocalMatrix(m), Translation(1, 2, 3));
    ExpectMatrixNear(scale->GetLocalMatrix(m),
                     MakeMatrix({{1, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 3, 0}, {0, 0, 0, 1}}));

    // Before the first key the channel has no value: the translation falls back to zero and
    // the scale keeps its current value instead of collapsing the node.
    EXPECT_TRUE(translate->Process(1.0, 0.01));
    EXPECT_TRUE(scale->Process(1.0, 0.01));
    ExpectPointNear(translate->mTranslation, 0, 0, 0, 0.0f);
    ExpectPointNear(scale->mScale, 1, 2, 3, 0.0f);

    translate->SetChannel(channel); // the same channel: no change of count
    EXPECT_EQ(channel->mRefCount, 3);
    // Detaching gives the reference back; afterwards only the local pointer holds the channel.
    translate->SetChannel(nullptr);
    scale->SetChannel(nullptr);
    EXPECT_EQ(channel->mRefCount, 1);
    EXPECT_EQ(translate->GetChannel(), nullptr);
    // A value other than zero is put in first, so that the reset by Process without a channel can
    // be seen.
    translate->mTranslation = McPoint3d(7, 7, 7);
    translate->Process(2.5, 0.01);
    ExpectPointNear(translate->mTranslation, 0, 0, 0, 0.0f);
    // The scale keeps the (1, 2, 3) it sampled last, since a zero scale would flatten the node.
    scale->Process(2.5, 0.01);
    ExpectPointNear(scale->mScale, 1, 2, 3, 0.0f);
}

TEST(ChannelTransforms, ScaleStartsAtNoScale)
{
    // A channel without keys writes nothing, so Process leaves the starting scale of 1 on each
    // axis visible.
    McAutoRefPtr<McScaleChannelTransform> scale(new McScaleChannelTransform());
    McAutoRefPtr<McPointKeyframeChannel> empty(new McPointKeyframeChannel());
    scale->SetChannel(empty);
    scale->Process(0, 0);
    ExpectPointNear(scale->mScale, 1, 1, 1, 0.0f);
}

TEST(ChannelTransforms, RotationIsStoredAsTheChannelGivesIt)
{
    McAutoRefPtr<McRotateChannelTransform> rotate(new McRotateChannelTransform());
    // Starts from a half turn, so that Process without a channel can be seen to put the identity
    // in its place.
    rotate->mRotation = McQuaternion(McVector(1, 0, 0), 0);
    rotate->Process(0, 0);
    EXPECT_EQ(rotate->mRotation.mScalar, 1.0f);
    EXPECT_EQ(rotate->mRotation.mVector.mX, 0.0f);

    McAutoRefPtr<McQuaternionKeyframeChannel> channel(new McQuaternionKeyframeChannel());
    // Length 2 is no unit quaternion. Process stores it as it is, so code that needs a unit
    // rotation has to normalise it later.
    channel->AddKey(McTimeQuaternion(McQuaternion(McVector(0, 0, 0), 2), 0));
    channel->AddKey(McTimeQuaternion(McQuaternion(McVector(0, 0, 0), 1), 5));
    rotate->SetChannel(channel);
    rotate->Process(1, 0);
    EXPECT_EQ(rotate->mRotation.mScalar, 2.0f);
}

TEST(ChannelTransforms, ChannelOfAnotherKindIsRefused)
{
    // SetChannel accepts a channel by the type of its values, not by how it makes them. After a
    // refusal from an empty state GetChannel stays null, and a fitting channel can still be set.
    McAutoRefPtr<McQuaternionKeyframeChannel> quaternions(new McQuaternionKeyframeChannel());
    McAutoRefPtr<McPathPointKeyframeChannel> paths(new McPathPointKeyframeChannel());
    McAutoRefPtr<McPointKeyframeChannel> points(new McPointKeyframeChannel());
    McAutoRefPtr<McPointMixer> mixer(new McPointMixer());

    McAutoRefPtr<McTranslateChannelTransform> translate(new McTranslateChannelTransform());
    translate->SetChannel(paths);
    EXPECT_EQ(translate->GetChannel(), nullptr);
    translate->SetChannel(quaternions);
    EXPECT_EQ(translate->GetChannel(), nullptr);
    translate->SetChannel(mixer); // a mixer of points is a point channel
    EXPECT_EQ(translate->GetChannel(), mixer);

    McAutoRefPtr<McRotateChannelTransform> rotate(new McRotateChannelTransform());
    rotate->SetChannel(points);
    EXPECT_EQ(rotate->GetChannel(), nullptr);
    rotate->SetChannel(quaternions);
    EXPECT_EQ(rotate->GetChannel(), quaternions);

    McAutoRefPtr<McScaleChannelTransform> scale(new McScaleChannelTransform());
    scale->SetChannel(paths);
    EXPECT_EQ(scale->GetChannel(), nullptr);
    // A refused channel is not referenced: only the local pointer counts.
    EXPECT_EQ(paths->mRefCount, 1);
}

} // namespace
