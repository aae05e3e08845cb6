#include "PlugInDeclarations.h"

#include <bytestream.h>

#include <cassert>

namespace ORV {

std::string EncodeDeclaration(const FunctionDeclaration& decl) {
  assert(decl.Fits());
  GUI_EX::ByteWriter w;
  w.Put8(decl.returnType ? 1 : 0);
  w.Put8(std::uint8_t(decl.name.size()));
  w.PutRaw(decl.name);
  w.Put8(std::uint8_t(decl.args.size()));
  for (std::uint8_t t : decl.args) w.Put8(t);
  return w.Take();
}

std::optional<FunctionDeclaration> DecodeDeclaration(std::string_view bytes) {
  GUI_EX::ByteReader r(bytes);
  FunctionDeclaration decl;
  decl.returnType = r.Get8() ? 1 : 0;
  decl.name = std::string(r.GetRaw(r.Get8()));
  std::string_view args = r.GetRaw(r.Get8());
  decl.args.assign(args.begin(), args.end());
  if (!r.Ok() || !r.AtEnd()) return std::nullopt;
  return decl;
}

std::string_view TypeWord(std::uint8_t type) { return type == kTypeString ? "string" : "real"; }

std::string DeclarationText(const FunctionDeclaration& decl) {
  std::string text = std::string(TypeWord(decl.returnType)) + " " + decl.name + "(";
  for (std::size_t i = 0; i < decl.args.size(); ++i) {
    if (i) text += ", ";
    text += TypeWord(decl.args[i]);
  }
  return text + ")";
}

std::string WritePlugIns(const std::vector<PlugIn>& plugIns) {
  assert(plugIns.size() <= kPlugInsMax);
  GUI_EX::ByteWriter w;
  w.Put16(std::uint16_t(plugIns.size()));
  for (const PlugIn& p : plugIns) {
    assert(p.functions.size() <= kFunctionsMax);
    w.PutPackedString(p.name);
    w.Put16(std::uint16_t(p.functions.size()));
    for (const FunctionDeclaration& f : p.functions) w.PutPackedString(EncodeDeclaration(f));
  }
  return w.Take();
}

std::optional<std::vector<PlugIn>> ReadPlugIns(std::string_view bytes) {
  std::vector<PlugIn> plugIns;
  if (bytes.empty()) return plugIns;
  GUI_EX::ByteReader r(bytes);
  const std::uint16_t n = r.Get16();
  // Every plug-in takes at least a length byte and a 16-bit count.
  if (!r.Ok() || n > r.Remaining() / 3) return std::nullopt;
  plugIns.resize(n);
  for (PlugIn& p : plugIns) {
    p.name = r.GetPackedString();
    const std::uint16_t k = r.Get16();
    // Every declaration takes at least its length byte and three more.
    if (!r.Ok() || k > r.Remaining() / 4) return std::nullopt;
    p.functions.reserve(k);
    for (std::uint16_t j = 0; j < k; ++j) {
      const std::string bytesOfDecl = r.GetPackedString();
      auto decl = DecodeDeclaration(bytesOfDecl);
      if (!r.Ok() || !decl) return std::nullopt;
      p.functions.push_back(std::move(*decl));
    }
  }
  if (!r.Ok()) return std::nullopt;
  return plugIns;
}

}  // namespace ORV
