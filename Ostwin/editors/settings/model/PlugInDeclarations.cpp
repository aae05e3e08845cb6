/*
 * Encodes and decodes the Plug-In entry with GUI_EX's ByteWriter and ByteReader. Each declaration
 * is encoded on its own and then nested as a packed string inside the entry. DecodeDeclaration can
 * therefore check it as a unit, and the entry reader turns a rejected declaration into a reader
 * failure. ReadPlugInsReadable keeps what was read before the first failure, and ReadPlugIns
 * accepts its result only when the read was whole.
 */
#include "PlugInDeclarations.h"

#include <bytestream.h>

#include <cassert>

namespace ORV {

std::string EncodeDeclaration(const FunctionDeclaration& decl) {
  assert(decl.Fits());
  GUI_EX::ByteWriter w;
  w.Put8(decl.returnType ? 1 : 0);
  // The name length and the argument count go out as single bytes, which is what Fits is meant to
  // guarantee.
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
  // One test after all the reads covers every short read, and leftover bytes after the arguments
  // also reject the declaration.
  if (!r.Ok() || !r.AtEnd()) return std::nullopt;
  return decl;
}

// Any code other than kTypeString, including stored codes above 1, is shown as real.
std::string_view TypeWord(std::uint8_t type) { return type == kTypeString ? "string" : "real"; }

std::string DeclarationText(const FunctionDeclaration& decl) {
  std::string text = std::string(TypeWord(decl.returnType)) + " " + decl.name + "(";
  for (std::size_t i = 0; i < decl.args.size(); ++i) {
    // The separator goes before every argument except the first.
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

std::vector<PlugIn> ReadPlugInsReadable(std::string_view bytes, bool& whole) {
  std::vector<PlugIn> plugIns;
  whole = true;
  if (bytes.empty()) return plugIns;
  GUI_EX::ByteReader r(bytes);
  const std::uint16_t n = r.Get16();
  // Every step takes bytes or fails the reader, so the counts bound nothing
  // that is allocated ahead.
  for (std::uint16_t i = 0; i < n && r.Ok(); ++i) {
    PlugIn p;
    p.name = r.GetPackedString();
    if (!r.Ok()) break;
    const std::uint16_t k = r.Get16();
    for (std::uint16_t j = 0; j < k && r.Ok(); ++j) {
      const std::string bytesOfDecl = r.GetPackedString();
      auto decl = DecodeDeclaration(bytesOfDecl);
      // Failing the reader stops both loops and makes whole come out false.
      if (!decl) r.Fail();
      if (r.Ok()) p.functions.push_back(std::move(*decl));
    }
    // The plug-in is kept even when its functions failed partway, holding the declarations decoded
    // before the failure.
    plugIns.push_back(std::move(p));
  }
  whole = r.Ok();
  return plugIns;
}

std::optional<std::vector<PlugIn>> ReadPlugIns(std::string_view bytes) {
  bool whole = false;
  std::vector<PlugIn> plugIns = ReadPlugInsReadable(bytes, whole);
  if (!whole) return std::nullopt;
  return plugIns;
}

}  // namespace ORV
