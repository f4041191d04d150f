#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct OggVorbis_File;

namespace kelmo {

// An open sound asset. A sample is one value for each channel.
class VorbisFile {
 public:
  explicit VorbisFile(const std::string& assetPath);  // Throws AssetError.
  ~VorbisFile();

  int Samples() const;
  int Frequency() const;
  int Channels() const;

  void Seek(int sample);

  // Answers the part that it filled, which is short only at the end of the file.
  std::span<int16_t> Read(std::span<int16_t> values);

 private:
  std::unique_ptr<OggVorbis_File> file_;
};

}  // namespace kelmo
