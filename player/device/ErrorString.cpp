/*
 * Maps a device result code to the name of its constant, for the seven codes listed plus D3D_OK,
 * which comes back as "S_OK"; every other value gives "Unknown".
 */
#include "ErrorString.h"

namespace orv::d3d9 {

const char* ErrorString(HRESULT hr) {
  switch (hr) {
    case D3D_OK:
      return "S_OK";
    case D3DERR_NOTFOUND:
      return "D3DERR_NOTFOUND";
    case D3DERR_DEVICELOST:
      return "D3DERR_DEVICELOST";
    case D3DERR_DEVICENOTRESET:
      return "D3DERR_DEVICENOTRESET";
    case D3DERR_NOTAVAILABLE:
      return "D3DERR_NOTAVAILABLE";
    case D3DERR_INVALIDCALL:
      return "D3DERR_INVALIDCALL";
    case E_OUTOFMEMORY:
      return "E_OUTOFMEMORY";
    case E_FAIL:
      return "E_FAIL";
    default:
      return "Unknown";
  }
}

}  // namespace orv::d3d9
