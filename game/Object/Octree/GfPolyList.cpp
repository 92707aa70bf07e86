/*
 * Keeps head, tail, cursor and count in step while nodes join at the end and leave at either end.
 * Both Insert overloads go through Append, which leaves the cursor on the new tail.
 */
#include "Object/Octree/GfPolyList.h"

void GcPolyList::Clear()
{
    mLast = nullptr;
    mCurrent = nullptr;
    mFirst = nullptr;
    mSize = 0;
}

void GcPolyList::Insert(GcPoly poly)
{
    auto* node = new GcPolyNode;
    node->mPoly = poly;
    Append(node);
}

void GcPolyList::Insert(McAutoRefPtr<GcPolyNode>& node)
{
    GcPolyNode* appended = node;
    Append(appended);
    appended->mNext = nullptr;
}

void GcPolyList::Append(GcPolyNode* node)
{
    if (mSize == 0) {
        mLast = node;
        mCurrent = node;
        mFirst = node;
    } else {
        mLast->mNext = node;
        mCurrent = node;
        mLast = node;
    }
    ++mSize;
}

void GcPolyList::Remove()
{
    if (mSize == 0)
        return;
    if (mSize == 1) {
        mLast = nullptr;
        mCurrent = nullptr;
        mFirst = nullptr;
        mSize = 0;
        return;
    }
    if (mCurrent == mLast) {
        // Links run forward only, so the tail's predecessor is found by walking from the head.
        GcPolyNode* before = mFirst;
        while (before->mNext != mCurrent)
            before = before->mNext;
        before->mNext = mCurrent->mNext;
        mLast = before;
        mCurrent = before;
    } else {
        // Holds the old head so that it outlives the reassignment of mFirst, which reads its link.
        McAutoRefPtr<GcPolyNode> head = mFirst;
        mFirst = head->mNext;
        mCurrent = mFirst;
    }
    --mSize;
}
