/*
 * Walks a tree's elements in order, carries the latest trigger result to the gates after it, and
 * descends into a linked tree when a gate returns one. An and or or gate keeps half of its input
 * pair in mLatch between calls, so the order of elements decides which results are paired.
 * FindTriggerTree follows the same links to reach triggers in further trees.
 */
#include "input/MfTriggerTree.h"

#include <algorithm>

void McTriggerTree::ProcessTrigger()
{
    // An action may remove this tree from the trigger manager while it runs.
    McAutoRefPtr<McTriggerTree> self(this);
    // A gate ahead of any trigger therefore receives kGateHigh; gates in a row all receive the
    // same trigger's result.
    bool last = false;
    for (std::size_t i = 0; i < mElements.size(); ++i) {
        // The copy is a counted reference: the trigger or gate survives even if an action takes it
        // out of the list.
        const McElement element = mElements[i];
        if (McTrigger* trigger = element.first()) {
            last = trigger->Process();
        } else if (McTriggerTreeGate* gate = element.second()) {
            // The gate takes the inverted result of the trigger before it.
            if (McTriggerTree* next = gate->SendInput(last ? kGateLow : kGateHigh))
                next->ProcessTrigger();
        }
    }
}

McTriggerTree* McTriggerTreeGate::SendInput(MeTGateState input)
{
    MtUInt8 output = input;
    if (mKind != kPass) {
        // Bit 2 marks an arrival, and the shift below moves it to bit 3, so the second input
        // brings the latch to 8 or more. Inputs 1 then 0 give 5, shifted to 10, then 14: a is true
        // and b false, so kAnd yields 0 and kOr yields 1.
        mLatch |= MtUInt8(input | 4);
        if (mLatch >= 8) {
            const bool a = (mLatch & 2) != 0;
            const bool b = (mLatch & 1) != 0;
            output = mKind == kAnd ? MtUInt8(a && b) : mKind == kOr ? MtUInt8(a || b) : MtUInt8(kGateNone);
            mLatch = 0;
        } else {
            output = kGateNone;
        }
        mLatch = MtUInt8(mLatch << 1);
    }
    if (output == kGateNone)
        return nullptr;
    if (McTriggerTree* tree = mLink.first()) {
        if (output == kGateHigh)
            return tree;
        // A low output does not run the tree but is still fed to its gates. The copied list keeps
        // them alive and the iteration valid.
        for (const McElement& element : std::vector<McElement>(tree->mElements))
            if (McTriggerTreeGate* gate = element.second())
                gate->SendInput(kGateLow);
        return nullptr;
    }
    if (McTriggerTreeGate* next = mLink.second())
        return next->SendInput(MeTGateState(output));
    return nullptr;
}

McTriggerTree* McTriggerTree::FindTriggerTree(McIdentifier id, std::size_t& slot, McTriggerTreeGate*& gate)
{
    for (std::size_t i = 0; i < mElements.size(); ++i) {
        const McElement element = mElements[i];
        if (McTrigger* trigger = element.first()) {
            if (trigger->mTriggerID == id) {
                slot = i;
                gate = nullptr;
                return this;
            }
            continue;
        }
        McTriggerTreeGate* link = element.second();
        // Gates may be chained, so the walk goes on to the last one, the only one that can link to
        // a tree.
        while (link && link->mLink.second())
            link = link->mLink.second();
        McTriggerTree* linked = link ? link->mLink.first() : nullptr;
        if (!linked)
            continue;
        if (McTriggerTree* found = linked->FindTriggerTree(id, slot, gate)) {
            // Set only by the innermost level, so the caller gets the gate directly before the
            // tree found; it stays null for a trigger in the starting tree.
            if (!gate)
                gate = link;
            return found;
        }
    }
    return nullptr;
}

void McTriggerTree::RemoveTrigger(McIdentifier id)
{
    std::size_t slot = 0;
    McTriggerTreeGate* gate = nullptr;
    if (McTriggerTree* tree = FindTriggerTree(id, slot, gate))
        tree->mElements.erase(tree->mElements.begin() + std::ptrdiff_t(slot));
}

void McTriggerTree::RemoveTrigger(const McTrigger* trigger)
{
    // The trigger must not be null, since first() is also null for a gate and would match it.
    const auto found = std::find_if(mElements.begin(), mElements.end(),
                                    [&](const McElement& element) { return element.first() == trigger; });
    if (found != mElements.end())
        mElements.erase(found);
}
