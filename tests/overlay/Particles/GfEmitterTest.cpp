// Emitters over their lives: pools that grow and recycle emitters and particle records,
// emission, the process and die lists, the counted walk, and class tables that the function
// table refuses.
#include "tests/overlay/Particles/ParticleTestSupport.h"

#include "overlay/Particles/GfParticlePass.h"

#include <set>

namespace {

using Func = GtEmitterClass::Func;

// Class 2 emits one particle per 0.25 s (interval in word 4, accumulator in word 5, birth
// fraction in word 6); each particle starts at the emitter's word 10 vector with a life of
// 0.7 s in its word 5 and moves by its velocity (words 6 to 8) each update.
GtEmitterClass Fountain(MtULong maxParticles = 8)
{
    // A class that names itself as its parent starts its own chain. The last argument is the size
    // of the emitter's data block, 16 words, and the lists below reach word 12.
    GtEmitterClass c = MrEmitterClass(2, 2, 16);
    // A particle's record is 10 words, just enough for the birth fraction in word 9.
    c.particleSize = 10;
    c.maxParticles = maxParticles;
    c.initList = {{51, {E(4), K(0.25f)}}, {51, {E(5), K(0)}}, {53, {E(10), K(1), K(2), K(3)}}};
    c.processList = {{20, {E(4), E(5), E(6)}}};
    // The last entry copies the emitter's word 6, so the emit function has to write the fraction
    // before it makes the particle. Later births overwrite the emitter's word, but each particle
    // keeps its own copy.
    c.particleInitList = {
        {93, {P(0), E(10)}}, {51, {P(5), K(0.7f)}}, {53, {P(6), K(0), K(-2), K(0)}}, {91, {P(9), E(6)}}};
    // Motion comes before the countdown, so a particle still moves in the update that ends it.
    c.particleProcessList = {{30, {P(0), P(6), N(0)}}, {33, {P(5)}}};
    return c;
}

// The fixture adds nothing to ParticleTest; it gives these tests a suite name of their own, which
// TEST_F takes from the class.
class EmitterTest : public ParticleTest {};

TEST_F(EmitterTest, PoolsGrowByBlocksAndHoldTheClassLimitOfRecordsPerEmitter)
{
    // The second number is the class's limit of particles for one emitter, which also decides how
    // many records a pool holds.
    ASSERT_EQ(LoadClasses({Roomy(11, 3), Roomy(12, 5)}).mError, _kNoException);
    GcEmitter::AddPool(11, 8);
    std::set<GcEmitter*> taken;
    // A used-up pool of 8 grows by 4 to 12, and one of 12 by 6 to 18. The size is checked when the
    // last emitter of a block is taken, before the next Create would make the pool grow.
    for (MtULong expected : {8u, 12u, 18u}) {
        // The set refuses a pointer it already holds, so an emitter handed out twice stops the
        // test.
        while (taken.size() < expected)
            ASSERT_TRUE(taken.insert(GcEmitter::Create(11)).second);
        EXPECT_EQ(GcEmitter::PoolSize(11), expected);
    }
    // A class without a pool first gets two emitters and twice its limit of records.
    GcEmitter::Create(12);
    // Two emitters with a limit of 5 particles give the 10 records counted below. CreateParticle
    // returns null when they are used up, which ends the loop.
    EXPECT_EQ(GcEmitter::PoolSize(12), 2u);
    std::set<GtParticle*> records;
    while (GtParticle* record = GcEmitter::CreateParticle(12))
        EXPECT_TRUE(records.insert(record).second);
    EXPECT_EQ(records.size(), 10u);

    // Last freed, first reused, for emitters and records alike.
    GtParticle* record = *records.begin();
    GcEmitter* user = *taken.begin();
    // ReleaseParticle needs an emitter of the class, so one is taken for the call. It clears the
    // caller's pointer, and the address is compared through the set instead.
    GcEmitter::ReleaseParticle(GcEmitter::Create(12), &record);
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(GcEmitter::CreateParticle(12), *records.begin());
    // Release takes the address of a pointer, so a copy is passed and user keeps the address to
    // compare with.
    GcEmitter* released = user;
    GcEmitter::Release(&released, true);
    EXPECT_EQ(GcEmitter::Create(11), user);
}

TEST_F(EmitterTest, AHandleNamesOneUseOfAnEmitter)
{
    ASSERT_EQ(LoadClasses({Roomy(3)}).mError, _kNoException);
    GcEmitter* emitter = GcEmitter::Create(3);
    const MtULong handle = emitter->GetHandle();
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(GcEmitter::FromHandle(handle), emitter);
    GcEmitter* released = emitter;
    GcEmitter::Release(&released, true);
    EXPECT_EQ(GcEmitter::FromHandle(handle), nullptr) << "back in its pool";
    // The same object comes back from the pool, yet its old handle must find nothing: a handle
    // stands for one use and not for the emitter's address.
    EXPECT_EQ(GcEmitter::Create(3), emitter);
    EXPECT_EQ(GcEmitter::FromHandle(handle), nullptr) << "a later use";
    EXPECT_EQ(GcEmitter::FromHandle(0), nullptr);
    EXPECT_EQ(GcEmitter::FromHandle(0xFFFFF), nullptr);
}

TEST_F(EmitterTest, EmittedParticlesMoveAndDieAfterTheirLife)
{
    ASSERT_EQ(LoadClasses({Fountain()}).mError, _kNoException);
    GcEmitter* emitter = Place(2, {5, 0, 0});
    EXPECT_EQ(Word(emitter, 4), 0.25f) << "the init list ran";

    // Interval 0.25, step 0.3: one particle each update (the first born at (0.3 - 0.05) / 0.3 of
    // its step), every particle moved by 0.3 x (0, -2, 0) per update, its life 0.3 shorter.
    // Word w of the particle `newest` places after the newest.
    const auto word = [emitter](MtULong newest, MtULong w) {
        // Particle 0 is the newest, so a given particle's index goes up as others are emitted
        // after it.
        return std::bit_cast<float>(emitter->GetParticle(newest)[w]);
    };
    // The accumulator reaches 0.3, spends one interval of 0.25 and keeps 0.05.
    emitter->Process(0.0, 0.3, nullptr);
    ASSERT_EQ(emitter->GetNumParticles(), 1u);
    EXPECT_NEAR(word(0, 9), 0.25f / 0.3f, 1e-6f);
    // It was emitted, then processed in the same update.
    EXPECT_NEAR(word(0, 1), 2.0f - 0.6f, 1e-6f);
    EXPECT_NEAR(word(0, 5), 0.4f, 1e-6f);

    // 0.05 + 0.3 = 0.35 gives one more particle and leaves 0.1; the third update reaches 0.4 and
    // again emits one.
    emitter->Process(0.3, 0.3, nullptr);
    ASSERT_EQ(emitter->GetNumParticles(), 2u);
    EXPECT_NEAR(word(0, 1), 2.0f - 0.6f, 1e-6f) << "newest first";
    EXPECT_NEAR(word(1, 1), 2.0f - 1.2f, 1e-6f);

    // The first particle's life ends in its third update: it goes, the next stays.
    emitter->Process(0.6, 0.3, nullptr);
    // The third update adds one particle and ends one, so the count stays at 2 and the second
    // particle is now the oldest.
    ASSERT_EQ(emitter->GetNumParticles(), 2u);
    EXPECT_NEAR(word(1, 1), 2.0f - 1.2f, 1e-6f);
    EXPECT_NEAR(word(0, 1), 2.0f - 0.6f, 1e-6f);
    // Its record went back to the pool holding the particle's last words.
    const MtULong* record = GcEmitter::CreateParticle(2)->Data();
    // The ended particle moved three times, and its life was taken down to 0.7 - 0.9 = -0.2.
    // Neither giving the record back nor taking it again clears its words, so a new particle must
    // set what it reads.
    EXPECT_NEAR(std::bit_cast<float>(record[1]), 2.0f - 1.8f, 1e-6f);
    EXPECT_NEAR(std::bit_cast<float>(record[5]), 0.7f - 0.9f, 1e-6f);
}

TEST_F(EmitterTest, EmissionStopsAtTheClassLimitButStillSpendsTheInterval)
{
    GtEmitterClass full = Fountain(2);
    // Without a process list no particle ends, so the count shows emission alone.
    full.particleProcessList.clear();
    ASSERT_EQ(LoadClasses({full}).mError, _kNoException);
    GcEmitter* emitter = Place(2);
    // 1.1 holds four intervals of 0.25 and leaves 0.1. Two particles fill the emitter, and the
    // other two intervals are spent without a birth, so they aren't made up for later.
    emitter->Process(0.0, 1.1, nullptr);
    EXPECT_EQ(emitter->GetNumParticles(), 2u);
    EXPECT_NEAR(Word(emitter, 5), 0.1f, 1e-6f);

    // Intervals too small to count down by and counts in the billions end with the emitter full.
    GtEmitterClass greedy = Roomy(3, 4);
    // Taking 1e-20 from 1.0 in single precision leaves 1.0, so a loop that spent one interval at a
    // time would not finish. The count -1, read as unsigned, is 4294967295.
    greedy.initList = {{51, {E(4), K(1e-20f)}}, {50, {E(6), N(-1)}}};
    // The first entry already fills the emitter, so the two large counts meet a full one and have
    // to stop early instead of looping through their counts.
    greedy.processList = {{20, {E(4), E(5), N(0)}}, {21, {E(6), N(0)}}, {22, {E(7), E(6), N(0)}}};
    ASSERT_EQ(LoadClasses({greedy}).mError, _kNoException);
    GcEmitter* filled = Place(3);
    filled->Process(0.0, 1.0, nullptr);
    EXPECT_EQ(filled->GetNumParticles(), 4u);
    // What remains in the accumulator must be less than one interval even when the interval is
    // this small.
    EXPECT_LT(Word(filled, 5), 1e-20f);
}

TEST_F(EmitterTest, EmitAtIntervalGivesTheBirthFractionOfEachParticle)
{
    GtEmitterClass c = Roomy(4);
    c.initList = {{51, {E(4), K(0.125f)}}, {51, {E(5), K(0.0625f)}}};
    c.processList = {{20, {E(4), E(5), E(6)}}};
    // Copying word 6 at birth keeps the fraction of every particle, where the emitter's word shows
    // the latest one.
    c.particleInitList = {{91, {P(6), E(6)}}};
    GtEmitterClass counted = Roomy(5);
    counted.initList = {{50, {E(4), N(4)}}};
    counted.processList = {{21, {E(4), E(6)}}};
    counted.particleInitList = {{91, {P(6), E(6)}}};
    GtEmitterClass random = Roomy(6);
    // Both ends of the random count are 3, so the number of particles is known whatever is drawn.
    random.initList = {{50, {E(4), N(3)}}, {50, {E(5), N(3)}}};
    random.processList = {{22, {E(4), E(5), N(0)}}};
    ASSERT_EQ(LoadClasses({c, counted, random}).mError, _kNoException);

    // Index 0 is the newest, so counting down from the last index lists the fractions in order of
    // birth. The test before the decrement also copes with an empty emitter, whose unsigned count
    // is 0.
    const auto fractions = [](GcEmitter* e) {
        std::vector<float> all;
        for (MtULong i = e->GetNumParticles(); i-- > 0;)
            all.push_back(std::bit_cast<float>(e->GetParticle(i)[6]));
        return all;
    };
    GcEmitter* interval = Place(4);
    interval->Process(0.0, 0.25, nullptr);
    // With 0.0625 already in the accumulator, the first interval of 0.125 is full 0.0625 into a
    // step of 0.25, at a quarter of it; the next comes 0.125 later, at three quarters.
    EXPECT_EQ(fractions(interval), (std::vector<float>{0.25f, 0.75f}));
    EXPECT_EQ(Word(interval, 5), 0.0625f);

    GcEmitter* count = Place(5);
    count->Process(0.0, 0.1, nullptr);
    EXPECT_EQ(fractions(count), (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));

    GcEmitter* three = Place(6);
    three->Process(0.0, 0.1, nullptr);
    EXPECT_EQ(three->GetNumParticles(), 3u);
}

TEST_F(EmitterTest, AnEmitterWhoseProcessListEndsDiesOnceItsParticlesAreGone)
{
    // Three runs of the process list, then the die list marks word 7; particles live two updates.
    GtEmitterClass c = Roomy(7);
    c.initList = {{50, {E(4), N(3)}}, {50, {E(7), N(0)}}};
    // The countdown stands first, so the run that ends the list emits nothing. The next entry puts
    // 1 in word 6, which the emit function then reads as its count.
    c.processList = {{34, {E(4)}}, {50, {E(6), N(1)}}, {21, {E(6), N(0)}}};
    c.dieList = {{50, {E(7), N(1)}}};
    c.particleInitList = {{50, {P(5), N(2)}}};
    c.particleProcessList = {{34, {P(5)}}};
    // The particle's die list writes to the emitter, where the mark can still be read after the
    // particle has gone.
    c.particleDieList = {{50, {E(8), N(99)}}};
    ASSERT_EQ(LoadClasses({c}).mError, _kNoException);
    GcEmitter* emitter = Place(7);

    // Word 4 goes from 3 to 2 and the first particle is born with 2 updates, one of which it uses
    // at once. The second update emits another and ends the first.
    emitter->Process(0, 0.1, nullptr);
    emitter->Process(0, 0.1, nullptr);
    EXPECT_EQ(emitter->GetNumParticles(), 1u) << "the first lived its two updates";
    EXPECT_EQ(emitter->Data()[8], 99u) << "and ran its die list";
    // Word 4 reaches 0, so nothing is emitted and the emitter's die list runs. The second particle
    // ends in the same update, but the emitter stays out of its pool until the next one.
    emitter->Process(0, 0.1, nullptr);
    EXPECT_EQ(emitter->Data()[7], 1u);
    EXPECT_TRUE(emitter->mFlags & GcEmitter::kEmitterDying);
    EXPECT_EQ(emitter->GetNumParticles(), 0u);
    EXPECT_FALSE(emitter->IsInPool());
    emitter->Process(0, 0.1, nullptr);
    EXPECT_TRUE(emitter->IsInPool()) << "the first update without particles gives it back";
    EXPECT_EQ(GcEmitter::Create(7), emitter);
}

TEST_F(EmitterTest, AnEmitterWithoutAClassEndsOnItsFirstUpdateAndServesAgain)
{
    // Class 9 is in no table: nothing of its own would ever end its emitters.
    GcEmitter::AddPool(9, 1);
    // This takes the pool's one emitter, so the first burst below makes the pool grow.
    GcEmitter* stopped = GcEmitter::Create(9);
    // The false argument leaves the emitter stopped. Updates don't end it in this state, even
    // though it has no class and no particles.
    stopped->Set(kZeroPoint3d, false, nullptr);
    stopped->Process(0, 0.1, nullptr);
    EXPECT_FALSE(stopped->IsInPool()) << "a stopped one waits for its user";
    // Each burst is back in the pool before the next is placed, so ten uses need no more than the
    // one growth, 1 + 4 = 5.
    for (int use = 0; use < 10; ++use) {
        GcEmitter* burst = Place(9);
        burst->Process(0, 0.1, nullptr);
        ASSERT_TRUE(burst->IsInPool()) << "use " << use;
    }
    EXPECT_EQ(GcEmitter::PoolSize(9), 5u) << "the pool grew once, by four, for the bursts";
    stopped->Start();
    stopped->Process(0, 0.1, nullptr);
    EXPECT_TRUE(stopped->IsInPool());
}

TEST_F(EmitterTest, TheLevelOfDetailVisitsTheNewestShareOfParticles)
{
    ASSERT_EQ(LoadClasses({Roomy(8, 20)}).mError, _kNoException);
    GcEmitter* emitter = Place(8);
    for (int i = 0; i < 10; ++i)
        emitter->ParticleAdd(GcEmitter::CreateParticle(8), 0, 0);
    // The share is cut to a whole number, 0.55 x 10 = 5.5 giving 5, and values outside 0 to 1 are
    // held to no particles or to all 10.
    const struct {
        float lod;
        MtULong visited;
    } cases[] = {{1.0f, 10}, {0.55f, 5}, {0.0f, 0}, {-1.0f, 0}, {2.0f, 10}};
    for (const auto& c : cases) {
        emitter->mLOD = c.lod;
        EXPECT_EQ(emitter->GetVisitedCount(), c.visited) << c.lod;
    }
    // Reset must give back every particle, whatever share of them the level of detail visits.
    emitter->Reset(false);
    EXPECT_EQ(emitter->GetNumParticles(), 0u);
    EXPECT_EQ(emitter->mFlags & GcEmitter::kEmitterRunning, 0u);
    MtULong free = 0;
    while (GcEmitter::CreateParticle(8))
        ++free;
    // The pool was made for two emitters of 20 particles each, hence 40 records.
    EXPECT_EQ(free, 40u) << "every record back, the oldest's too";
}

TEST_F(EmitterTest, EndedParticlesLeaveTheRestInOrderAndGoBackNewestFirst)
{
    // 300 particles, numbered oldest first in word 8, over three blocks; the walk visits the
    // newest 180 of them, and every third of those ends. With a die list the particles run one
    // at a time, without one as batches.
    const std::vector<Func> dieLists[] = {{}, {{50, {E(9), N(1)}}}};
    MtULong classId = 60;
    for (const std::vector<Func>& dieList : dieLists) {
        SCOPED_TRACE(dieList.empty() ? "batched" : "one at a time");
        GtEmitterClass c = Roomy(++classId, 300);
        c.particleProcessList = {{34, {P(6)}}};
        c.particleDieList = dieList;
        ASSERT_EQ(LoadClasses({c}).mError, _kNoException);
        GcEmitter* emitter = Place(classId);
        for (MtULong i = 0; i < 300; ++i) {
            // ParticleAdd returns the particle's words. A count of 1 ends in the coming update if
            // the particle is visited, and a count of 9 goes down to 8.
            MtULong* data = emitter->ParticleAdd(GcEmitter::CreateParticle(classId), 0, 0);
            data[6] = i % 3 == 0 ? 1 : 9;
            data[8] = i;
        }
        // 0.6 x 300 = 180 visited particles, numbers 120 to 299. The 120 older ones are neither
        // run nor ended.
        emitter->mLOD = 0.6f;
        emitter->Process(0, 0.1, nullptr);

        std::vector<MtULong> kept, runs, expectedKept, expectedRuns;
        for (MtULong i = 0; i < 300; ++i) {
            // Of the visited ones, 120, 123 and so on to 297 end: 60 particles, leaving 240.
            // Multiples of 3 below 120 keep their count of 1.
            if (i >= 120 && i % 3 == 0)
                continue;
            expectedKept.push_back(i);
            expectedRuns.push_back(i >= 120 ? (i % 3 == 0 ? 0 : 8) : (i % 3 == 0 ? 1 : 9));
        }
        // Reading from the highest index down gives the particles oldest first, the order in which
        // they were numbered.
        for (MtULong n = emitter->GetNumParticles(); n-- > 0;) {
            kept.push_back(emitter->GetParticle(n)[8]);
            runs.push_back(emitter->GetParticle(n)[6]);
        }
        EXPECT_EQ(kept, expectedKept);
        EXPECT_EQ(runs, expectedRuns);
        // The newest ended first, so the oldest ended is on top, with its words.
        for (MtULong i = 120; i < 300; i += 3) {
            // Records are reused last freed first. Freed from 297 down to 120, they come back as
            // 120, 123 and on to 297, each with its finished count of 0.
            const MtULong* record = GcEmitter::CreateParticle(classId)->Data();
            ASSERT_EQ(record[8], i);
            EXPECT_EQ(record[6], 0u);
        }
        GcEmitter::Release(&emitter, true);
    }
}

TEST_F(EmitterTest, ASecondEmitterHeldInADataWordIsMadePlacedFedAndReleased)
{
    GtEmitterClass parent = Roomy(9);
    // Function 10 makes an emitter of class 10 and keeps it in word 20, function 1 makes the
    // parent's positions relative, and the last entry stores the offset (1, 0, 0).
    parent.initList = {{10, {E(20), N(10)}}, {1, {}}, {53, {E(4), K(1), K(0), K(0)}}};
    // The order matters: 12 places the second emitter, and 13 then gives it a particle, stored
    // relative to where the second emitter stands by then.
    parent.processList = {{12, {E(20), E(4)}}, {13, {E(20), E(4)}}};
    parent.dieList = {{11, {E(20)}}};
    GtEmitterClass child = Roomy(10);
    child.initList = {{1, {}}};
    ASSERT_EQ(LoadClasses({parent, child}).mError, _kNoException);
    GcEmitter* emitter = Place(9, {10, 0, 0});
    // The word holds a handle and not a pointer, so it can be looked up and found to name nothing
    // once the emitter has gone.
    GcEmitter* second = GcEmitter::FromHandle(emitter->Data()[20]);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->mID, 10u);
    EXPECT_TRUE(second->mFlags & GcEmitter::kEmitterRunning);

    emitter->Process(0, 0.1, nullptr);
    EXPECT_EQ(second->GetPosition().mX, 11.0f);
    ASSERT_EQ(second->GetNumParticles(), 1u);
    // (1, 0, 0) from the relative emitter at 10, stored relative to the second at 11.
    EXPECT_EQ(std::bit_cast<float>(second->GetParticle(0)[0]), 1.0f + 10.0f - 11.0f);

    // Running the die list directly releases the second emitter and clears the slot, without the
    // parent having to end.
    GcEmitterFunc::RunList(emitter->mpClass, GcEmitterFunc::kDieList, emitter, nullptr, 0, 0);
    EXPECT_EQ(emitter->Data()[20], 0u);
    EXPECT_TRUE(second->IsInPool());
    // A slot naming an emitter that has gone is passed over.
    emitter->Data()[20] = 12345;
    // Placing, feeding and releasing must each cope with a handle that finds no emitter; the calls
    // have no result to check beyond returning.
    GcEmitterFunc::RunList(emitter->mpClass, GcEmitterFunc::kProcessList, emitter, nullptr, 0, 0.1);
    GcEmitterFunc::RunList(emitter->mpClass, GcEmitterFunc::kDieList, emitter, nullptr, 0, 0);
}

TEST_F(EmitterTest, TheParentsListsRunFirstAndAFalseResultStopsTheChain)
{
    GtEmitterClass root = Roomy(20);
    root.processList = {{50, {E(4), N(1)}}};
    GtEmitterClass middle = MrEmitterClass(21, 20, 40);
    middle.processList = {{90, {E(5), E(4)}}};
    GtEmitterClass leaf = MrEmitterClass(22, 21, 40);
    leaf.processList = {{90, {E(6), E(5)}}};
    // The table lists children before their parents, so links can't depend on a parent having come
    // first.
    ASSERT_EQ(LoadClasses({leaf, middle, root}).mError, _kNoException);
    GcEmitter* emitter = Place(22);
    emitter->Process(0, 0.1, nullptr);
    // Each list copies what the one before it wrote: 1 goes into word 4, then 5, then 6. In
    // another order, word 6 would pick up a word that wasn't set yet.
    EXPECT_EQ(emitter->Data()[6], 1u) << "root, then middle, then leaf";

    GtEmitterClass stop = Roomy(23);
    stop.processList = {{34, {E(4)}}};
    GtEmitterClass after = MrEmitterClass(24, 23, 40);
    after.processList = {{50, {E(7), N(5)}}};
    ASSERT_EQ(LoadClasses({stop, after}).mError, _kNoException);
    GcEmitter* stopped = Place(24);
    // A count of 1 makes the parent's countdown return false on this run. The child's entry, which
    // would put 5 in word 7, must then be skipped.
    stopped->Data()[4] = 1;
    EXPECT_FALSE(
        GcEmitterFunc::RunList(stopped->mpClass, GcEmitterFunc::kProcessList, stopped, nullptr, 0, 0.1));
    EXPECT_EQ(stopped->Data()[7], 0u);
}

TEST_F(EmitterTest, EachParticleRunsTheChainsParticleListsBuiltOrDecodedAlike)
{
    // The root counts each particle's runs down and marks it; the leaf copies an emitter word
    // into it and sets another; a particle whose count ends gets the leaf's die list only.
    GtEmitterClass root = Roomy(27);
    // The countdown comes first, so a particle whose count ends gets neither the mark nor the
    // leaf's entries.
    root.particleProcessList = {{34, {P(6)}}, {50, {P(7), N(3)}}};
    GtEmitterClass leaf = MrEmitterClass(28, 27, 40);
    leaf.particleSize = 24;
    leaf.maxParticles = 8;
    leaf.particleProcessList = {{90, {P(8), E(4)}}, {51, {E(5), K(2.5f)}}};
    leaf.particleDieList = {{50, {E(9), N(1)}}};
    ASSERT_EQ(LoadClasses({root, leaf}).mError, _kNoException);
    // This copy doesn't go through the loader and has no built program. Passing it to Set makes
    // the emitter decode its lists as they run.
    GtEmitterClass byHand = leaf;
    for (bool built : {true, false}) {
        SCOPED_TRACE(built ? "built" : "decoded as it runs");
        GcEmitter* emitter = GcEmitter::Create(28);
        emitter->Set(kZeroPoint3d, true, built ? nullptr : &byHand);
        ASSERT_EQ(emitter->mpClass->program.mBuilt, built);
        emitter->Data()[4] = 77;
        // Words 5 and 9 are cleared so that the 2.5 and the 1 checked below come from this pass.
        emitter->Data()[5] = emitter->Data()[9] = 0;
        // The particle with 1 run ends and the one with 5 stays at 4, so one update covers both
        // the process lists and the die list.
        for (MtULong runs : {1, 5}) {
            MtULong* particle = emitter->ParticleAdd(GcEmitter::CreateParticle(28), 0, 0);
            particle[6] = runs;
            particle[7] = particle[8] = 0;
        }
        emitter->Process(0, 0.1, nullptr);
        ASSERT_EQ(emitter->GetNumParticles(), 1u);
        const MtULong* kept = emitter->GetParticle(0);
        EXPECT_EQ(kept[6], 4u);
        EXPECT_EQ(kept[7], 3u);
        EXPECT_EQ(kept[8], 77u);
        EXPECT_EQ(Word(emitter, 5), 2.5f);
        EXPECT_EQ(emitter->Data()[9], 1u) << "the ended particle's die list";
        GcEmitter::Release(&emitter, true);
    }
}

TEST_F(EmitterTest, AParticleListRunsAsABatchOnlyWhereEachParticleWouldSeeTheSameWords)
{
    // Particle words: 0 to 2 position, 3 size, 6 runs left, 8 a copy, 9 to 11 velocity. Of 300
    // particles, more than a batch takes at once, every fifth ends in the first update and
    // every fifth of the rest in the second, each between particles that stay.
    struct McCase {
        const char* mWhat;
        std::vector<Func> mProcess;
        std::vector<Func> mDie;
        bool mBatched;
    };
    // A batch runs one entry over many particles before the next entry. Sharing emitter word 20
    // would then leave the last particle's value for all of them, a die list that sets word 21
    // would be seen by the wrong particles, and random draws come from one channel in an order
    // that counts. The first case writes particle words alone and reads emitter words that nothing
    // changes.
    const McCase cases[] = {
        {"motion and a countdown",
         {{34, {P(6)}}, {30, {P(0), P(9), E(12)}}, {132, {P(3), E(7)}}, {91, {P(8), E(5)}}},
         {},
         true},
        {"a particle's word copied through the emitter's",
         {{90, {E(20), P(6)}}, {90, {P(8), E(20)}}, {34, {P(6)}}},
         {},
         false},
        {"a die list that the later particles read",
         {{34, {P(6)}}, {90, {P(8), E(21)}}},
         {{50, {E(21), N(7)}}},
         false},
        {"a random draw", {{34, {P(6)}}, {70, {P(8), E(14)}}}, {}, false},
    };
    MtULong classId = 40;
    for (const McCase& c : cases) {
        SCOPED_TRACE(c.mWhat);
        GtEmitterClass batch = Roomy(++classId, 300);
        batch.particleProcessList = c.mProcess;
        batch.particleDieList = c.mDie;
        ASSERT_EQ(LoadClasses({batch}).mError, _kNoException);
        // Results are kept by path: index 0 for lists decoded as they run, index 1 for built ones.
        std::vector<std::vector<MtULong>> words[2];
        for (bool built : {false, true}) {
            GtEmitterClass byHand = batch;
            GcEmitter* emitter = GcEmitter::Create(classId);
            emitter->Set(kZeroPoint3d, true, built ? nullptr : &byHand);
            // This pass is made just to ask how the list would run; Process does the work below.
            // An unbuilt class isn't batched, even when its list would allow it.
            GcParticlePass pass(emitter->mpClass, emitter, 0, 0.1);
            EXPECT_EQ(pass.IsBatched(), built && c.mBatched);
            // The cases read word 5 as the value to copy, word 7 as the rate of change, 12 to 14
            // as the acceleration and 14 and 15 as the ends of the random range.
            const float emitterWords[] = {0, 0, 0, 0, 0, 0.5f, 0, -2, 0, 0, 0, 0, 0, -9.8f, 0, 1, 4};
            for (MtULong w = 0; w < std::size(emitterWords); ++w)
                emitter->SetDataFloat(w, emitterWords[w]);
            // The die-list case sets word 21 to 7, so it has to start from 0 in both passes.
            emitter->Data()[21] = 0;
            for (MtULong i = 0; i < 300; ++i) {
                // Remainder 3 ends in the first update and remainder 1 in the second, 60 particles
                // each time, leaving 240 and then 180.
                const MtULong runs = i % 5 == 3 ? 1 : i % 5 == 1 ? 2 : 9;
                MtULong* particle = emitter->ParticleAdd(GcEmitter::CreateParticle(classId), 0, 0);
                for (MtULong w = 0; w < 24; ++w)
                    particle[w] = FloatWord(float(runs + w) * 0.25f);
                // The loop above fills every word with a float, so the count has to be written
                // afterwards as a plain integer.
                particle[6] = runs;
            }
            // Both passes start from the same random state, without which the drawn values
            // couldn't be compared.
            MrSetRandomSeed(kSeed, kDefaultChannel);
            for (double time : {0.0, 0.1}) {
                emitter->Process(time, 0.1, nullptr);
                for (MtULong i = 0; i < emitter->GetNumParticles(); ++i)
                    words[built].emplace_back(emitter->GetParticle(i), emitter->GetParticle(i) + 24);
                // The emitter's own words go in after its particles, so a difference in what the
                // lists wrote to the emitter is caught too.
                words[built].emplace_back(emitter->Data(), emitter->Data() + 24);
            }
            GcEmitter::Release(&emitter, true);
        }
        EXPECT_EQ(words[1], words[0]) << "built as decoded, bit for bit";
        EXPECT_EQ(words[0].size(), (240u + 1u) + (180u + 1u)) << "the particles and the emitter, twice";
    }
}

TEST_F(EmitterTest, ParametersBecomeArgumentsByType)
{
    // Type 7 is skipped; 2.9 is word 2; -1.5 is the integer -1.
    GtEmitterClass c = Roomy(25);
    // The entries of type 7 and 9 add no argument, so SetColor receives -1, 2, 3 and 4; the low
    // byte of -1 is 255. In the second entry, E(2.9) is stored as the word number 2.
    c.processList = {{52, {E(10), {7, 0}, N(-1.5f), N(2.9f), {9, 1}, N(3), N(4)}}, {50, {E(11), E(2.9f)}}};
    ASSERT_EQ(LoadClasses({c}).mError, _kNoException);
    GcEmitter* emitter = Place(25);
    emitter->Process(0, 0.1, nullptr);
    EXPECT_EQ(emitter->Data()[10], ColorWord(255, 2, 3, 4));
    EXPECT_EQ(emitter->Data()[11], 2u);
}

TEST_F(EmitterTest, AListEntryWithoutAFunctionIsPassedOverAtRunTime)
{
    GtEmitterClass c = Roomy(26);
    // Ids 300 and 0xFFFFFFFF lie past the table, and 3 and 60 have no function in it. The class
    // goes straight to RunList because the loader would refuse it.
    c.processList = {{300, {E(4)}}, {0xFFFFFFFF, {}}, {3, {}}, {60, {}}, {50, {E(2), N(8)}}};
    GcEmitter* emitter = GcEmitter::Create(26);
    EXPECT_TRUE(GcEmitterFunc::RunList(&c, GcEmitterFunc::kProcessList, emitter, nullptr, 0, 0.1));
    EXPECT_EQ(emitter->Data()[2], 8u) << "the list went on past the entries without a function";
    // After Exit there is no function to find, so an entry that worked before is passed over and
    // the list still returns true.
    GcEmitterFunc::Exit();
    c.processList = {{50, {E(1), N(8)}}};
    EXPECT_TRUE(GcEmitterFunc::RunList(&c, GcEmitterFunc::kProcessList, emitter, nullptr, 0, 0.1));
    EXPECT_EQ(emitter->Data()[1], 0u) << "nothing runs without the table";
}

TEST_F(EmitterTest, AClassTableThatAsksTooMuchOfTheFunctionTableIsRefusedWhole)
{
    const auto with = [](std::vector<Func> list, MtULong listNumber = GcEmitterFunc::kProcessList,
                         MtULong id = 30) {
        // The emitter has words 0 to 7 and a particle words 0 to 5; the cases below go just past
        // these limits.
        GtEmitterClass c = MrEmitterClass(id, id, 8);
        c.particleSize = 6;
        c.maxParticles = 4;
        // listNumber indexes this array, so its order has to match the list constants in
        // GcEmitterFunc.
        std::vector<Func>* lists[] = {&c.initList,         &c.processList,         &c.dieList,
                                      &c.particleInitList, &c.particleProcessList, &c.particleDieList};
        *lists[listNumber] = std::move(list);
        return c;
    };
    // One place and 33 constants make 34 arguments. Function 190 does nothing, so the number of
    // arguments is what gets the entry refused.
    std::vector<GtEmitterClass::Parm> tooMany(33, K(1));
    tooMany.insert(tooMany.begin(), E(4));
    // A place is checked for its whole width: a vector at word 6 needs words 6 to 8, and a vector
    // range at word 3 needs 3 to 8, both past word 7. In the last case the parent's vector at
    // words 4 to 6 fits its own block of 8 but not the child's 3, because the parent's lists also
    // run on the child's emitter.
    const struct {
        const char* what;
        std::vector<GtEmitterClass> classes;
    } cases[] = {
        {"an id past the table", {with({{256, {}}})}},
        {"an id without a function", {with({{3, {}}})}},
        {"a vector place running past the block", {with({{53, {E(6), K(1), K(2), K(3)}}})}},
        {"a vector range past the block", {with({{72, {E(0), E(3)}}})}},
        {"a negative word", {with({{51, {E(-1), K(2)}}})}},
        {"a particle word in an emitter list", {with({{51, {P(1), K(2)}}})}},
        {"a particle word past the record", {with({{51, {P(6), K(2)}}}, GcEmitterFunc::kParticleInitList)}},
        {"too few arguments", {with({{54, {E(0), E(3)}}})}},
        {"a constant where a place is read", {with({{93, {E(0), K(3)}}})}},
        {"more than 32 arguments", {with({{190, tooMany}})}},
        {"a missing parent", {MrEmitterClass(31, 40)}},
        {"a loop of parents", {MrEmitterClass(32, 33), MrEmitterClass(33, 32)}},
        {"a parent's entry past the child's block",
         {MrEmitterClass(34, 35, 3),
          with({{53, {E(4), K(1), K(2), K(3)}}}, GcEmitterFunc::kProcessList, 35)}},
    };
    for (const auto& c : cases) {
        const McReleaseLogFolder log;
        // One bad entry refuses the whole table, so a class from it must not be found by its id
        // afterwards, even one that is fine by itself.
        EXPECT_EQ(LoadClasses(c.classes).mError, kFileBad) << c.what;
        for (const GtEmitterClass& refused : c.classes)
            EXPECT_EQ(GcEmitterLoader::GetClass(refused.classId), nullptr) << c.what;
    }
    // What the checks accept: optional places switched off, particle words in particle lists.
    EXPECT_EQ(LoadClasses({with({{30, {P(0), P(3), N(0)}}}, GcEmitterFunc::kParticleProcessList)}).mError,
              _kNoException);
}

} // namespace

namespace {

TEST_F(EmitterTest, AnAreaGivesBackOnlyTheEmittersItStillHolds)
{
    GtEmitterClass shortLived = Roomy(5);
    // With a count of 1 the process list ends on the first update, which lets the emitter go back
    // to its pool by itself.
    shortLived.initList = {{50, {E(4), N(1)}}};
    shortLived.processList = {{34, {E(4)}}};
    ASSERT_EQ(LoadClasses({shortLived, Roomy(6)}).mError, _kNoException);
    const McIdentifier area(MrFourCC("are1"));
    // The distances from the origin are 0, exactly 1 and 1.01, and the fourth emitter differs in
    // class instead, so Remove is tested at its limit of one unit and on its class.
    GcEmitter* nearby = Place(6, {0, 0, 0});
    GcEmitter* edge = Place(6, {1, 0, 0});
    GcEmitter* beyond = Place(6, {0, 1.01f, 0});
    GcEmitter* other = Place(5, {0, 0, 0});
    for (GcEmitter* emitter : {nearby, edge, beyond, other})
        GcEmitterLoader::Add(area, emitter);

    GcEmitterLoader::Remove(area, 6, {0, 0, 0});
    // The unit distance counts as inside. The class-5 emitter stays although it stands at the very
    // point given, and those left keep the order they were added in.
    EXPECT_EQ(GcEmitterLoader::Emitters(area), (std::vector<GcEmitter*>{beyond, other}));
    EXPECT_TRUE(nearby->IsInPool());
    EXPECT_TRUE(edge->IsInPool());

    // The class-5 emitter ends by itself and serves someone else before the area goes.
    other->Process(0, 0.1, nullptr);
    other->Process(0, 0.1, nullptr);
    ASSERT_TRUE(other->IsInPool());
    // The pool hands out the same object, so its address equals the one the area was given. Unload
    // has to tell the uses apart by more than the pointer, or it would take the emitter from its
    // new user.
    GcEmitter* reused = Place(5);
    ASSERT_EQ(reused, other);
    GcEmitterLoader::Unload(area);
    EXPECT_FALSE(reused->IsInPool()) << "the new user keeps it";
    EXPECT_TRUE(reused->mFlags & GcEmitter::kEmitterRunning);
    EXPECT_TRUE(beyond->IsInPool());
}

} // namespace
