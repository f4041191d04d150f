#pragma once

#include "plugins/blockcode/code_format.h"
#include "plugins/blockcode/photo_file.h"

namespace kelmo::blockcode {

// Reads the code on a whole photo, which may have been rescaled and compressed since it was taken.
std::optional<Message> ReadCode(const Photo& photo);

}  // namespace kelmo::blockcode
