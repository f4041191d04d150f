#pragma once

#include "framework/persistence/byte_reader.h"
#include "framework/persistence/byte_writer.h"

namespace kelmo {

class InventoryManager;

// Before version 7 the inventory lay inside each world's record, and shares that record's version numbers.
namespace InventoryManagerIO {

inline constexpr int version = 7;

void Write(const InventoryManager& inventory, ByteWriter& writer);
// Both throw DamagedData, and then leave the inventory as it was.
void Read(InventoryManager& inventory, ByteReader& reader);
// The current version replaces what is owned; an old world's inventory is added to it.
void Read(InventoryManager& inventory, ByteReader& reader, int storedVersion);

}  // namespace InventoryManagerIO
}  // namespace kelmo
