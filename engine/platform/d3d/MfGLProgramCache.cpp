/*
 * Turns a key of fixed-function settings into a linked GLSL 1.20 program. On a miss, Find has
 * VertexSource and FragmentSource write the two shaders as text, compiles and links them, reads
 * the uniform locations and stores the result under the key, refusals included. Argument,
 * Operation, MaterialColour, Comparison and FogFactor return GLSL expressions that the generators
 * paste into place. The two shaders share their varyings and the layout of uFog, so a change on
 * one side needs the same on the other. Building a program and destroying the cache both need the
 * GL context to be current.
 */
#include "platform/d3d/MfGLProgramCache.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>

#include "platform/d3d/MfD3D8Types.h"

namespace {

// The text is built in a fixed stack buffer, where snprintf stops at 255 characters. The values
// reach it as plain variadic arguments, so a std::string has to be passed through c_str().
std::string Format(const char* format, auto... values)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// A texture-stage argument: its source, then its complement and alpha-replicate modifiers.
std::string Argument(std::uint8_t argument, int stage)
{
    std::string value;
    switch (argument & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE:
        value = "diffuse";
        break;
    // In the first stage this is still the diffuse colour, because FragmentSource starts current
    // from it.
    case D3DTA_CURRENT:
        value = "current";
        break;
    // The variable belongs to the stage itself; FragmentSource declares it just before the line
    // that uses this expression.
    case D3DTA_TEXTURE:
        value = Format("texel%d", stage);
        break;
    case D3DTA_TFACTOR:
        value = "uTextureFactor";
        break;
    case D3DTA_SPECULAR:
        value = "specular";
        break;
    default:
        value = "vec4(0.0)";
        break;
    }
    // Replication must come before the complement: with both flags on texel0 the result is
    // (vec4(1.0) - vec4((texel0).a)), one minus alpha in every channel. The brackets keep the text
    // a single operand for Operation.
    if (argument & D3DTA_ALPHAREPLICATE)
        value = "vec4((" + value + ").a)";
    if (argument & D3DTA_COMPLEMENT)
        value = "(vec4(1.0) - " + value + ")";
    return value;
}

// The formula comes back without outer brackets, so the caller must wrap it before taking a
// component. It works on whole vec4 values, and FragmentSource keeps rgb from the colour formula
// and a from the alpha one. Results may leave the range 0 to 1 here; the caller clamps them.
std::string Operation(std::uint8_t op, const std::string& a1, const std::string& a2, int stage)
{
    switch (op) {
    case D3DTOP_SELECTARG1:
        return a1;
    case D3DTOP_SELECTARG2:
        return a2;
    case D3DTOP_MODULATE2X:
        return "2.0 * " + a1 + " * " + a2;
    case D3DTOP_MODULATE4X:
        return "4.0 * " + a1 + " * " + a2;
    case D3DTOP_ADD:
        return a1 + " + " + a2;
    case D3DTOP_ADDSIGNED:
        return a1 + " + " + a2 + " - vec4(0.5)";
    case D3DTOP_ADDSIGNED2X:
        return "2.0 * (" + a1 + " + " + a2 + " - vec4(0.5))";
    case D3DTOP_SUBTRACT:
        return a1 + " - " + a2;
    case D3DTOP_ADDSMOOTH:
        return a1 + " + " + a2 + " - " + a1 + " * " + a2;
    // GLSL's mix(x, y, t) gives x at t = 0, so the second argument goes first: a diffuse alpha of
    // 0.25 yields 0.75 * a2 + 0.25 * a1.
    case D3DTOP_BLENDDIFFUSEALPHA:
        return "mix(" + a2 + ", " + a1 + ", diffuse.a)";
    case D3DTOP_BLENDTEXTUREALPHA:
        return Format("mix(%s, %s, texel%d.a)", a2.c_str(), a1.c_str(), stage);
    case D3DTOP_BLENDFACTORALPHA:
        return "mix(" + a2 + ", " + a1 + ", uTextureFactor.a)";
    // D3DTOP_MODULATE has no case of its own and is handled here.
    default:
        return a1 + " * " + a2;
    }
}

// The attribute is named without checking that the vertex has it. ColourSource guards that when
// the key is built, giving 1 or 2 only if the vertex format carries the colour.
std::string MaterialColour(std::uint8_t source, const char* material)
{
    if (source == 1)
        return "aDiffuse";
    if (source == 2)
        return "aSpecular";
    return material;
}

// The condition under which a pixel is kept. It refers to the local alpha that FragmentSource
// declares as a whole number from 0 to 255; the reference uses the same unit, which makes the
// equality tests meaningful on floats.
std::string Comparison(std::uint8_t function)
{
    switch (function) {
    case D3DCMP_NEVER:
        return "false";
    case D3DCMP_LESS:
        return "alpha < uAlphaReference";
    case D3DCMP_EQUAL:
        return "alpha == uAlphaReference";
    case D3DCMP_LESSEQUAL:
        return "alpha <= uAlphaReference";
    case D3DCMP_GREATER:
        return "alpha > uAlphaReference";
    case D3DCMP_NOTEQUAL:
        return "alpha != uAlphaReference";
    case D3DCMP_GREATEREQUAL:
        return "alpha >= uAlphaReference";
    default:
        return "true";
    }
}

// Gives the share of the pixel's own colour that survives the fog, and leaves clamping to the
// caller. The emitted text needs a local named fogDistance in scope. Linear fog from 10 to 50 at
// distance 20 gives (50 - 20) / (50 - 10) = 0.75.
std::string FogFactor(std::uint8_t formula)
{
    // uFog = (start, end, density, unused); distance in "fogDistance".
    switch (formula) {
    case D3DFOG_EXP:
        return "exp(-uFog.z * fogDistance)";
    case D3DFOG_EXP2:
        return "exp(-(uFog.z * fogDistance) * (uFog.z * fogDistance))";
    default:
        return "(uFog.y - fogDistance) / (uFog.y - uFog.x)";
    }
}

// Returns 0 on failure, after printing the driver's log together with the generated source it
// refers to. A non-zero shader belongs to the caller, who must delete it.
GLuint Compile(GLenum type, const std::string& source)
{
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "GL shader refused: %s\n%s\n", log, text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// Bytes of fields that have no effect under the current settings count too. A key must therefore
// start zeroed, as in BuildKey, or one pipeline setup would end up with several programs.
bool MtGLProgramKey::operator==(const MtGLProgramKey& other) const
{
    return std::memcmp(this, &other, sizeof(MtGLProgramKey)) == 0;
}

// Mixes in one byte at a time by exclusive or and multiplication, so a byte's position matters as
// well as its value. It covers exactly the bytes operator== compares, which equal keys need to
// hash alike.
std::size_t MtGLProgramKeyHash::operator()(const MtGLProgramKey& key) const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&key);
    std::size_t hash = 1469598103934665603ull;
    for (std::size_t i = 0; i < sizeof(MtGLProgramKey); ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

// Emits the shader in the order its locals depend on: position, vertex colours, lighting, texture
// coordinates, point size, fog. Both position branches must define eye, because point size and fog
// may read it later. Attributes and uniforms are declared whatever the key says; the driver may
// drop the unused ones.
std::string McGLProgramCache::VertexSource(const MtGLProgramKey& key)
{
    std::string s = "#version 120\n"
                    "attribute vec4 aPosition;\n"
                    "attribute vec3 aNormal;\n"
                    "attribute vec4 aDiffuse;\n"
                    "attribute vec4 aSpecular;\n"
                    "attribute vec2 aCoordinate0;\n"
                    "attribute vec2 aCoordinate1;\n"
                    "attribute float aPointSize;\n"
                    "uniform mat4 uWorldView;\n"
                    "uniform mat4 uProjection;\n"
                    "uniform mat3 uNormalMatrix;\n"
                    "uniform vec4 uScreen;\n"
                    "uniform mat4 uTextureMatrix[2];\n"
                    "uniform vec4 uMaterialDiffuse, uMaterialAmbient, uMaterialSpecular, uMaterialEmissive;\n"
                    "uniform float uMaterialPower;\n"
                    "uniform vec4 uGlobalAmbient;\n"
                    "uniform vec3 uLightPosition[8];\n"
                    "uniform vec3 uLightDirection[8];\n"
                    "uniform vec4 uLightDiffuse[8], uLightSpecular[8], uLightAmbient[8];\n"
                    "uniform vec4 uLightAttenuation[8];\n"
                    "uniform vec3 uLightSpot[8];\n"
                    "uniform vec4 uFog;\n"
                    "uniform vec4 uPointScale;\n"
                    "uniform vec4 uPointSize;\n"
                    "varying vec2 vCoordinate0;\n"
                    "varying vec2 vCoordinate1;\n"
                    "varying float vFog;\n"
                    "void main()\n{\n";
    // Screen y runs downwards and clip y upwards, hence the reversed sign. In a 640-wide viewport
    // at 0, x = 319.5 gives 2 * 320 / 640 - 1 = 0, the centre. Multiplying by w cancels GL's later
    // divide while keeping w for perspective-correct interpolation, and a reciprocal of zero is
    // taken as w = 1.
    if (key.mPretransformed) {
        // Screen pixels with a reciprocal w: back to clip space for the current viewport.
        s += "    float w = aPosition.w != 0.0 ? 1.0 / aPosition.w : 1.0;\n"
             "    vec2 ndc = vec2(2.0 * (aPosition.x + 0.5 - uScreen.x) / uScreen.z - 1.0,\n"
             "                    1.0 - 2.0 * (aPosition.y + 0.5 - uScreen.y) / uScreen.w);\n"
             "    gl_Position = vec4(ndc * w, aPosition.z * w, w);\n"
             "    vec3 eye = vec3(0.0);\n";
    } else {
        s += "    vec4 eye4 = uWorldView * vec4(aPosition.xyz, 1.0);\n"
             "    vec3 eye = eye4.xyz;\n"
             "    gl_Position = uProjection * eye4;\n";
    }
    // A vertex without colours counts as opaque white with no specular. Only the unlit branch
    // below reads these two locals.
    s += key.mDiffuse ? "    vec4 vertexDiffuse = aDiffuse;\n" : "    vec4 vertexDiffuse = vec4(1.0);\n";
    s += key.mSpecular ? "    vec4 vertexSpecular = aSpecular;\n" : "    vec4 vertexSpecular = vec4(0.0);\n";
    if (key.mLighting && !key.mPretransformed) {
        s += "    vec4 cd = " + MaterialColour(key.mDiffuseSource, "uMaterialDiffuse") + ";\n";
        s += "    vec4 ca = " + MaterialColour(key.mAmbientSource, "uMaterialAmbient") + ";\n";
        s += "    vec4 cs = " + MaterialColour(key.mSpecularSource, "uMaterialSpecular") + ";\n";
        s += "    vec4 ce = " + MaterialColour(key.mEmissiveSource, "uMaterialEmissive") + ";\n";
        // Without a normal, n is zero, so nl is zero for each light and only the ambient and
        // emissive terms are left.
        if (key.mNormal)
            s += key.mNormalize ? "    vec3 n = normalize(uNormalMatrix * aNormal);\n"
                                : "    vec3 n = uNormalMatrix * aNormal;\n";
        else
            s += "    vec3 n = vec3(0.0);\n";
        s += key.mLocalViewer ? "    vec3 toEye = normalize(-eye);\n"
                              : "    vec3 toEye = vec3(0.0, 0.0, 1.0);\n";
        s += "    vec3 ambient = uGlobalAmbient.rgb;\n"
             "    vec3 diffuse = vec3(0.0);\n"
             "    vec3 specular = vec3(0.0);\n";
        // The loop is unrolled into the shader, with braces around each light so that l and atten
        // can be declared again. Slot i must mean the same light in mLightTypes and in the uniform
        // arrays; both follow the order of mActiveLights.
        for (int i = 0; i < key.mLightCount; ++i) {
            s += "    {\n";
            // A light's direction points away from it, so it is negated to lead from the surface
            // to the light. Other types derive l from the position and fade with distance: factors
            // (1, 0, 0.25) at distance 2 give 1 / (1 + 0 + 1) = 0.5.
            if (key.mLightTypes[i] == D3DLIGHT_DIRECTIONAL) {
                s += Format("        vec3 l = -uLightDirection[%d];\n"
                            "        float atten = 1.0;\n",
                            i);
            } else {
                // Direct3D's attenuation, unclamped, and nothing beyond the range.
                s += Format("        vec3 l = uLightPosition[%d] - eye;\n"
                            "        float d = length(l);\n"
                            "        l = d > 0.0 ? l / d : vec3(0.0);\n"
                            "        vec4 k = uLightAttenuation[%d];\n"
                            "        float atten = d > k.w ? 0.0 : 1.0 / (k.x + k.y * d + k.z * d * d);\n",
                            i, i);
                // The cone holds the cosines of the inner and outer half angles, then the falloff.
                // With cosines 0.866 and 0.5, rho = 0.683 lies halfway, so falloff 2 leaves a
                // quarter of the light. Equal angles never reach the division, as the first test
                // already catches them.
                if (key.mLightTypes[i] == D3DLIGHT_SPOT)
                    s += Format("        float rho = dot(-uLightDirection[%d], l);\n"
                                "        vec3 cone = uLightSpot[%d];\n"
                                "        if (rho <= cone.y) atten = 0.0;\n"
                                "        else if (rho <= cone.x)\n"
                                "            atten *= pow((rho - cone.y) / (cone.x - cone.y), cone.z);\n",
                                i, i);
            }
            // Ambient light is added without nl, so it also reaches surfaces turned away from the
            // light.
            s += Format("        float nl = max(dot(n, l), 0.0);\n"
                        "        ambient += uLightAmbient[%d].rgb * atten;\n"
                        "        diffuse += uLightDiffuse[%d].rgb * nl * atten;\n",
                        i, i);
            if (key.mSpecularEnable)
                s += Format(
                    "        if (nl > 0.0)\n"
                    "            specular += uLightSpecular[%d].rgb * atten *\n"
                    "                        pow(max(dot(n, normalize(l + toEye)), 0.0), uMaterialPower);\n",
                    i);
            s += "    }\n";
        }
        // Alpha comes from the diffuse source alone. The highlight travels in the secondary colour
        // so that the fragment shader can add it after texturing.
        s += "    gl_FrontColor = vec4(ce.rgb + ca.rgb * ambient + cd.rgb * diffuse, cd.a);\n"
             "    gl_FrontSecondaryColor = vec4(cs.rgb * specular, 0.0);\n";
    } else {
        s += "    gl_FrontColor = vertexDiffuse;\n"
             "    gl_FrontSecondaryColor = vertexSpecular;\n";
    }
    // Both varyings are written even for unused stages. A missing coordinate set, marked 0xFF in
    // the key, falls under the test for sets above 1 and reads as zero.
    for (int stage = 0; stage < 2; ++stage) {
        const MtGLProgramKey::MtStage& st = key.mStages[stage];
        std::string coordinate = st.mColourOp == 0 || st.mCoordinateSet > 1 ? "vec2(0.0)"
                                 : st.mCoordinateSet == 0                   ? "aCoordinate0"
                                                                            : "aCoordinate1";
        // The third component is 1, so the matrix's third row shifts the coordinates: with an
        // identity matrix whose _31 is 0.25, u = 0.5 becomes 0.75.
        if (st.mTransform)
            coordinate = Format("(uTextureMatrix[%d] * vec4(%s, 1.0, 0.0)).xy", stage, coordinate.c_str());
        s += Format("    vCoordinate%d = %s;\n", stage, coordinate.c_str());
    }
    if (key.mPointSprite) {
        // uPointScale = (A, B, C, 1 when scaling); uPointSize = (the state's size, least, most).
        // Scaled, a size is in world units: viewport height x size / sqrt(A + B d + C d^2)
        // pixels at eye distance d; pretransformed points keep their pixels.
        s += key.mPointSprite == 2 ? "    float size = aPointSize;\n" : "    float size = uPointSize.x;\n";
        // Viewport height 600, size 1 and factors (0, 0, 1) at distance 10 give 600 / sqrt(100) =
        // 60 pixels.
        if (!key.mPretransformed)
            s += "    float d = length(eye);\n"
                 "    if (uPointScale.w > 0.0)\n"
                 "        size *= uScreen.w * inversesqrt(uPointScale.x + uPointScale.y * d + uPointScale.z "
                 "* d * d);\n";
        s += "    gl_PointSize = clamp(size, uPointSize.y, uPointSize.z);\n";
    }
    // Per vertex, vFog leaves here as the finished factor; per pixel, it carries the distance and
    // FragmentSource computes the factor.
    if (key.mFog != 0) {
        s += key.mRangeFog ? "    vFog = length(eye);\n" : "    vFog = abs(eye.z);\n";
        if (key.mFog == 1)
            s += "    float fogDistance = vFog;\n    vFog = clamp(" + FogFactor(key.mFogFormula) +
                 ", 0.0, 1.0);\n";
    } else {
        s += "    vFog = 1.0;\n";
    }
    s += "}\n";
    return s;
}

// Passes one running colour through the stages, then applies specular, fog and the alpha test.
// Specular and fog change rgb only, so the test sees the alpha the last stage produced.
std::string McGLProgramCache::FragmentSource(const MtGLProgramKey& key)
{
    std::string s = "#version 120\n"
                    "uniform sampler2D uSampler[2];\n"
                    "uniform vec4 uTextureFactor;\n"
                    "uniform float uAlphaReference;\n"
                    "uniform vec4 uFog;\n"
                    "uniform vec4 uFogColour;\n"
                    "varying vec2 vCoordinate0;\n"
                    "varying vec2 vCoordinate1;\n"
                    "varying float vFog;\n"
                    "void main()\n{\n"
                    "    vec4 diffuse = gl_Color;\n"
                    "    vec4 specular = gl_SecondaryColor;\n"
                    "    vec4 current = diffuse;\n";
    for (int stage = 0; stage < 2; ++stage) {
        const MtGLProgramKey::MtStage& st = key.mStages[stage];
        // The first disabled stage ends the chain. If that is stage 0, the diffuse colour passes
        // on untextured.
        if (st.mColourOp == 0)
            break;
        // A sprite has a single vertex, so a varying would be constant over its whole square;
        // gl_PointCoord runs from 0 to 1 across it.
        const std::string coordinate =
            key.mPointSprite && stage == 0 ? "gl_PointCoord" : Format("vCoordinate%d", stage);
        s += Format("    vec4 texel%d = texture2D(uSampler[%d], %s);\n", stage, stage, coordinate.c_str());
        // Both formulas read current as the previous stage left it, since it is assigned once,
        // below. Clamping after each stage matters: MODULATE2X of 0.8 and 0.9 gives 1.44, which
        // the next stage has to see as 1.
        const std::string colour =
            Operation(st.mColourOp, Argument(st.mColourArg1, stage), Argument(st.mColourArg2, stage), stage);
        // A stage whose alpha is disabled passes the alpha it was given.
        const std::string alpha = st.mAlphaOp == D3DTOP_DISABLE
                                      ? std::string("current")
                                      : Operation(st.mAlphaOp, Argument(st.mAlphaArg1, stage),
                                                  Argument(st.mAlphaArg2, stage), stage);
        s +=
            Format("    current = clamp(vec4((%s).rgb, (%s).a), 0.0, 1.0);\n", colour.c_str(), alpha.c_str());
    }
    if (key.mSpecularEnable)
        s += "    current.rgb = min(current.rgb + specular.rgb, vec3(1.0));\n";
    if (key.mFog == 1)
        s += "    current.rgb = mix(uFogColour.rgb, current.rgb, vFog);\n";
    else if (key.mFog == 2)
        s += "    float fogDistance = vFog;\n"
             "    current.rgb = mix(uFogColour.rgb, current.rgb, clamp(" +
             FogFactor(key.mFogFormula) + ", 0.0, 1.0));\n";
    // Alpha is rounded to the nearest whole step first: 0.5 becomes floor(128.0) = 128, which
    // GREATEREQUAL keeps against a reference of 128.
    if (key.mAlphaFunc != 0)
        s += "    float alpha = floor(current.a * 255.0 + 0.5);\n"
             "    if (!(" +
             Comparison(key.mAlphaFunc) + ")) discard;\n";
    s += "    gl_FragColor = current;\n}\n";
    return s;
}

// Entries for refused keys have name 0 and own no GL object. Pointers obtained from Find are dead
// after this.
McGLProgramCache::~McGLProgramCache()
{
    for (auto& [key, program] : mPrograms)
        if (program->mName != 0)
            glDeleteProgram(program->mName);
}

// The cache keeps ownership, and entries are never removed, so the pointer lasts as long as the
// cache. Building a program leaves it bound while a hit leaves the binding alone, so callers must
// not assume which program is current.
MtGLProgram* McGLProgramCache::Find(const MtGLProgramKey& key)
{
    // Refused keys are stored as well, so a bad combination returns null at once instead of being
    // compiled again on every draw.
    if (auto found = mPrograms.find(key); found != mPrograms.end())
        return found->second->mName != 0 ? found->second.get() : nullptr;

    auto program = std::make_unique<MtGLProgram>();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, VertexSource(key));
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, FragmentSource(key));
    if (vertex != 0 && fragment != 0) {
        const GLuint name = glCreateProgram();
        glAttachShader(name, vertex);
        glAttachShader(name, fragment);
        const char* attributes[] = {"aPosition",    "aNormal",      "aDiffuse",  "aSpecular",
                                    "aCoordinate0", "aCoordinate1", "aPointSize"};
        // Attribute locations take effect at link time, so they must be bound before
        // glLinkProgram. The position in the list is the attribute number for every program;
        // vertex setup has to use the same order.
        for (GLuint i = 0; i < 7; ++i)
            glBindAttribLocation(name, i, attributes[i]);
        glLinkProgram(name);
        GLint ok = 0;
        glGetProgramiv(name, GL_LINK_STATUS, &ok);
        if (ok) {
            program->mName = name;
        } else {
            glDeleteProgram(name);
        }
    }
    // GL keeps an attached shader alive until its program is deleted, so this does no harm to a
    // linked program. It also releases the one that compiled when the other was refused.
    if (vertex != 0)
        glDeleteShader(vertex);
    if (fragment != 0)
        glDeleteShader(fragment);

    // Uniforms the driver dropped report -1, which glUniform calls ignore, so Send needs no
    // checks.
    if (const GLuint name = program->mName) {
        const auto at = [name](const char* uniform) { return glGetUniformLocation(name, uniform); };
        program->mWorldView = at("uWorldView");
        program->mProjection = at("uProjection");
        program->mNormalMatrix = at("uNormalMatrix");
        program->mScreen = at("uScreen");
        program->mTextureMatrix[0] = at("uTextureMatrix[0]");
        program->mTextureMatrix[1] = at("uTextureMatrix[1]");
        program->mSampler[0] = at("uSampler[0]");
        program->mSampler[1] = at("uSampler[1]");
        program->mMaterialDiffuse = at("uMaterialDiffuse");
        program->mMaterialAmbient = at("uMaterialAmbient");
        program->mMaterialSpecular = at("uMaterialSpecular");
        program->mMaterialEmissive = at("uMaterialEmissive");
        program->mMaterialPower = at("uMaterialPower");
        program->mGlobalAmbient = at("uGlobalAmbient");
        program->mLightPosition = at("uLightPosition");
        program->mLightDirection = at("uLightDirection");
        program->mLightDiffuse = at("uLightDiffuse");
        program->mLightSpecular = at("uLightSpecular");
        program->mLightAmbient = at("uLightAmbient");
        program->mLightAttenuation = at("uLightAttenuation");
        program->mLightSpot = at("uLightSpot");
        program->mFogParameters = at("uFog");
        program->mFogColour = at("uFogColour");
        program->mTextureFactor = at("uTextureFactor");
        program->mAlphaReference = at("uAlphaReference");
        program->mPointScale = at("uPointScale");
        program->mPointSize = at("uPointSize");
        // glUniform1i writes to the bound program. Each stage always reads the texture unit of its
        // own number, so once per program is enough.
        glUseProgram(name);
        if (program->mSampler[0] >= 0)
            glUniform1i(program->mSampler[0], 0);
        if (program->mSampler[1] >= 0)
            glUniform1i(program->mSampler[1], 1);
    }
    // Taken before the move empties program; the object itself stays at the same address.
    MtGLProgram* result = program->mName != 0 ? program.get() : nullptr;
    mPrograms.emplace(key, std::move(program));
    return result;
}
