/*
 * Fills the hub's three jelly curves from one text table when it is built, and binds its reference
 * to the shared shape library.
 */
#include "world/rendering/mesh_hub.h"

#include "engine/io/text_table.h"
#include "world/rendering/jelly_mesh_library.h"

namespace kelmo {

MeshHub::MeshHub() : JellyMeshLib(JellyMeshLibrary::Instance()) {
  const TextTable table = TextTable::Load("tables/jelly_motion.txt");
  JellyMergeCurve = table["curves"]["merge"].ToCurve();
  JellySnapCurve = table["curves"]["snap"].ToCurve();
  JellyPrepareCurve = table["curves"]["prepare"].ToCurve();
}

}  // namespace kelmo
