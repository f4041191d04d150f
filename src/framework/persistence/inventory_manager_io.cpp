#include "framework/persistence/inventory_manager_io.h"

#include <algorithm>

#include "interface/inventory/inventory_manager.h"

namespace kelmo::InventoryManagerIO {
namespace {

constexpr int kFirstWithPatterns = 4;

template <class Type>
void WriteTypes(const std::vector<Type>& types, ByteWriter& writer) {
  writer.WriteCount(types.size());
  for (Type type : types) writer.WriteInt16(static_cast<std::int16_t>(type));
}

// A type that this game does not know is kept: it may be a later one's.
template <class Type>
std::vector<Type> ReadTypes(ByteReader& reader) {
  std::vector<Type> types;
  for (int left = reader.ReadInt32(); left > 0; --left) types.push_back(static_cast<Type>(reader.ReadInt16()));
  return types;
}

// A pattern is drawn in the toolbar from its kinds' blueprints, so one of a kind that has none could never be shown.
std::vector<CompoundType> ReadPatterns(ByteReader& reader) {
  std::vector<CompoundType> patterns;
  for (int left = reader.ReadInt32(); left > 0; --left)
    if (const CompoundType pattern(reader.ReadInt32()); pattern.IsValid()) patterns.push_back(pattern);
  return patterns;
}

template <class Type>
void AddMissing(std::vector<Type>& owned, const std::vector<Type>& types) {
  for (Type type : types)
    if (std::ranges::find(owned, type) == owned.end()) owned.push_back(type);
}

}  // namespace

void Write(const InventoryManager& inventory, ByteWriter& writer) {
  writer.WriteInt32(version);
  WriteTypes(inventory.JellyTypes, writer);
  WriteTypes(inventory.JObjectTypes, writer);
  writer.WriteInt32(inventory.PatternJellies.Count());
  for (const auto& pattern : inventory.PatternJellies.AllVallues()) writer.WriteInt32(pattern.key);
}

void Read(InventoryManager& inventory, ByteReader& reader) { Read(inventory, reader, reader.ReadInt32()); }

void Read(InventoryManager& inventory, ByteReader& reader, int storedVersion) {
  if (storedVersion < 1 || storedVersion > version) throw DamagedData("the inventory has an unknown version");
  const auto jellyTypes = ReadTypes<JellyType>(reader);
  const auto objectTypes = ReadTypes<JObjectType>(reader);
  const auto patterns = storedVersion >= kFirstWithPatterns ? ReadPatterns(reader) : std::vector<CompoundType>();

  const bool replace = storedVersion == version;
  if (replace) {
    inventory = InventoryManager();
    inventory.JellyTypes = jellyTypes;
    inventory.JObjectTypes = objectTypes;
  } else {
    AddMissing(inventory.JellyTypes, jellyTypes);
    AddMissing(inventory.JObjectTypes, objectTypes);
  }
  for (CompoundType pattern : patterns) {
    // An old world's patterns never push out the ones in use.
    const bool fits = inventory.PatternJellies.Count() < InventoryManager::MAX_PATTERN_JELLIES;
    if (replace || (fits && !inventory.HasItem(pattern))) inventory.PatternJellies.Add(pattern.RawValue(), pattern);
  }
}

}  // namespace kelmo::InventoryManagerIO
