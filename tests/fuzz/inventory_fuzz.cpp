/*
 * Takes fuzzed bytes through the inventory's reader and writer, with a new InventoryManager in
 * each pass so that nothing carries over.
 */
#include "framework/persistence/inventory_manager_io.h"
#include "fuzz/fuzz_record.h"
#include "interface/inventory/inventory_manager.h"

using namespace kelmo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzRecord({data, size}, [](ByteReader& reader, ByteWriter& writer) {
    InventoryManager inventory;
    InventoryManagerIO::Read(inventory, reader);
    InventoryManagerIO::Write(inventory, writer);
  });
}
