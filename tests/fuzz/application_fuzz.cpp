/*
 * Reads fuzzed bytes as application data and writes them back, for FuzzRecord to check that a
 * second pass changes nothing.
 */
#include "framework/persistence/application_data.h"
#include "fuzz/fuzz_record.h"

using namespace kelmo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzRecord({data, size}, [](ByteReader& reader, ByteWriter& writer) {
    ApplicationDataIO::Write(ApplicationDataIO::Read(reader), writer);
  });
}
