#pragma once
// Shared pieces of the render tests: a frame scheduler to run frames against, matrix and
// vector comparisons, and a render object that counts and scripts its calls.

#include "foundation/MfMatrix.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfVector.h"
#include "render/MfRenderObject.h"

#include <gtest/gtest.h>

#include <initializer_list>

// Publishes its own process manager for the length of a test.
class RenderFrameTest : public ::testing::Test {
protected:
    RenderFrameTest() { gProcessManager = &mManager; }
    ~RenderFrameTest() override { gProcessManager = nullptr; }

    // Runs one frame of the scheduler: flips the frame stamp and runs the registered processes.
    void RunFrame() { mManager.Process(); }

    McProcessManager mManager;
};

// A matrix from its rows, written out as the tests' expectations.
McMatrix MakeMatrix(std::initializer_list<std::initializer_list<float>> rows);
// The plain row-by-column product a x b, independent of McMatrix's own.
McMatrix Multiply(const McMatrix& a, const McMatrix& b);
McMatrix Translation(float x, float y, float z);

void ExpectMatrixNear(const McMatrix& actual, const McMatrix& expected, float tolerance = 1e-5f);
void ExpectVectorNear(const McVector& actual, float x, float y, float z, float tolerance = 1e-5f);
void ExpectPointNear(const McPoint3d& actual, float x, float y, float z, float tolerance = 1e-5f);

// Counts its calls; Process answers false for the first mNotReady calls and may raise.
class CountingObject : public McRenderObject {
public:
    bool Process(double, double, McRenderNode*) override
    {
        ++mProcessed;
        if (mThrowOnProcess)
            MrThrow(kFileBad, kNoQualifier);
        if (mNotReady > 0) {
            --mNotReady;
            return false;
        }
        return true;
    }
    void CacheWorldTransform(McRenderNode*) override { ++mCached; }

    int mProcessed = 0;
    int mCached = 0;
    int mNotReady = 0;
    bool mThrowOnProcess = false;
};
