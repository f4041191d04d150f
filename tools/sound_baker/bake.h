#pragma once

#include <filesystem>
#include <span>

#include "engine/io/text_table.h"

namespace kelmo {

// Writes "<name>.<take>.ogg" for each take of each recipe.
void BakeEffects(const TextTable& recipes, const std::filesystem::path& folder);

// Writes "<name>.ogg" for each arrangement of one score.
void BakeMusic(const TextTable& arrangements, const std::filesystem::path& midiFile,
               const std::filesystem::path& folder);

// One picture of these sounds, or the sounds in these folders: spectrogram, length and peak.
void DrawContactSheet(std::span<const std::filesystem::path> sources, const std::filesystem::path& picture);

}  // namespace kelmo
