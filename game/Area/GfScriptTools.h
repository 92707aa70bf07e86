#pragma once
// Utilities scripts call as methods of script class "GcScriptTools": a message box for
// script debugging, points along a 3D line, text to numbers, a two-argument arc tangent and
// the material under a ray from the hero.

#include "base/MfTypes.h"
#include "foundation/MfBaseString.h"

class GcScriptTools {
public:
    // Shows the text in a box with OK and Cancel; after one Cancel no box shows for the run.
    static void ScriptMessageBox(const _McBaseString& text);
    // The point index / divisions of the way from (x0, y0, z0) to (x1, y1, z1), by axis; a
    // line shorter than 0.00001 runs along +z.
    static float GetXDivisionAlong3DLine(float x0, float y0, float z0, float x1, float y1, float z1,
                                         float divisions, float index);
    static float GetYDivisionAlong3DLine(float x0, float y0, float z0, float x1, float y1, float z1,
                                         float divisions, float index);
    static float GetZDivisionAlong3DLine(float x0, float y0, float z0, float x1, float y1, float z1,
                                         float divisions, float index);
    // The atof and atol rules: leading number, 0 when none.
    static float StringToFloat(const _McBaseString& text);
    static MtLong StringToLongInteger(const _McBaseString& text);
    static double ArcTan2(double y, double x);
    // The material of the first polygon a ray from the hero to (x, y, z) hits, its low 16 bits
    // cleared; -1 when it hits nothing or there is no hero.
    static MtLong GetMaterialFromRukRay(float x, float y, float z);

    static bool mKeepShowingMessageBoxes;
};

// Referenced from the program so that a static link keeps the registrations.
void GrLinkScriptTools();
