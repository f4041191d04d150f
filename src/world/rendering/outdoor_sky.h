#pragma once

#include <array>

#include "engine/graphics/mesh_renderer.h"

namespace kelmo {

// The sky quad of the outdoor realm. Its shader paints the air, the hills and the earth, in three parts so that only
// the hills pay for their outlines; over that it strews clouds, stars and buried things, the same ones at the same
// places every time.
class OutdoorSky final : public MeshRenderer {
 public:
  // "_Zoom" at the close zoom, where the backdrop has the size it was drawn at.
  static constexpr float kCloseZoom = 1.5f;
  // The quad's mesh is a unit square in this many strips, from the bottom up.
  static constexpr int kStrips = 16;
  // The band of the hills is painted in this many columns across the view.
  static constexpr int kColumns = 16;

  OutdoorSky(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

 private:
  // Things of one sort, at most one to each square of a grid that lies in the backdrop.
  struct Field {
    std::vector<std::shared_ptr<const Mesh>> cards;
    Vector2 spacing;
    Vector2 heights;  // From where to where, in the backdrop.
    float chance;
    float pace;  // How fast it passes when the camera moves: 1 like the world, 0 not at all.
    float drift;
    float twinkle;
  };

  void OnSubmit() override;
  void Strew(const Field& field, const Rect& view) const;

  std::vector<Field> fields_;
  std::shared_ptr<const Material> sceneryMaterial_;
  Material openAir_;     // What lies above every crest,
  Material deepEarth_;   // and below the earth's; the quad's own material paints the crests of the earth,
  Material hillFlats_;   // this the rest of the band of the hills,
  Material nearCrests_;  // and these the crests of the near and of the far hills.
  Material farCrests_;
  std::shared_ptr<const Mesh> flats_;
  std::array<std::shared_ptr<const Mesh>, 3> crests_;  // The earth's, the near hills', the far hills'.
};

}  // namespace kelmo
