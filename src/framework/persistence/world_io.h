#pragma once

#include "framework/persistence/byte_reader.h"
#include "framework/persistence/byte_writer.h"

namespace kelmo {

class InventoryManager;
class World;
struct JCharacter;

// The record of "world.data": all that belongs to a world as a whole. Its jellies and objects are in the sections.
namespace WorldIO {

inline constexpr int currentVersion = 7;

void Write(World& world, ByteWriter& writer);
// Fills a new world. An old record also holds an inventory, which is added to the given one. Throws DamagedData.
void Read(World& world, ByteReader& reader, InventoryManager& inventory);

}  // namespace WorldIO

// A character inside a world's record, whose version it shares.
namespace JCharacterIO {

void Write(const JCharacter& character, ByteWriter& writer);
// What follows the id. A field that the version lacks, or that cannot be, keeps the value it has.
void Read(JCharacter& character, ByteReader& reader, int version);

}  // namespace JCharacterIO
}  // namespace kelmo
