/*
 * Decodes an Ogg Vorbis asset into 16-bit samples with libvorbisfile, keeping a reading position
 * that Seek sets and Read moves on.
 */
#include "engine/sound/vorbis_file.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <fmt/format.h>
#include <vorbis/vorbisfile.h>

#include <bit>

#include "engine/io/files.h"

namespace kelmo {

VorbisFile::VorbisFile(const std::string& assetPath) : file_(std::make_unique<OggVorbis_File>()) {
  const std::filesystem::path path = Assets::Root() / assetPath;
  if (ov_fopen(path.c_str(), file_.get()) != 0) {
    throw AssetError(fmt::format("The sound {} is missing or damaged.", path.native()));
  }
}

VorbisFile::~VorbisFile() { ov_clear(file_.get()); }

// Here -1 asks for the length of the whole file rather than of one logical stream in it.
int VorbisFile::Samples() const { return static_cast<int>(ov_pcm_total(file_.get(), -1)); }
int VorbisFile::Frequency() const { return static_cast<int>(ov_info(file_.get(), -1)->rate); }
int VorbisFile::Channels() const { return ov_info(file_.get(), -1)->channels; }

void VorbisFile::Seek(int sample) { ov_pcm_seek(file_.get(), sample); }

std::span<int16_t> VorbisFile::Read(std::span<int16_t> values) {
  size_t filled = 0;
  // One call of ov_read may fill only part of the room, so it is repeated. It returns 0 at the end
  // and a negative number on an error, and both stop the loop.
  while (filled < values.size()) {
    const std::span<int16_t> rest = values.subspan(filled);
    const long bytes = ov_read(file_.get(), reinterpret_cast<char*>(rest.data()), static_cast<int>(rest.size_bytes()),
                               std::endian::native == std::endian::big, sizeof(int16_t), 1, nullptr);
    if (bytes <= 0) break;
    filled += bytes / sizeof(int16_t);
  }
  return values.first(filled);
}

}  // namespace kelmo
