#include "render/MfRenderer.h"

#include "render/MfViewPort.h"

#include <climits>
#include <iterator>
#include <utility>

namespace {

int PriorityAfter(int priority)
{
    return priority == INT_MAX ? priority : priority + 1;
}

} // namespace

McRenderer::McRenderer()
{
    AddRenderPriorityCallback(kTransparentPriority, new McTransparentRenderListCallback());
}

McRenderer::~McRenderer()
{
    while (!mRenderMap.empty())
        RemoveRenderPriorityCallback(std::prev(mRenderMap.end())->first);
}

void McRenderer::Render(McRenderNode* root)
{
    if (!root)
        return;
    mRenderPriority = 0;
    const int code = root->Render();
    if (code != kDone)
        ReRender(root, code);

    // The next bucket is looked up after each drain: buckets made meanwhile above the current
    // priority are drained in this call, those below it wait for the next.
    auto bucket = mRenderMap.begin();
    while (bucket != mRenderMap.end()) {
        const int priority = bucket->first;
        MtRenderListElement& element = *bucket->second;
        mRenderPriority = priority;
        if (element.mCallback)
            element.mCallback->Render(&element.mNodeList, this);
        else
            McRenderListCallback::DrawInOrder(element.mNodeList, *this);
        element.mNodeList.clear();
        bucket = mRenderMap.upper_bound(priority);
    }
    mRenderPriority = -1;
}

int McRenderer::TargetPriority(int code) const
{
    if (code == kNextPriority)
        return PriorityAfter(mRenderPriority);
    if (code == kNextBucket) {
        // With no later bucket (the last one is being drawn) the next priority keeps the node
        // within this Render without filing it in the bucket being drained.
        const auto current = mRenderMap.find(mRenderPriority);
        if (current != mRenderMap.end() && std::next(current) != mRenderMap.end())
            return std::next(current)->first;
        return PriorityAfter(mRenderPriority);
    }
    return code;
}

void McRenderer::ReRender(McRenderNode* node, int code)
{
    const int priority = TargetPriority(code);
    const auto bucket = mRenderMap.find(priority);
    if (bucket != mRenderMap.end())
        bucket->second->mNodeList.push_back(McAutoRefPtr<McRenderNode>(node));
    else
        AddRenderPriorityCallback(priority, nullptr, node);
}

void McRenderer::SetViewPort(const McViewPort& viewPort)
{
    PlatformViewSet(viewPort.mRect);
}

void McRenderer::AddRenderPriorityCallback(int priority, McRenderListCallback* callback)
{
    AddRenderPriorityCallback(priority, callback, nullptr);
}

void McRenderer::AddRenderPriorityCallback(int priority, McRenderListCallback* callback, McRenderNode* first)
{
    // Checked before the callback is held: a counted reference taken and let go here would free a
    // callback that nobody else counts yet.
    if (mRenderMap.count(priority) != 0)
        return;
    auto element = std::make_unique<MtRenderListElement>();
    element->mCallback = callback;
    if (first)
        element->mNodeList.push_back(McAutoRefPtr<McRenderNode>(first));
    mRenderMap.emplace(priority, std::move(element));
}

void McRenderer::RemoveRenderPriorityCallback(int priority)
{
    mRenderMap.erase(priority);
}
