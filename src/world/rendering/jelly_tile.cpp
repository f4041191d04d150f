/*
 * Shows one cell of the grid: its body, either at rest or in a blend, and its topgrowth, which
 * moves on a timing of its own. StartBlendTo takes the next jelly and the waiting flag, and picks
 * the blend, the topgrowth motion and the particles from them. Render then draws both parts and
 * reports when they have come to rest, after which Bake takes over the cell as it is. Body meshes
 * are borrowed from pools, and Clean gives them back.
 */
#include "world/rendering/jelly_tile.h"

#include "engine/scene/time.h"
#include "framework/pools/object_pool.h"
#include "interface/gui/gui_manager.h"
#include "interface/tools/draw_item.h"
#include "world/effects/particle_hub.h"
#include "world/jellies.h"
#include "world/jelly/jelly_blueprint.h"
#include "world/rendering/jellies_renderer.h"
#include "world/rendering/jelly_blend_mesh.h"
#include "world/rendering/jelly_mesh_library.h"
#include "world/rendering/mesh_hub.h"

namespace kelmo {
namespace {

using enum JellyAnimationFlag;

constexpr int kBackgroundSort = 10;
constexpr float kPopupScale = 0.6f;
constexpr float kSlideScale = 0.5f;
constexpr float kSlideDepth = 0.5f;
constexpr Vector2 kFlattened{1, 0};
constexpr Vector2 kTopgrowthSinking{0, -0.1f};

BlendMeshInstance Shape(int connections, Vector2 scale = Vector2(1), const Vector3& translation = {}) {
  return {&JellyMeshLibrary::Instance().GetBlendMeshByConnectionIndex(connections), scale, translation};
}

const TopgrowthBlueprint* TopgrowthOf(const std::optional<Jelly>& jelly) {
  return jelly ? Jelly::GetValidTopGrowth(jelly->Connections, jelly->CompoundType) : nullptr;
}

Vector2 StrokeDirection() { return Jellies::GuiManager().DrawItem->LastDrawDirection(); }

void FireParticles(EffectSlot JelliesParticleHub::*effect, Vector2 cell) {
  JelliesParticleHub& hub = Jellies::Particles();
  hub.FireEffect(hub.*effect, {cell + 0.5f, -1});
}

}  // namespace

JellyTile::JellyTile() = default;
JellyTile::JellyTile(JellyTile&&) noexcept = default;
JellyTile::~JellyTile() = default;

// A start still to come counts as 0, which is how a delay works, and a duration of 0 counts as
// finished.
float JellyTile::Timing::Progress() const { return duration > 0 ? Clamp01((Time::Now() - start) / duration) : 1; }

JellyTile::Timing JellyTile::Merging(float duration, float delay) {
  return {Time::Now() + delay, duration, &Jellies::Meshes().JellyMergeCurve};
}

JellyTile::Timing JellyTile::Preparing() {
  return {Time::Now(), PREPARE_BLEND_DURATION, &Jellies::Meshes().JellyPrepareCurve};
}

void JellyTile::SetAnimationFlag(JellyAnimationFlag flag, int existingConnections) {
  currentFlag_ = flag;
  existingConnections_ = existingConnections;
}

void JellyTile::Bake(const std::optional<Jelly>& jelly) {
  jelly_ = jelly;
  topgrowth_ = TopgrowthOf(jelly);
  disappearingTopgrowth_ = nullptr;
  topgrowthMotion_ = {};
  // currentFlag_ is left alone: it may have been set for a change still to come.
  previousFlag_ = NONE;
}

void JellyTile::Clean() {
  meshHolder_.reset();
  StopBlend();
}

void JellyTile::Reset() {
  Clean();
  Bake({});
  currentFlag_ = NONE;
}

void JellyTile::Show(const std::optional<Jelly>& jelly) {
  // The copy was shaped and painted for the old jelly, so RenderBody has to borrow another.
  meshHolder_.reset();
  jelly_ = jelly;
}

void JellyTile::StartBlendTo(const std::optional<Jelly>& next, Vector2 position) {
  // Goes first, because it compares the next jelly with jelly_, which the branches below replace.
  ChangeTopgrowth(next);
  if (!next) {
    Remove(position);
  } else if (blendMesh_) {
    ChangeWhileBlending(*next, position);
  } else {
    ChangeAtRest(*next, position);
  }
  // The flag is spent here; the next call compares its own flag with it to tell a repeated
  // request.
  previousFlag_ = std::exchange(currentFlag_, NONE);
}

void JellyTile::ChangeTopgrowth(const std::optional<Jelly>& next) {
  const TopgrowthBlueprint* before = topgrowth_;
  if (before && next == jelly_) return;
  topgrowth_ = TopgrowthOf(next);
  const bool painted = currentFlag_ == APPEAR_WITH_DIRECTION;

  if (!topgrowth_) {
    if (!before) return;
    topgrowthMotion_ = {};
    // A removed cell or a painted one loses its topgrowth at once; otherwise the old one folds
    // down.
    if (next && !painted) StartTopgrowthOutro(*before);
  } else if (before ? topgrowth_ != before || painted : currentFlag_ != APPEAR_AS_MOVED) {
    // A different topgrowth or a painted one comes in afresh, but one that arrives with a moved
    // jelly in a cell without any just stands there.
    StartTopgrowthIntro();
  }
}

void JellyTile::StartTopgrowthIntro() {
  const bool painted = currentFlag_ == APPEAR_WITH_DIRECTION;
  disappearingTopgrowth_ = nullptr;
  if (painted && StrokeDirection() == Vector2(0, 1)) {
    // On an upward stroke the topgrowth rises from one cell below along with the sliding body, so
    // it needs no growing.
    topgrowthMotion_ = {.timing = Merging(BLEND_DURATION), .fromOffset = {0, -1}};
  } else {
    // On other strokes it stays flat until the body has slid in.
    const float waitForSlide = painted ? BLEND_DURATION : 0;
    topgrowthMotion_ = {.timing = Merging(TOPGROWTH_BLEND_DURATION, waitForSlide), .fromScale = kFlattened};
  }
}

void JellyTile::StartTopgrowthOutro(const TopgrowthBlueprint& topgrowth) {
  disappearingTopgrowth_ = &topgrowth;
  topgrowthMotion_ = {.timing = Merging(TOPGROWTH_BLEND_DURATION), .toScale = kFlattened};
}

void JellyTile::StartTopgrowthPrepareForRemove() {
  topgrowthMotion_ = {.timing = Preparing(), .toScale = Vector2(DOWNSCALE_FACTOR), .toOffset = kTopgrowthSinking};
}

void JellyTile::Remove(Vector2 position) {
  if (!jelly_) return;
  if (currentFlag_ != REMOVE_AS_PICKED_UP) FireParticles(&JelliesParticleHub::DestroyJelly, position);
  Show({});
  StopBlend();
}

void JellyTile::ChangeWhileBlending(const Jelly& next, Vector2 position) {
  const bool sameKind = next.SameAsJelly(jelly_);
  const bool unchanged = next == jelly_;
  Show(next);
  if (!sameKind) {
    // Without a blend of its own the new kind takes over the morph that is under way.
    blendMesh_->Paint(next.CompoundType);
    StartArrivalBlend();
    if (currentFlag_ == APPEAR_WITH_DIRECTION) FireParticles(&JelliesParticleHub::DirectionalJellyReplace, position);
  } else if (!unchanged) {
    // With new connections only, the morph is dropped and the resting shape shows in the next
    // draw.
    StopBlend();
  } else if (currentFlag_ != previousFlag_) {
    // A repeated flag does not come here: starting the blend again would throw it back to its
    // beginning.
    CheckForPrepareBlends();
  }
}

void JellyTile::ChangeAtRest(const Jelly& next, Vector2 position) {
  // A copy, since Show overwrites jelly_ and the branches below still need the old jelly. Show has
  // to come before them because StartBlend paints with jelly_.
  const std::optional<Jelly> before = jelly_;
  if (next != before) Show(next);

  if (next == before) {
    CheckForPrepareBlends();
  } else if (next.SameAsJelly(before)) {
    StartBlend(Shape(before->Connections), Shape(next.Connections), Merging(BLEND_DURATION));
  } else if (currentFlag_ == APPEAR_WITH_DIRECTION) {
    StartDirectionBlend();
    FireParticles(before ? &JelliesParticleHub::DirectionalJellyReplace : &JelliesParticleHub::DirectionalJellyAppear,
                  position);
  } else if (!before && (currentFlag_ == APPEAR_AS_POPUP || currentFlag_ == APPEAR_AS_REAPPER)) {
    StartReapperBlend();
    FireParticles(&JelliesParticleHub::PopupJelly, position);
  } else {
    StartArrivalBlend();
    const bool dropped = currentFlag_ == APPEAR_AS_MOVED || currentFlag_ == APPEAR_AS_NEW;
    if (dropped && !before) FireParticles(&JelliesParticleHub::DroppedJelly, position);
  }
  if (currentFlag_ == APPEAR_AS_MERGE) FireParticles(&JelliesParticleHub::CreateJelly, position);
}

// Any other flag shows the new jelly at once.
void JellyTile::StartArrivalBlend() {
  if (currentFlag_ == APPEAR_AS_MOVED) {
    StartBlend(Shape(existingConnections_), Shape(jelly_->Connections), Merging(BLEND_DURATION));
  } else if (currentFlag_ == APPEAR_WITH_DIRECTION) {
    StartDirectionBlend();
  }
}

// The jelly slides out from behind the cell that the stroke came from.
void JellyTile::StartDirectionBlend() {
  const Vector2 stroke = StrokeDirection();
  // A stroke to the right, (1, 0), gives scale (0.5, 1) and offset (-1, 0): the body starts half
  // as wide, from x -0.75 to -0.25, and ends filling the cell.
  const Vector2 scale(stroke.x != 0 ? kSlideScale : 1, stroke.y != 0 ? kSlideScale : 1);
  StartBlend(Shape(jelly_->Connections, scale, {-stroke, kSlideDepth}), Shape(jelly_->Connections),
             Merging(BLEND_DURATION), kBackgroundSort);
}

void JellyTile::StartReapperBlend() {
  // At scale 0.6 it starts between 0.2 and 0.8 of the cell.
  StartBlend(Shape(jelly_->Connections, Vector2(kPopupScale)), Shape(jelly_->Connections), Merging(BLEND_DURATION),
             kBackgroundSort);
}

void JellyTile::CheckForPrepareBlends() {
  if (blendMesh_ && previousFlag_ == PREPARE_REMOVE) return;  // A shrink under way is not started again.
  if (currentFlag_ == PREPARE_REMOVE_CONNECTION) StartPrepareRemoveConnectionBlend();
  if (currentFlag_ == PREPARE_REMOVE) StartPrepareRemoveBlend();
}

void JellyTile::StartPrepareRemoveBlend() {
  // The body shrinks towards the shape of a lone cell, so its edges close while it gets smaller.
  StartBlend(Shape(jelly_->Connections), Shape(JellyConnection::Unconnected, Vector2(DOWNSCALE_FACTOR)), Preparing());
  if (topgrowth_) StartTopgrowthPrepareForRemove();
}

// The neighbours of a shrinking jelly let go of it.
void JellyTile::StartPrepareRemoveConnectionBlend() {
  StartBlend(Shape(jelly_->Connections), Shape(existingConnections_), Preparing());
}

void JellyTile::StartBlend(const BlendMeshInstance& from, const BlendMeshInstance& to, const Timing& timing, int sort) {
  if (!blendMesh_) blendMesh_ = Borrow(Jellies::ObjectPool().BlendMeshPool());
  blendMesh_->SetBlendMeshes(from, to);
  // The pooled mesh may still wear the kind of its last borrower.
  blendMesh_->Paint(jelly_->CompoundType);
  blendTiming_ = timing;
  blendSort_ = sort;
}

// Only the end of a blend uses up the flag: one that is still waiting for its change must survive.
void JellyTile::StopBlend() {
  if (!blendMesh_) return;
  blendMesh_.reset();
  currentFlag_ = NONE;
}

bool JellyTile::Render(Vector2 position, bool stencil) {
  const bool bodyRests = RenderBody(position, stencil);
  // Drawn before the results are joined; inside the && a moving body would keep the topgrowth from
  // being drawn.
  const bool topgrowthRests = RenderTopgrowth(position);
  return bodyRests && topgrowthRests;
}

bool JellyTile::RenderBody(Vector2 position, bool stencil) {
  // A blend that has run out is given up before drawing, so its last frame already shows the
  // resting mesh.
  if (!blendTiming_.IsRunning()) StopBlend();
  if (!jelly_) return true;
  // The painted copy is made once and then reused in each frame until Show or Clean drops it.
  if (!blendMesh_ && !meshHolder_) {
    JellyMeshLibrary& library = JellyMeshLibrary::Instance();
    meshHolder_ = library.GetMeshPoolByConnectionIndex(jelly_->Connections).Pop();
    library.Paint(meshHolder_->Mesh.EditVertices(), jelly_->CompoundType);
  }
  const Mesh& mesh = blendMesh_ ? blendMesh_->Blend(blendTiming_.Eased()) : meshHolder_->Mesh;
  Jellies::JelliesRenderer().RenderJellyMesh(jelly_->CompoundType.GetRenderType(), mesh, {.pos = {position, 0}},
                                             {.sort = blendMesh_ ? blendSort_ : 0, .stencil = stencil});
  return !blendMesh_;
}

bool JellyTile::RenderTopgrowth(Vector2 position) {
  // A reference: after the reset below it reads the defaults, so with eased at 1 the topgrowth
  // stands in its resting place.
  const TopgrowthMotion& motion = topgrowthMotion_;
  const bool running = motion.timing.IsRunning();
  // A shrunken one grows back in the same frame as its jelly.
  if (!running) {
    disappearingTopgrowth_ = nullptr;
    topgrowthMotion_ = {};
  }
  const TopgrowthBlueprint* shown = disappearingTopgrowth_ ? disappearingTopgrowth_ : topgrowth_;
  if (!shown) return true;

  const float eased = running ? motion.timing.Eased() : 1;
  const Vector2 root = position + kTopgrowthRoot + Lerp(motion.fromOffset, motion.toOffset, eased);
  Jellies::JelliesRenderer().RenderJellyTopgrowthMesh(
      *shown->mesh, {.pos = {root, 0}, .scale = {Lerp(motion.fromScale, motion.toScale, eased), 1}});
  return !running;
}

}  // namespace kelmo
