// The few matrix builders the renderer needs for its view and projection
// (row-vector convention, as D3DMATRIX is used by the device).
#pragma once

#include "Types.h"

namespace orv::d3d9 {

D3DMATRIX MatrixIdentity();
D3DMATRIX MatrixScaling(float x, float y, float z);
D3DMATRIX MatrixTranslation(float x, float y, float z);
// a * b: applying the result applies a first, then b.
D3DMATRIX MatrixMultiply(const D3DMATRIX& a, const D3DMATRIX& b);
// Left-handed orthographic projection of the box [left, right] x [bottom, top]
// x [zNear, zFar] onto x, y in [-1, 1] and z in [0, 1].
D3DMATRIX MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar);

}  // namespace orv::d3d9
