#pragma once

#include <cstdlib>
#include <span>

#include "engine/io/log.h"
#include "framework/persistence/byte_reader.h"
#include "framework/persistence/byte_writer.h"

namespace kelmo {

// `rewrite` reads a record and writes it again. It may refuse the input, but whatever it writes it must accept, and
// write unchanged: a save that cannot be loaded would be a lost world.
int FuzzRecord(std::span<const std::uint8_t> input, auto rewrite) {
  Log::SetPrintedLevel(Log::Level::Exception);
  const auto pass = [&](std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    ByteWriter writer;
    rewrite(reader, writer);
    return writer.Bytes();
  };

  std::vector<std::uint8_t> written;
  try {
    written = pass(input);
  } catch (const DamagedData&) {
    return 0;
  }
  if (pass(written) != written) std::abort();
  return 0;
}

}  // namespace kelmo
