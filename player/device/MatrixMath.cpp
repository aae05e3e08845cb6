/*
 * Builds 4x4 matrices in row-vector form, where a point multiplies from the left and translation
 * sits in the bottom row; identity is scaling by one, and translation starts from identity.
 */
#include "MatrixMath.h"

namespace orv::d3d9 {

D3DMATRIX MatrixIdentity() { return MatrixScaling(1, 1, 1); }

D3DMATRIX MatrixScaling(float x, float y, float z) {
  D3DMATRIX m{};
  m.m[0][0] = x;
  m.m[1][1] = y;
  m.m[2][2] = z;
  m.m[3][3] = 1;
  return m;
}

D3DMATRIX MatrixTranslation(float x, float y, float z) {
  D3DMATRIX m = MatrixIdentity();
  m.m[3][0] = x;
  m.m[3][1] = y;
  m.m[3][2] = z;
  return m;
}

D3DMATRIX MatrixMultiply(const D3DMATRIX& a, const D3DMATRIX& b) {
  D3DMATRIX r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
  return r;
}

D3DMATRIX MatrixOrthoOffCenterLH(float left, float right, float bottom, float top, float zNear, float zFar) {
  D3DMATRIX m = MatrixIdentity();
  m.m[0][0] = 2 / (right - left);
  m.m[1][1] = 2 / (top - bottom);
  m.m[2][2] = 1 / (zFar - zNear);
  // Example with left 0 and right 640: m[0][0] is 2/640 and m[3][0] is -1, so x 0 maps to -1 and x
  // 640 to 1. With zNear 0 and zFar 1, z passes unchanged.
  m.m[3][0] = (left + right) / (left - right);
  m.m[3][1] = (top + bottom) / (bottom - top);
  m.m[3][2] = zNear / (zNear - zFar);
  return m;
}

}  // namespace orv::d3d9
