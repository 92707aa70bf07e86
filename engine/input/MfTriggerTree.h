#pragma once
// The triggers of one input context, processed in order once per frame. An element is a
// trigger or a gate: gates combine the results of the triggers before them two at a time and
// may start the processing of a further tree.

#include "foundation/MfAutoRefPtr.h"
#include "input/MfTrigger.h"

#include <cstdint>
#include <vector>

// The value passed into and out of a gate: 0 and 1 are the two signal levels; 2 means no
// output and is never passed on.
enum MeTGateState : MtUInt8 {
    kGateLow = 0,
    kGateHigh = 1,
    kGateNone = 2,
};

class McTriggerTree : public MxReferenceCountable {
public:
    class McTriggerTreeGate;

    // One word that holds either a trigger or a gate (lowest bit set), or nothing.
    template <class A, class B> class McSchizoPointer {
    public:
        McSchizoPointer() = default;
        McSchizoPointer(A* a) : mWord(reinterpret_cast<std::uintptr_t>(a)) {}
        McSchizoPointer(B* b) : mWord(b ? reinterpret_cast<std::uintptr_t>(b) | 1u : 0u) {}

        A* first() const { return (mWord & 1u) ? nullptr : reinterpret_cast<A*>(mWord); }
        B* second() const
        {
            return (mWord & 1u) ? reinterpret_cast<B*>(mWord & ~std::uintptr_t(1)) : nullptr;
        }

    protected:
        std::uintptr_t mWord = 0;
    };

    // The same word as a counted reference to whichever object it holds.
    template <class A, class B> class McAutoRefSchizoPtr : public McSchizoPointer<A, B> {
    public:
        McAutoRefSchizoPtr() = default;
        McAutoRefSchizoPtr(A* a) : McSchizoPointer<A, B>(a) { Take(); }
        McAutoRefSchizoPtr(B* b) : McSchizoPointer<A, B>(b) { Take(); }
        McAutoRefSchizoPtr(const McAutoRefSchizoPtr& o) : McSchizoPointer<A, B>(o) { Take(); }
        ~McAutoRefSchizoPtr() { Release(); }
        McAutoRefSchizoPtr& operator=(const McAutoRefSchizoPtr& o)
        {
            McAutoRefSchizoPtr held(o);
            std::swap(this->mWord, held.mWord);
            return *this;
        }

    private:
        MxReferenceCountable* Object() const
        {
            if (A* a = this->first())
                return a;
            return this->second();
        }
        void Take() const
        {
            if (MxReferenceCountable* object = Object())
                ++object->mRefCount;
        }
        void Release() const
        {
            MxReferenceCountable* object = Object();
            if (object && --object->mRefCount <= 0)
                object->Free();
        }
    };

    using McElement = McAutoRefSchizoPtr<McTrigger, McTriggerTreeGate>;

    class McTriggerTreeGate : public MxReferenceCountable {
    public:
        enum MeKind : MtUInt8 { kPass = 0, kAnd = 1, kOr = 2 };

        explicit McTriggerTreeGate(MtUInt8 kind) : mKind(kind) {}

        // Takes one input; returns the tree that is to be processed next, or null.
        McTriggerTree* SendInput(MeTGateState input);

        // Where the output goes: a tree or a further gate. Counted.
        McAutoRefSchizoPtr<McTriggerTree, McTriggerTreeGate> mLink;
        MtUInt8 mKind;
        MtUInt8 mLatch = 0;
    };

    // Processes the elements in order. Elements appended during the pass run in the same pass.
    void ProcessTrigger();
    // The tree that holds the first trigger with the identifier (depth first through the
    // gates' trees), with its element slot and the gate that led there; null when none does.
    McTriggerTree* FindTriggerTree(McIdentifier id, std::size_t& slot, McTriggerTreeGate*& gate);
    // Removes the first trigger with the identifier from the tree that holds it.
    void RemoveTrigger(McIdentifier id);
    // Removes this very trigger from the tree's own elements: triggers that share an
    // identifier are told apart.
    void RemoveTrigger(const McTrigger* trigger);
    void Clear() { mElements.clear(); }

    void Append(McTrigger* trigger) { mElements.emplace_back(trigger); }
    void Append(McTriggerTreeGate* gate) { mElements.emplace_back(gate); }

    std::vector<McElement> mElements;
};

using McTriggerTreeGate = McTriggerTree::McTriggerTreeGate;
