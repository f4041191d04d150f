/*
 * Ties builds to a scope and keeps resources by path in the current Stage.
 */
#include "engine/scene/template.h"

#include "engine/scene/stage.h"

namespace kelmo {

Building::Building() { Stage::Current().BeginBuilding(); }

// Comparing counts, instead of testing for zero, lets a build made during another exception's
// unwinding still succeed.
Building::~Building() noexcept(false) { Stage::Current().EndBuilding(std::uncaught_exceptions() == exceptionsBefore_); }

void Resources::AddAny(std::string path, std::any resource) {
  Stage::Current().resources.insert_or_assign(std::move(path), std::move(resource));
}

const std::any* Resources::FindAny(std::string_view path) {
  const auto& resources = Stage::Current().resources;
  const auto found = resources.find(path);
  return found == resources.end() ? nullptr : &found->second;
}

}  // namespace kelmo
