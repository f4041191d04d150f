/*
 * Saves a world's state and reads it back from a record of the current version or an older one.
 * Write knows only the newest layout; Read follows the same order and lets the stored version
 * decide which fields are there. The inventory inside an older record goes to the one passed in.
 * The camera's place and zoom are only kept in the world's saved fields.
 */
#include "framework/persistence/world_io.h"

#include "characters/character/jcharacter_manager.h"
#include "engine/io/log.h"
#include "framework/orders/order_manager.h"
#include "framework/persistence/inventory_manager_io.h"
#include "framework/persistence/stored_values.h"
#include "world/model/world.h"

namespace kelmo {
namespace {

// The first record version with each part or, for the last, without it. A record of version 4 has
// realms, orders and an inventory, but no platforms and no zoom level.
constexpr int kFirstWithRealms = 2;
constexpr int kFirstWithOrders = 3;
constexpr int kFirstWithPlatforms = 5;
constexpr int kFirstWithZoom = 6;
constexpr int kFirstWithoutInventory = 7;

// No ids are read here: the characters are filled in the manager's own order.
void ReadFirstVersionCharacters(JCharacterManager& manager, ByteReader& reader) {
  reader.ReadBytes(3 * sizeof(std::int32_t));  // Three numbers that mean nothing any more.
  for (JCharacter& character : manager.Characters) JCharacterIO::Read(character, reader, 1);
}

void ReadCharacters(JCharacterManager& manager, ByteReader& reader, int version) {
  for (int i = 0; i < JCharacterManager::CHARACTER_COUNT; ++i) {
    // Takes the values stored under an id that no character has, so that the reader still arrives
    // at the next character.
    JCharacter nobody;
    JCharacter* character = manager.GetCharacter(reader.ReadInt32());
    JCharacterIO::Read(character ? *character : nobody, reader, version);
  }
}

}  // namespace

void JCharacterIO::Write(const JCharacter& character, ByteWriter& writer) {
  // ReadCharacters takes the id to find the character, so JCharacterIO::Read starts at the
  // position.
  writer.WriteInt32(character.CharacterID);
  StoredValues::WritePosition(character.Position, writer);
  writer.WriteFloat(character.HorizontalDirection);
  writer.WriteInt32(character.CurrentRealm);
  const auto& [riding, platform] = character.MovingPlatformState;
  writer.WriteBool(riding);
  if (riding) StoredValues::WriteCell(platform, writer);
}

void JCharacterIO::Read(JCharacter& character, ByteReader& reader, int version) {
  character.Position = StoredValues::ReadPosition(reader).value_or(character.Position);
  // Read as saved: the character itself reports a facing that is no direction.
  character.HorizontalDirection = reader.ReadFloat();
  if (version >= kFirstWithRealms)
    character.CurrentRealm = reader.ReadInt32() == World::InsideRealmId ? World::InsideRealmId : World::OutdoorRealmId;
  // The cell is there only after a true flag; otherwise the character's state stays as it is.
  if (version >= kFirstWithPlatforms && reader.ReadBool())
    character.MovingPlatformState = {true, StoredValues::ReadCell(reader)};
}

void WorldIO::Write(World& world, ByteWriter& writer) {
  writer.WriteInt32(currentVersion);
  writer.WriteInt64(world.CreatedTimestamp);
  writer.WriteFloat(world.PlayTime.Value());
  writer.WriteInt32(world.CurrentRealmId());
  for (const JCharacter& character : world.CharacterManager().Characters) JCharacterIO::Write(character, writer);
  StoredValues::WritePosition(world.CameraPosition(), writer);
  world.OrderManager().Write(writer);
  writer.WriteByte(static_cast<std::uint8_t>(world.GetCurrentZoomLevelType()));
}

void WorldIO::Read(World& world, ByteReader& reader, InventoryManager& inventory) {
  const int version = reader.ReadInt32();
  if (version != currentVersion) Log::Info("this world will be patched{} -> {}", version, currentVersion);
  if (version < 1 || version > currentVersion) throw DamagedData("the world has an unknown version");

  world.CreatedTimestamp = reader.ReadInt64();
  world.PlayTime.SetValue(StoredValues::ReadSeconds(reader));
  if (version >= kFirstWithRealms) {
    world.SetCurrentRealmId(reader.ReadInt32());
    ReadCharacters(world.CharacterManager(), reader, version);
  } else {
    ReadFirstVersionCharacters(world.CharacterManager(), reader);
  }
  world.SavedPosition = StoredValues::ReadPosition(reader).value_or(Vector2());

  // Has to stay between the camera's place and the orders, where the older records hold it.
  if (version < kFirstWithoutInventory) InventoryManagerIO::Read(inventory, reader, version);
  // When the orders' Read returns false, the zoom level behind them is left unread.
  if (version >= kFirstWithOrders && !world.OrderManager().Read(reader)) return;
  // The camera says what it makes of a level that it does not know.
  if (version >= kFirstWithZoom) world.SavedZoomLevelType = static_cast<ZoomLevelType>(reader.ReadByte());
}

}  // namespace kelmo
