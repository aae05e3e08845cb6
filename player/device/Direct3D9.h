// The Direct3D object of the software device: one adapter with a fixed
// desktop mode and a list of display modes, and device creation.
#pragma once

#include "Device9.h"
#include "Types.h"
#include "Unknown.h"

namespace orv::d3d9 {

class Direct3D9 : public Unknown {
 public:
  uint32_t GetAdapterCount() const { return 1; }
  HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t flags, D3DADAPTER_IDENTIFIER9* identifier) const;
  HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) const;
  uint32_t GetAdapterModeCount(uint32_t adapter, D3DFORMAT format) const;
  HRESULT EnumAdapterModes(uint32_t adapter, D3DFORMAT format, uint32_t index, D3DDISPLAYMODE* mode) const;
  // Only windowed devices with software vertex processing; the back buffer
  // is X8R8G8B8 or A8R8G8B8 (D3DFMT_UNKNOWN takes the desktop format), its
  // size 1..8192 each way.
  HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE type, Presenter* focusWindow, uint32_t behaviorFlags,
                       D3DPRESENT_PARAMETERS* parameters, Device9** device);

 private:
  friend Direct3D9* Direct3DCreate9(uint32_t sdkVersion);
  Direct3D9() = default;
};

// Null unless sdkVersion is D3D_SDK_VERSION.
Direct3D9* Direct3DCreate9(uint32_t sdkVersion);

}  // namespace orv::d3d9
