#pragma once
// The Plug-In entry and its codec. A function declaration is its own byte
// string (return type, one-byte name length, name, one-byte argument count,
// one type byte per argument); the entry is a 16-bit plug-in count, then per
// plug-in its name (PackedString), a 16-bit function count and each
// declaration as a PackedString. Integers little-endian.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ORV {

// Type codes of return values and arguments.
enum PlugInType : std::uint8_t { kTypeReal = 0, kTypeString = 1 };

// The one-byte and 16-bit counts of the format.
constexpr std::size_t kDeclNameMax = 255;
constexpr std::size_t kDeclArgsMax = 255;
constexpr std::size_t kPlugInsMax = 0xFFFF;
constexpr std::size_t kFunctionsMax = 0xFFFF;

struct FunctionDeclaration {
  std::uint8_t returnType = kTypeReal;  // 0 or 1
  std::string name;
  std::vector<std::uint8_t> args;  // type codes, kept as stored
  // Whether the one-byte lengths can hold it.
  bool Fits() const { return name.size() <= kDeclNameMax && args.size() <= kDeclArgsMax; }
  bool operator==(const FunctionDeclaration&) const = default;
};

struct PlugIn {
  std::string name;
  std::vector<FunctionDeclaration> functions;
  bool operator==(const PlugIn&) const = default;
};

// The declaration must fit (the model refuses what does not).
std::string EncodeDeclaration(const FunctionDeclaration& decl);
// Any non-zero return type reads as 1; nothing for short or trailing bytes.
std::optional<FunctionDeclaration> DecodeDeclaration(std::string_view bytes);

// How the page shows a declaration: "string abcd(real, string)".
std::string DeclarationText(const FunctionDeclaration& decl);
std::string_view TypeWord(std::uint8_t type);

// At most kPlugInsMax plug-ins of at most kFunctionsMax fitting functions.
std::string WritePlugIns(const std::vector<PlugIn>& plugIns);
// An empty entry gives no plug-ins; a short or damaged one gives nothing.
std::optional<std::vector<PlugIn>> ReadPlugIns(std::string_view bytes);
// What was read before the first damage: the plug-ins whose names were read,
// each with the declarations read whole. `whole` tells whether the entry was
// read to its end (an empty entry is).
std::vector<PlugIn> ReadPlugInsReadable(std::string_view bytes, bool& whole);

}  // namespace ORV
