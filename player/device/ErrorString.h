// The name of a result code, as the renderer puts it into its frame and draw
// error texts ("D3DERR_INVALIDCALL"); "Unknown" for codes the device never
// returns.
#pragma once

#include "Types.h"

namespace orv::d3d9 {

const char* ErrorString(HRESULT hr);

}  // namespace orv::d3d9
