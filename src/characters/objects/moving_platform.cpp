/*
 * Turns the world's play time into the place of a travelling board. The object's saved path byte
 * gives reach_ and cycleDuration_, and its time slot is added to the play time to give a progress
 * through the cycle. Once a frame that progress becomes a step, which is cached and then applied
 * by Move. After a change of path or slot, syncProgress_ holds the progress that is shown until
 * SyncProgress has brought it level with the timing.
 */
#include "characters/objects/moving_platform.h"

#include "characters/collision/collision_system.h"
#include "characters/objects/jelly_object.h"
#include "characters/objects/moving_object.h"
#include "engine/io/log.h"
#include "engine/scene/time.h"
#include "world/audio/jellies_audio_hub_game.h"
#include "world/audio/simply_audio.h"
#include "world/jellies.h"
#include "world/model/realm.h"
#include "world/model/world.h"
#include "world/rendering/render_layer.h"

namespace kelmo {
namespace {

// The middle of the anchor cell's bottom edge.
constexpr Vector2 kPathCenter{0.5f, 0};
constexpr float kSecondsPerCell = 2;
// A reach of 1, 2 or 3 cells makes a cycle of 4, 8 or 12 seconds, so a whole number of slots fits:
// 2, 4 or 6.
constexpr float kSlotDuration = 2;
constexpr int kHighestTimeslot = 7;  // A photo code has three bits for it.
constexpr float kCatchUpFactor = 1.3f;

// A path is saved as the cell of its right (or lower) end, on a grid four wide whose row 4 is the object's.
constexpr int kGridWidth = 4;
constexpr int kPivotRow = 4;

Vector2i MovementGridPositionToPivotOffset(std::uint8_t path) {
  return {path % kGridWidth, path / kGridWidth - kPivotRow};
}

// X must be 0 to 3, or it would spill into the row. A reach of (2, -1) gives 2 + 4 * 3 = 14, which
// reads back as column 2, row 3.
std::uint8_t PathOf(Vector2i reach) { return static_cast<std::uint8_t>(reach.X + kGridWidth * (reach.Y + kPivotRow)); }

Rect BoardBounds(const JellyObject& object) {
  const Vector2 size = object.Blueprint()->ViewTemplate->BoardSize;
  return Rect::At({-size.x / 2, 1 - size.y}, size);
}

float GetPlatformTime() { return Jellies::CurrentWorld().PlayTime.Value(); }

}  // namespace

MovingPlatform::MovingPlatform(JellyObject& rootObject)
    : rootObject_(rootObject),
      collider_(*this, {}, BoardBounds(rootObject), CollisionLayer::MovingPlatforms, CollisionLayer::None,
                CollisionDirection::Down),
      frameLocalVelocity_([this] { return CalculateVelocity(); }) {
  // The cycle comes first: progress is a division by cycleDuration_, which is still 0 here.
  UpdateCycleMovement();
  HardSetPositionToProgress(CurrentProgress());
}

void MovingPlatform::AddCollider(Realm& realm) {
  realm.CollisionSystem().AddMovingPlatformCollider(collider_);
  realm.MovingPlatformManager().AddMovingPlatform(*this);
}

void MovingPlatform::RemoveCollider(Realm& realm) { realm.CollisionSystem().RemoveMovingPlatformCollider(collider_); }

void MovingPlatform::PrepareDestroy(Realm& realm) { realm.MovingPlatformManager().RemoveMovingPlatform(*this); }

void MovingPlatform::ColliderMovedToPosition(Vector2 position) {
  if (MovingObject* view = GetMovingObject()) view->SetPosition(position);
}

MovingObject* MovingPlatform::GetMovingObject() const { return dynamic_cast<MovingObject*>(rootObject_.CurrentView()); }

Vector2i MovingPlatform::GetRootObjectPosition() const { return rootObject_.GridPosition(); }

// The path

void MovingPlatform::UpdateCycleMovement() {
  Vector2i reach = MovementGridPositionToPivotOffset(rootObject_.MovingObjectState.MovementGridPosition);
  // No reach would mean a cycle of 0 seconds and a division by it, so the default path is used;
  // the saved byte stays as it is.
  if (reach == Vector2i::zero) {
    Log::Error("cycleDuration is zero!");
    reach = MovementGridPositionToPivotOffset(JellyObject::DefaultMovementGridPosition);
  }
  reach_ = reach.ToVector2();
  cycleDuration_ = 2 * kSecondsPerCell * std::max(reach_.x, std::abs(reach_.y));
}

void MovingPlatform::UpdateNewExtremePoint(Vector2 newPosition) {
  const Vector2 away = glm::trunc(newPosition - rootObject_.Collider().Bounds().Center());
  Vector2i reach(glm::clamp(away, Vector2(-kMaxReach), Vector2(kMaxReach)));
  if (reach == Vector2i::zero) reach = Vector2i::right;
  // Only an end to the right, or straight below, can be saved. For the others the opposite end is
  // saved and the board starts half a cycle on: dragged to (-2, 1), it saves (2, -1) and sets off
  // at 0.5.
  const bool isFarEnd = reach.X < 0 || (reach.X == 0 && reach.Y > 0);

  Jellies::CurrentRealm().SetObjectMovementGridPosition(&rootObject_, PathOf(isFarEnd ? -reach : reach));
  UpdateCycleMovement();
  UpdateTimeslotForProgress(isFarEnd ? 0.5f : 0);
}

Vector2 MovingPlatform::PlatformPositionAtProgress(float progress) const {
  const float along = rootObject_.Blueprint()->ViewTemplate->MovementCurve.Evaluate(progress);
  return Lerp(kPathCenter + reach_, kPathCenter - reach_, along);
}

Vector2 MovingPlatform::PositionAtProgress(float progress) const {
  return rootObject_.Collider().Position() + PlatformPositionAtProgress(progress);
}

void MovingPlatform::HardSetPositionToProgress(float progress) {
  currentPosition_ = PlatformPositionAtProgress(progress);
  collider_.SetPosition(PositionAtProgress(progress));
}

// The timing

int MovingPlatform::GetMaxTimeSlots() const { return FloorToInt(cycleDuration_ / kSlotDuration); }

float MovingPlatform::CurrentProgress() const {
  const float time = GetPlatformTime() + kSlotDuration * static_cast<float>(rootObject_.MovingObjectState.Timeslot);
  return std::fmod(time, cycleDuration_) / cycleDuration_;
}

void MovingPlatform::SetTimeslot(int timeslot) {
  if (timeslot > kHighestTimeslot) timeslot %= GetMaxTimeSlots();
  Jellies::CurrentRealm().SetObjectTimeslot(&rootObject_, static_cast<std::uint8_t>(timeslot));
  // Otherwise SyncProgress would take the jump to the new slot for time that has passed.
  previousProgress_ = CurrentProgress();
}

void MovingPlatform::UpdateTimeslotForProgress(float progress) {
  // With a cycle of 8 seconds, progress 0.5 and play time 13, ahead is 1 and the slot is 3.5
  // rounded up, 4. The timing then stands at 21 mod 8 = 5 seconds, one past the 4 asked for.
  // Rounding up puts the timing ahead of the board, by less than a slot.
  const float ahead = std::fmod(GetPlatformTime() - cycleDuration_ * progress, cycleDuration_);
  SetTimeslot(CeilToInt((cycleDuration_ - ahead) / kSlotDuration));
  syncProgress_ = progress;
}

void MovingPlatform::Delay() {
  Jellies::Audio().PlayEffect(Jellies::Sounds().BrakeMovingPlatform);
  if (!syncProgress_) syncProgress_ = CurrentProgress();
  const int slots = GetMaxTimeSlots();
  // One slot less sets the timing two seconds back; adding slots first keeps slot 0 from going
  // negative.
  SetTimeslot((rootObject_.MovingObjectState.Timeslot + slots - 1) % slots);
}

// A board that is ahead of its timing waits for it; one that is behind hurries.
float MovingPlatform::SyncProgress(float timed) {
  float shown = *syncProgress_;
  // The gap is taken the short way round the cycle: timed 0.05 and shown 0.95 become 0.05 and
  // -0.05, so the board is 0.1 behind, not 0.9 ahead.
  if (std::abs(timed - shown) > 0.5f) (timed < shown ? shown : timed) -= 1;

  const float previous = std::exchange(previousProgress_, timed);
  if (timed >= shown) {
    const float gap = timed - shown;
    const float advance = Repeat(timed - previous, 1);
    // Far behind, the board closes a share of the gap each second; nearer, it runs at 1.3 times
    // the pace of the timing, which still gains on it. The outer min keeps it from overshooting.
    shown += std::min(std::max(gap * Time::Delta(), advance * kCatchUpFactor), gap);
    if (timed - shown < 0.001f) {
      syncProgress_.reset();
      return Repeat(shown, 1);
    }
  }
  syncProgress_ = Repeat(shown, 1);
  return *syncProgress_;
}

// Moving

bool MovingPlatform::ShouldMove() const {
  const MovingObject* view = GetMovingObject();
  return !rootObject_.DraggedFromGui && (!view || view->ShouldMove());
}

// Gives a step in cells, not a speed. SyncProgress changes state, so this must be called only
// through frameLocalVelocity_: a second call in one frame could take the board further.
Vector2 MovingPlatform::CalculateVelocity() {
  if (std::exchange(isFirstFrame_, false) || !ShouldMove()) return {};
  const float timed = CurrentProgress();
  return PlatformPositionAtProgress(syncProgress_ ? SyncProgress(timed) : timed) - currentPosition_;
}

Vector2 MovingPlatform::GetVelocity() {
  return Time::Delta() > 0 ? frameLocalVelocity_.Value() / Time::Delta() : Vector2();
}

void MovingPlatform::Move() {
  if (!ShouldMove()) return;
  currentPosition_ += frameLocalVelocity_.Value();
  collider_.SetPosition(rootObject_.Collider().Position() + currentPosition_);
}

void MovingPlatform::DebugPrint() const {
  const Vector2 due = PositionAtCurrentProgress();
  Log::Info("progress {} time {} pos at current prog ({}, {}) current pos ({}, {}) frame {}", CurrentProgress(),
            GetPlatformTime(), due.x, due.y, collider_.Position().x, collider_.Position().y, Time::FrameCount());
}

void MovingPlatformManager::AddMovingPlatform(MovingPlatform& platform) {
  if (std::ranges::any_of(movingPlatforms_, [&](const auto& listed) { return listed.lock().get() == &platform; }))
    return;
  movingPlatforms_.push_back(platform.weak_from_this());
  ++RenderLayerManager::MovingPlatformLayer.Counter;
}

void MovingPlatformManager::RemoveMovingPlatform(MovingPlatform& platform) {
  // Expired entries go too, and the counter drops by as many as were erased, so it keeps matching
  // the list.
  const size_t removed = std::erase_if(
      movingPlatforms_, [&](const auto& listed) { return listed.expired() || listed.lock().get() == &platform; });
  RenderLayerManager::MovingPlatformLayer.Counter -= static_cast<int>(removed);
}

void MovingPlatformManager::Update() {
  for (const auto& listed : movingPlatforms_) {
    if (const auto platform = listed.lock()) platform->Move();
  }
}

}  // namespace kelmo
