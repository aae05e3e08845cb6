/*
 * Implements the Direct3D object: one default adapter with a fixed 1920x1080 desktop and seven
 * listed modes, all X8R8G8B8, plus device creation. Mode queries answer only for the default
 * adapter in the desktop format. CreateDevice checks its arguments, builds the device from a copy
 * of the parameters, and writes back to the caller's parameters only on success.
 */
#include "Direct3D9.h"

#include <cstdio>
#include <cstring>

namespace orv::d3d9 {

namespace {

// The one adapter's desktop and the modes it lists (all in the desktop format).
constexpr D3DDISPLAYMODE kDesktop = {1920, 1080, 60, D3DFMT_X8R8G8B8};
constexpr D3DDISPLAYMODE kModes[] = {
    {640, 480, 60, D3DFMT_X8R8G8B8},   {800, 600, 60, D3DFMT_X8R8G8B8},   {1024, 768, 60, D3DFMT_X8R8G8B8},
    {1280, 720, 60, D3DFMT_X8R8G8B8},  {1280, 1024, 60, D3DFMT_X8R8G8B8}, {1600, 900, 60, D3DFMT_X8R8G8B8},
    {1920, 1080, 60, D3DFMT_X8R8G8B8},
};
constexpr uint32_t kModeCount = sizeof kModes / sizeof kModes[0];

}  // namespace

Direct3D9* Direct3DCreate9(uint32_t sdkVersion) {
  return sdkVersion == D3D_SDK_VERSION ? new Direct3D9() : nullptr;
}

HRESULT Direct3D9::GetAdapterIdentifier(uint32_t adapter, uint32_t,
                                        D3DADAPTER_IDENTIFIER9* identifier) const {
  if (adapter != D3DADAPTER_DEFAULT || !identifier) return D3DERR_INVALIDCALL;
  std::memset(identifier, 0, sizeof *identifier);
  std::snprintf(identifier->Driver, sizeof identifier->Driver, "orvd3d9");
  std::snprintf(identifier->Description, sizeof identifier->Description, "Orvane software rasteriser");
  std::snprintf(identifier->DeviceName, sizeof identifier->DeviceName, "\\\\.\\DISPLAY1");
  // Packs four 16-bit fields, highest first: 9, 0, 1, 0.
  identifier->DriverVersion = (int64_t{9} << 48) | (int64_t{0} << 32) | (int64_t{1} << 16) | 0;
  return D3D_OK;
}

HRESULT Direct3D9::GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* mode) const {
  if (adapter != D3DADAPTER_DEFAULT || !mode) return D3DERR_INVALIDCALL;
  *mode = kDesktop;
  return D3D_OK;
}

uint32_t Direct3D9::GetAdapterModeCount(uint32_t adapter, D3DFORMAT format) const {
  // Any other adapter or format counts zero modes.
  return adapter == D3DADAPTER_DEFAULT && format == kDesktop.Format ? kModeCount : 0;
}

HRESULT Direct3D9::EnumAdapterModes(uint32_t adapter, D3DFORMAT format, uint32_t index,
                                    D3DDISPLAYMODE* mode) const {
  // Bounding the index by GetAdapterModeCount rejects every index for a wrong adapter or format,
  // since that count is then 0.
  if (!mode || index >= GetAdapterModeCount(adapter, format)) return D3DERR_INVALIDCALL;
  *mode = kModes[index];
  return D3D_OK;
}

HRESULT Direct3D9::CreateDevice(uint32_t adapter, D3DDEVTYPE type, Presenter* focusWindow,
                                uint32_t behaviorFlags, D3DPRESENT_PARAMETERS* parameters, Device9** device) {
  if (!device) return D3DERR_INVALIDCALL;
  *device = nullptr;
  if (adapter != D3DADAPTER_DEFAULT || type != D3DDEVTYPE_HAL || !parameters ||
      !(behaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING))
    return D3DERR_INVALIDCALL;
  // Working on a copy keeps the focus-window fallback out of the caller's struct.
  D3DPRESENT_PARAMETERS used = *parameters;
  if (!used.hDeviceWindow) used.hDeviceWindow = focusWindow;
  auto* created = new Device9(used);
  if (!created->MakeSurfaces(used)) {
    // A device whose surfaces could not be made is released, and nothing is handed out.
    created->Release();
    return D3DERR_INVALIDCALL;
  }
  // Only after success does the caller see the desktop format that D3DFMT_UNKNOWN stood for.
  if (parameters->BackBufferFormat == D3DFMT_UNKNOWN) parameters->BackBufferFormat = kDesktop.Format;
  *device = created;
  return D3D_OK;
}

}  // namespace orv::d3d9
