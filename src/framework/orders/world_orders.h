#pragma once

#include <memory>
#include <string_view>

#include "characters/objects/jobject_type.h"
#include "engine/math/math.h"
#include "framework/orders/order.h"
#include "framework/values/hash_code.h"
#include "world/jelly/jelly_animation_flag.h"

namespace kelmo {

class JellyObject;

// Removes a collected object, within the frame in which it was touched.
class PickupOrder final : public Order {
 public:
  static constexpr std::string_view kTypeName = "PickupOrder";

  // Takes the object's collider away at once, so that nobody else can collect it.
  void Init(JellyObject& jobject);
  std::int32_t ClassId() const override { return HashCode::TypeToHash<PickupOrder>(); }

 private:
  void OnNew() override;
  void OnReady() override;
  // The object is not saved, so there is nothing left to do.
  bool ReadState(ByteReader& /*reader*/) override { return false; }

  std::shared_ptr<JellyObject> jobject_;
};

// Brings something back to its place after a delay. It waits for its realm to be the current one and for characters
// to step aside, and gives up if anything else has taken the place.
class SpawnOrder : public DelayedOrder {
 protected:
  void SetPlace(int realm, Vector2 position);
  void WritePlace(ByteWriter& writer) const;
  bool ReadPlace(ByteReader& reader);

 private:
  StageState Executing() final;
  virtual StageState SpawnAt(Vector2 position) = 0;

  Vector2 position_;
  int realm_ = 0;
};

class SpawnObjectOrder final : public SpawnOrder {
 public:
  static constexpr std::string_view kTypeName = "SpawnObjectOrder";

  void Init(JObjectType objectType, int realm, Vector2 position, float spawnDelay);
  std::int32_t ClassId() const override { return HashCode::TypeToHash<SpawnObjectOrder>(); }

 private:
  StageState SpawnAt(Vector2 position) override;
  void OnComplete() override { jobject_.reset(); }
  bool IsKnown() const override;
  void WriteState(ByteWriter& writer) const override;
  bool ReadState(ByteReader& reader) override;

  JObjectType objectType_ = JObjectType::None;
  std::shared_ptr<JellyObject> jobject_;  // Kept from one try to the next.
};

class SpawnJellyOrder final : public SpawnOrder {
 public:
  static constexpr std::string_view kTypeName = "SpawnJellyOrder";

  // A sound id of 0 is no sound.
  void Init(std::int64_t jellyData, int realm, Vector2 position, float spawnDelay, int sfxOnSpawnId,
            JellyAnimationFlag animation);
  std::int32_t ClassId() const override { return HashCode::TypeToHash<SpawnJellyOrder>(); }

 private:
  StageState SpawnAt(Vector2 position) override;
  bool IsKnown() const override;
  void WriteState(ByteWriter& writer) const override;
  bool ReadState(ByteReader& reader) override;

  std::int64_t jellyData_ = 0;
  int sfxOnSpawnId_ = 0;
  JellyAnimationFlag animation_ = JellyAnimationFlag::NONE;
};

}  // namespace kelmo
