/*
 * Reads the input through the payload layers as it stands, then as a record wrapped by those same
 * layers, and asks the record for its jellies.
 */
#include <cstdlib>

#include "content/photos/salt_image.h"
#include "engine/io/log.h"
#include "sharing/block_code/compact_encoded_area_data.h"
#include "sharing/block_code/payload_layers.h"

using namespace kelmo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Image salt = MakeSaltImage();
  Log::SetPrintedLevel(Log::Level::Assert);

  CompactEncodedAreaData record;
  const auto layers = KelmoBlockCodeSerializer::Create(record, salt);
  Bytes raw(data, data + size);
  layers->ReadBuffer(raw);

  // Anyone can make the hash come out right, so the input is also wrapped as a forger would wrap it.
  Bytes forged(data, data + size);
  // Cuts the input or pads it with zeros, so that any size makes a whole buffer.
  forged.resize(layers->CalculateRequiredBufferSize());
  if (!record.ReadBuffer(forged) || !layers->WriteBuffer(forged) || !layers->ReadBuffer(forged)) std::abort();

  const bool placeable = record.IsPlaceable();
  // Goes one cell beyond each edge, to ask for positions outside the area too.
  for (int y = -1; y <= record.AreaHeight(); ++y) {
    for (int x = -1; x <= record.AreaWidth(); ++x) {
      const std::optional<Jelly> jelly = record.GetJellyAt({x, y});
      if (placeable && jelly && !Jelly::IsValidData(jelly->DataAsInt64())) std::abort();
    }
  }
  return 0;
}
