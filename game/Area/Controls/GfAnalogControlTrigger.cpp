#include "Area/Controls/GfAnalogControlTrigger.h"

#include "Area/GfGame.h"
#include "Area/GfVectorMath.h"
#include "Directors/Camera/GfViewPort.h"
#include "Directors/Camera/GfZorvCamera.h"

#include <cmath>

namespace {

constexpr float kTolerance = 0.00001f;

float Length(const McVector& v)
{
    return float(std::sqrt(double(MrDotProduct(v, v))));
}

// The view matrix of the main view's camera, or null while there is none.
const McMatrix* ViewMatrix()
{
    GcViewPort* view = GcGame::GetMainView();
    GcZorvCamera* camera = view ? view->GetCamera() : nullptr;
    return camera ? camera->GetViewMatrix() : nullptr;
}

} // namespace

bool GcAnalogControlTrigger::IsTriggered()
{
    if (!mElement || !mElement->HasInput())
        return false;
    mXAxis = mElement->GetAxisValue(1);
    mYAxis = mElement->GetAxisValue(2);
    // The stick in camera space, where negative z points ahead of the camera.
    mVector = McVector(mXAxis, 0.0f, -mYAxis);
    mMagnitude = std::fmin(Length(mVector), 1.0f);
    const bool centred = mXAxis == 0.0f && mYAxis == 0.0f;
    if (!centred)
        mVector.Normalize(kTolerance);
    // Without a camera the stick's own frame stands for the world.
    if (const McMatrix* view = ViewMatrix())
        GrVectorXTransposeMatrix(mVector, *view);
    mVector.mY = 0.0f;
    if (!centred)
        mVector.Normalize(kTolerance);
    return true;
}
