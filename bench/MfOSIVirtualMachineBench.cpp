// The script machine beside Lua 5.4 on the same programs: an integer loop, recursive calls,
// string concatenation, filling then summing an array, a native method called on a native
// object, and reading and writing an object's members. Each Lua program is the one a Lua
// user would write (local functions, numeric for, t[i] = i, a userdata with methods, table
// fields). Each program runs in both in the same process; the report prints the time ratio
// (machine / Lua) per program.

#include "foundation/MfAutoRefPtr.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSICallBudget.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tests/support/OSISharedPrograms.h"
#include "tools/osi/MfOSIAssembler.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

#include <chrono>
#include <cstdio>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// The native object of the method-call program.
class McBenchCounter : public MxReferenceCountable {
public:
    MtLong Add(MtLong amount) { return mTotal += amount; }
    MtLong Total() { return mTotal; }
    // Nothing sets this back to zero between runs, so Native's result grows with each repetition
    // on one counter. Only its time is compared, and the Lua counter carries over in the same way.
    MtLong mTotal = 0;
};

} // namespace

// The unnamed namespace is closed before this macro and reopened after it, so that it expands at
// global scope, where the class is still visible by its short name.
OSI_SCRIPT_CLASS(McBenchCounter);

namespace {

// Arguments take the first variable slots and the created variables follow: in Concat, 0 is n, 1
// the string, 2 the inner countdown and 3 the count it returns. Array appends 1 to n but reads
// from index 0, so n = 3 stores 1, 2, 3 and sums indices 0 to 2 to get 6. Members adds a y that
// alternates between 1 and 0, so x ends at 500000 for n = 1000000. A change to a loop here needs
// the same change in kLua, or the ratio compares different work.
const std::string kScript = std::string(kOSIPointClass) + kOSILoopFunction + kOSIFibFunction + R"(
; n times: a string of twenty pieces of ten characters; returns the total length
.function Concat 1
    CreateStackVariables 3
    PushConstant0
    SetVariableValue 3
outer:
    GetVariableValue 0
    CompareAndBranchIfFalse finished
    PushConstantString ""
    SetVariableValue 1
    PushConstanti8 20
    SetVariableValue 2
inner:
    GetVariableValue 2
    CompareAndBranchIfFalse built
    GetVariableValue 1
    PushConstantString "abcdefghij"
    Add
    SetVariableValue 1
    DecrementVariable 2
    BranchAlways inner
built:
    IncrementVariable 3
    DecrementVariable 0
    BranchAlways outer
finished:
    GetVariableValue 3
    Return

; an array of 1..n, then the sum of its elements
.function Array 1
    CreateStackVariables 3
    CreateArray
    SetVariableValue 1
    PushConstanti8 1
    SetVariableValue 2
fill:
    GetVariableValue 2
    GetVariableValue 0
    LessOrEqual
    CompareAndBranchIfFalse filled
    GetVariableValue 1
    GetVariableValue 2
    AppendToArray
    IncrementVariable 2
    BranchAlways fill
filled:
    PushConstant0
    SetVariableValue 3
    PushConstant0
    SetVariableValue 2
sum:
    GetVariableValue 2
    GetVariableValue 0
    LessThan
    CompareAndBranchIfFalse summed
    GetVariableValue 3
    GetVariableValue 1
    GetVariableValue 2
    GetArrayValue
    Add
    SetVariableValue 3
    IncrementVariable 2
    BranchAlways sum
summed:
    GetVariableValue 3
    Return

; (counter, n): counter.Add(i) for i = 1..n, then its total
.function Native 2
    CreateStackVariables 1
    PushConstanti8 1
    SetVariableValue 2
call:
    GetVariableValue 2
    GetVariableValue 1
    LessOrEqual
    CompareAndBranchIfFalse called
    GetVariableValue 0
    GetVariableValue 2
    CallGameFunction "McBenchCounter" "Add" 2
    Pop
    IncrementVariable 2
    BranchAlways call
called:
    GetVariableValue 0
    CallGameFunction "McBenchCounter" "Total" 1
    Return

; n times: p.x = p.x + p.y; p.y = 1 - p.y; then p.x
.function Members 1
    CreateStackVariables 2
    CreateObject Point
    SetVariableValue 1
    PushConstant0
    GetVariableValue 1
    SetMemberValue x
    PushConstanti8 1
    GetVariableValue 1
    SetMemberValue y
    PushConstanti8 1
    SetVariableValue 2
member:
    GetVariableValue 2
    GetVariableValue 0
    LessOrEqual
    CompareAndBranchIfFalse membered
    GetVariableValue 1
    GetMemberValue x
    GetVariableValue 1
    GetMemberValue y
    Add
    GetVariableValue 1
    SetMemberValue x
    PushConstanti8 1
    GetVariableValue 1
    GetMemberValue y
    Subtract
    GetVariableValue 1
    SetMemberValue y
    IncrementVariable 2
    BranchAlways member
membered:
    GetVariableValue 1
    GetMemberValue x
    Return
)";

// The entry functions are global because RunLua finds them by name with lua_getglobal. The
// recursive fib is local, so its calls to itself go through an upvalue and not a lookup in the
// global table.
const char* kLua = R"(
function Loop(n)
    local s = 0
    for i = 1, n do s = s + i end
    return s
end
local function fib(n)
    if n < 2 then return n end
    return fib(n - 1) + fib(n - 2)
end
function Fib(n)
    return fib(n)
end
function Concat(n)
    local count = 0
    for _ = 1, n do
        local s = ""
        for _ = 1, 20 do s = s .. "abcdefghij" end
        count = count + 1
    end
    return count
end
function Array(n)
    local t = {}
    for i = 1, n do t[i] = i end
    local s = 0
    for i = 1, n do s = s + t[i] end
    return s
end
function Native(counter, n)
    for i = 1, n do counter:Add(i) end
    return counter:Total()
end
function Members(n)
    local p = {x = 0, y = 1}
    for _ = 1, n do
        p.x = p.x + p.y
        p.y = 1 - p.y
    end
    return p.x
end
)";

// Lives inside a userdata block that Lua's collector frees. It has no destructor to run, so its
// metatable needs no __gc method.
struct MtLuaCounter {
    lua_Integer mTotal = 0;
};

// The colon call passes the object as argument 1 and the amount as argument 2. luaL_checkudata
// raises a Lua error unless argument 1 carries the "Counter" metatable, which is what makes the
// cast valid. The returned 1 is the number of results left on the stack.
int LuaCounterAdd(lua_State* L)
{
    auto* counter = static_cast<MtLuaCounter*>(luaL_checkudata(L, 1, "Counter"));
    counter->mTotal += luaL_checkinteger(L, 2);
    lua_pushinteger(L, counter->mTotal);
    return 1;
}

int LuaCounterTotal(lua_State* L)
{
    lua_pushinteger(L, static_cast<MtLuaCounter*>(luaL_checkudata(L, 1, "Counter"))->mTotal);
    return 1;
}

// The name is looked up as a function in both kScript and kLua, so a new program needs an entry in
// each.
struct MtProgram {
    const char* mName;
    MtLong mArgument;
};
// Benchmarks pick a program by its index here. Fib's cost grows much faster than its argument: for
// 25 the Lua version makes 242785 calls to return 75025.
const MtProgram kPrograms[] = {{"Loop", 1000000}, {"Fib", 25},         {"Concat", 20000},
                               {"Array", 100000}, {"Native", 1000000}, {"Members", 1000000}};

bool TakesCounter(const MtProgram& p)
{
    return std::string_view(p.mName) == "Native";
}

// Each caller gets a fresh machine with its own assembly of the script. An assembly error is
// thrown, and since nothing here catches it, the program ends before it times a broken script.
McAutoRefPtr<McOSIVirtualMachine> MakeMachine()
{
    MtOSIAssembly assembly = MrOSIAssemble(kScript);
    if (!assembly.mError.empty())
        throw std::runtime_error(assembly.mError);
    // The methods go into the global system, while this function runs once for every benchmark
    // entry and again for the ratios. The static initializer makes the registration happen on the
    // first call only.
    static const bool registered = [] {
        MrOSIRegisterMethod<&McBenchCounter::Add>(GetGlobalOSISystem(), "McBenchCounter", "Add");
        MrOSIRegisterMethod<&McBenchCounter::Total>(GetGlobalOSISystem(), "McBenchCounter", "Total");
        return true;
    }();
    (void)registered;
    return McAutoRefPtr<McOSIVirtualMachine>(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
}

// The caller owns the state and must close it with lua_close.
lua_State* MakeLua()
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    if (luaL_dostring(L, kLua) != LUA_OK)
        throw std::runtime_error(lua_tostring(L, -1));
    // The registry keeps the metatable under this name, so the pop below drops only the stack's
    // reference and luaL_setmetatable can find it again.
    luaL_newmetatable(L, "Counter");
    // This must stay an array, not a pointer, because luaL_newlib takes the table's size from it.
    // The null pair ends the list.
    const luaL_Reg methods[] = {{"Add", LuaCounterAdd}, {"Total", LuaCounterTotal}, {nullptr, nullptr}};
    luaL_newlib(L, methods);
    // With the method table as __index, counter:Add finds its function through the metatable.
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);
    // Lua allocates the block and the constructor runs in place to set the total to zero. Storing
    // it as a global afterwards keeps it from being collected.
    new (lua_newuserdatauv(L, sizeof(MtLuaCounter), 0)) MtLuaCounter;
    luaL_setmetatable(L, "Counter");
    lua_setglobal(L, "counter");
    return L;
}

// The counter goes first and n second, matching variables 0 and 1 of the script's Native function.
void RunMachine(McOSIVirtualMachine* vm, McBenchCounter* counter, const MtProgram& p)
{
    McOSIVariant result = TakesCounter(p) ? vm->CallWithReturn(p.mName, CreateVariant(counter),
                                                               McOSIVariant::Integer(p.mArgument))
                                          : vm->CallWithReturn(p.mName, McOSIVariant::Integer(p.mArgument));
    benchmark::DoNotOptimize(result.value);
}

// Leaves the stack as it found it: the call consumes the function and its arguments and pushes one
// result, which is popped after it is read. Otherwise the stack would grow with every iteration.
void RunLua(lua_State* L, const MtProgram& p)
{
    lua_getglobal(L, p.mName);
    if (TakesCounter(p))
        lua_getglobal(L, "counter");
    lua_pushinteger(L, p.mArgument);
    // The call is unprotected, so an error in a Lua program aborts the process instead of yielding
    // a false time.
    lua_call(L, TakesCounter(p) ? 2 : 1, 1);
    benchmark::DoNotOptimize(lua_tointeger(L, -1));
    lua_pop(L, 1);
}

void BM_Machine(benchmark::State& state)
{
    // Assembly and setup stay outside the loop, so only the calls are timed.
    auto vm = MakeMachine();
    McAutoRefPtr<McBenchCounter> counter(new McBenchCounter);
    const MtProgram& p = kPrograms[state.range(0)];
    for (auto _ : state)
        RunMachine(vm, counter, p);
    state.SetLabel(p.mName);
}

void BM_Lua(benchmark::State& state)
{
    lua_State* L = MakeLua();
    const MtProgram& p = kPrograms[state.range(0)];
    for (auto _ : state)
        RunLua(L, p);
    state.SetLabel(p.mName);
    lua_close(L);
}

// DenseRange includes both ends, so six programs give indices 0 to 5.
constexpr int kLast = int(std::size(kPrograms)) - 1;
BENCHMARK(BM_Machine)->DenseRange(0, kLast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lua)->DenseRange(0, kLast)->Unit(benchmark::kMillisecond);

// Best of several timed runs of one program, in seconds.
template <class Run> double Best(Run run)
{
    // Larger than any real run, so the first time measured replaces it.
    double best = 1e30;
    // The minimum is kept because interference from the rest of the system can only lengthen a
    // run.
    for (int i = 0; i < 7; ++i) {
        auto start = std::chrono::steady_clock::now();
        run();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = s < best ? s : best;
    }
    return best;
}

// Takes its own timings instead of reusing the benchmark library's, so the table covers every
// program even when a command-line filter leaves some out. A machine time of 30 ms against 20 ms
// for Lua prints 1.50.
void PrintRatios()
{
    auto vm = MakeMachine();
    McAutoRefPtr<McBenchCounter> counter(new McBenchCounter);
    lua_State* L = MakeLua();
    std::printf("%-8s %12s %12s %8s\n", "program", "machine ms", "lua ms", "ratio");
    for (const MtProgram& p : kPrograms) {
        double machine = Best([&] { RunMachine(vm, counter, p); });
        double lua = Best([&] { RunLua(L, p); });
        std::printf("%-8s %12.3f %12.3f %8.2f\n", p.mName, machine * 1e3, lua * 1e3, machine / lua);
    }
    lua_close(L);
}

} // namespace

int main(int argc, char** argv)
{
    // The native program calls native code a million times in one call, ten times what the game
    // lets one of its calls do: the budget that stops a script polling the game is lifted.
    McOSICallBudget::sLimit = 100 * McOSICallBudget::kTransfers;
    // Comes after the budget is raised, as both the benchmarks and PrintRatios run the Native
    // program.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nratio = machine time / Lua time (below 1: the machine is faster)\n");
    PrintRatios();
    return 0;
}
