/*
 * Holds the standard X-file templates as one X file in text form, ready to be parsed like any
 * other. The string starts with a file header and goes on with template declarations, each placed
 * after the templates it uses: Vector and MeshFace, for instance, come before Mesh. The mesh
 * reader takes values in the order declared here, so a change to the members of Mesh, MeshNormals
 * or Material concerns MrXReadMesh as well.
 */
#include "platform/xfile/MfXStandardTemplates.h"

// The header must be the very first 16 characters, which is why it follows the opening parenthesis
// without a line break. Within a template, a count is declared ahead of the array it sizes, as
// nVertices is before vertices[nVertices]. Square brackets say which child objects are allowed:
// [...] admits any, [Material] only that kind, and a template without brackets takes none.
const char D3DRM_XTEMPLATES[] = R"(xof 0303txt 0032
template Header { <3D82AB43-62DA-11CF-AB39-0020AF71E433>
 WORD major; WORD minor; DWORD flags; }
template Vector { <3D82AB5E-62DA-11CF-AB39-0020AF71E433>
 FLOAT x; FLOAT y; FLOAT z; }
template Coords2d { <F6F23F44-7686-11CF-8F52-0040333594A3>
 FLOAT u; FLOAT v; }
template Matrix4x4 { <F6F23F45-7686-11CF-8F52-0040333594A3>
 array FLOAT matrix[16]; }
template ColorRGBA { <35FF44E0-6C7C-11CF-8F52-0040333594A3>
 FLOAT red; FLOAT green; FLOAT blue; FLOAT alpha; }
template ColorRGB { <D3E16E81-7835-11CF-8F52-0040333594A3>
 FLOAT red; FLOAT green; FLOAT blue; }
template IndexedColor { <1630B820-7842-11CF-8F52-0040333594A3>
 DWORD index; ColorRGBA indexColor; }
template Boolean { <4885AE61-78E8-11CF-8F52-0040333594A3>
 WORD truefalse; }
template Boolean2d { <4885AE63-78E8-11CF-8F52-0040333594A3>
 Boolean u; Boolean v; }
template MaterialWrap { <4885AE60-78E8-11CF-8F52-0040333594A3>
 Boolean u; Boolean v; }
template TextureFilename { <A42790E1-7810-11CF-8F52-0040333594A3>
 STRING filename; }
template Material { <3D82AB4D-62DA-11CF-AB39-0020AF71E433>
 ColorRGBA faceColor; FLOAT power; ColorRGB specularColor; ColorRGB emissiveColor; [...] }
template MeshFace { <3D82AB5F-62DA-11CF-AB39-0020AF71E433>
 DWORD nFaceVertexIndices; array DWORD faceVertexIndices[nFaceVertexIndices]; }
template MeshFaceWraps { <4885AE62-78E8-11CF-8F52-0040333594A3>
 DWORD nFaceWrapValues; array Boolean2d faceWrapValues[nFaceWrapValues]; }
template MeshTextureCoords { <F6F23F40-7686-11CF-8F52-0040333594A3>
 DWORD nTextureCoords; array Coords2d textureCoords[nTextureCoords]; }
template MeshMaterialList { <F6F23F42-7686-11CF-8F52-0040333594A3>
 DWORD nMaterials; DWORD nFaceIndexes; array DWORD faceIndexes[nFaceIndexes]; [Material] }
template MeshNormals { <F6F23F43-7686-11CF-8F52-0040333594A3>
 DWORD nNormals; array Vector normals[nNormals]; DWORD nFaceNormals; array MeshFace faceNormals[nFaceNormals]; }
template MeshVertexColors { <1630B821-7842-11CF-8F52-0040333594A3>
 DWORD nVertexColors; array IndexedColor vertexColors[nVertexColors]; }
template Mesh { <3D82AB44-62DA-11CF-AB39-0020AF71E433>
 DWORD nVertices; array Vector vertices[nVertices]; DWORD nFaces; array MeshFace faces[nFaces]; [...] }
template FrameTransformMatrix { <F6F23F41-7686-11CF-8F52-0040333594A3>
 Matrix4x4 frameMatrix; }
template Frame { <3D82AB46-62DA-11CF-AB39-0020AF71E433>
 [...] }
template FloatKeys { <10DD46A9-775B-11CF-8F52-0040333594A3>
 DWORD nValues; array FLOAT values[nValues]; }
template TimedFloatKeys { <F406B180-7B3B-11CF-8F52-0040333594A3>
 DWORD time; FloatKeys tfkeys; }
template AnimationKey { <10DD46A8-775B-11CF-8F52-0040333594A3>
 DWORD keyType; DWORD nKeys; array TimedFloatKeys keys[nKeys]; }
template AnimationOptions { <E2BF56C0-840F-11CF-8F52-0040333594A3>
 DWORD openclosed; DWORD positionquality; }
template Animation { <3D82AB4F-62DA-11CF-AB39-0020AF71E433>
 [...] }
template AnimationSet { <3D82AB50-62DA-11CF-AB39-0020AF71E433>
 [Animation] }
template InlineData { <3A23EEA0-94B1-11D0-AB39-0020AF71E433>
 [BINARY] }
template Url { <3A23EEA1-94B1-11D0-AB39-0020AF71E433>
 DWORD nUrls; array STRING urls[nUrls]; }
template ProgressiveMesh { <8A63C360-997D-11D0-941C-0080C80CFA7B>
 [Url, InlineData] }
template Guid { <A42790E0-7810-11CF-8F52-0040333594A3>
 DWORD data1; WORD data2; WORD data3; array UCHAR data4[8]; }
template StringProperty { <7F0F21E0-BFE1-11D1-82C0-00A0C9697271>
 STRING key; STRING value; }
template PropertyBag { <7F0F21E1-BFE1-11D1-82C0-00A0C9697271>
 [StringProperty] }
template ExternalVisual { <98116AA0-BDBA-11D1-82C0-00A0C9697271>
 Guid guidExternalVisual; [...] }
template RightHanded { <7F5D5EA0-D53A-11D1-82C0-00A0C9697271>
 DWORD bRightHanded; }
)";

// The literal's closing zero is not part of the file text, hence the minus one. This works because
// D3DRM_XTEMPLATES is an array; for a pointer, sizeof would give the pointer's size instead.
const MtULong D3DRM_XTEMPLATE_BYTES = sizeof D3DRM_XTEMPLATES - 1;
