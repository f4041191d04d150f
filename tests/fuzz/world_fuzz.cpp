/*
 * Reads fuzzed bytes as a world and writes it back for FuzzRecord to compare. The inventory is
 * only read, so it is not compared.
 */
#include "framework/persistence/world_io.h"
#include "fuzz/fuzz_record.h"
#include "interface/inventory/inventory_manager.h"
#include "world/model/world.h"

using namespace kelmo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzRecord({data, size}, [](ByteReader& reader, ByteWriter& writer) {
    World world;
    InventoryManager inventory;
    WorldIO::Read(world, reader, inventory);
    WorldIO::Write(world, writer);
  });
}
