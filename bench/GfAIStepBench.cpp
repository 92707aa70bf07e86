// One AI step (state handler, turn, probes, move output) of 1, 10 and 100 patrolling creatures
// near a standing hero on the motion test world, at the fixed step of 1/150 s. Goal: the time
// per creature stays flat as the count grows.

#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSharedConstants.h"
#include "foundation/MfSystemVolume.h"
#include "tests/support/GfMotionWorld.h"
#include "tools/formats/MfCharacterTablesWriter.h"

#include "bench/MfBenchFolder.h"
#include "bench/MfRatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 150.0;

// "Root/AIInfo.slb" in a temporary folder for the life of the object.
class AITable {
public:
    AITable()
    {
        MtAIInfo info;
        info.mPatrolRadius = 12.0f;
        info.mErraticRating = 30;
        const std::vector<MtUInt8> bytes = MrAIInfoImage(info);
        // The stream is a temporary that closes at the end of its statement, so the table is
        // written out before the folder is mounted as "Root".
        std::ofstream(mRoot.Path() / "AIInfo.slb", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        MrCompressionInit(false);
        MrMountSystemVolume("Root", mRoot.Path().c_str());
    }
    ~AITable()
    {
        // This body runs before mRoot is destroyed, so the folder object is still alive during
        // these calls.
        MrInitFileManager(true);
        MrCompressionInit(true);
    }

private:
    McBenchFolder mRoot;
};

struct Creature {
    McAutoRefPtr<GcCharacterMoveInterpreter> mMover;
    McAutoRefPtr<GcCharacterAIController> mAI;
    _GcAIInfo mInfo;
};

void AIStep(benchmark::State& state)
{
    // Locals go in reverse order, so the creatures are destroyed before the hero, the world and
    // the table.
    const AITable table;
    const MotionWorld world;
    GcRuk hero;
    hero.mMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, 0);
    hero.mMoveInterpreter->SetPosition({0.0f, 0.0f, 20.0f}, false);
    GcGame::sRuk = &hero;
    std::vector<Creature> creatures;
    for (MtULong i = 0; i < MtULong(state.range(0)); ++i) {
        const McIdentifier id{MrFourCC("c000") + i};
        Creature c{new GcCharacterMoveInterpreter(id, 0), new GcCharacterAIController("Root/", id), {}};
        // A grid of ten to a row: creature 37 stands in column 7 of row 3, at x = -18 + 18.2 = 0.2
        // and z = -8 + 10.8 = 2.8.
        c.mMover->SetPosition({-18.0f + 2.6f * float(i % 10), 0.0f, -8.0f + 3.6f * float(i / 10)}, false);
        c.mAI->SetMoveInterpreter(c.mMover);
        creatures.push_back(c);
    }
    double time = 0.0;
    for (auto _ : state) {
        // One iteration steps the whole group at one shared time, so the measured time covers all
        // creatures; main divides it by their count.
        for (Creature& c : creatures) {
            c.mAI->AIProcess(time, kStep, c.mInfo);
            c.mMover->mActiveKeyFlags = 0;
        }
        time += kStep;
    }
    for (Creature& c : creatures)
        c.mAI->CleanUp();
    // The hero is a local, so the shared pointer must not outlive it; the creatures are cleaned up
    // first, while it is still set.
    GcGame::sRuk = nullptr;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// The results are looked up in main as AIStep/1, AIStep/10 and AIStep/100, so the name and these
// counts must match it.
BENCHMARK(AIStep)->Arg(1)->Arg(10)->Arg(100);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double one = reporter.Time("AIStep/1");
    for (const char* count : {"10", "100"}) {
        const double many = reporter.Time(std::string("AIStep/") + count);
        // With 2 us for one creature and 220 us for 100, this prints 220 / 100 / 2 = 1.100; the
        // test also guards the division by one.
        if (one > 0.0 && many > 0.0)
            std::printf("time per creature, %s creatures / 1 creature = %.3f\n", count,
                        many / std::atof(count) / one);
    }
    benchmark::Shutdown();
    return 0;
}
