#pragma once

#include <any>
#include <functional>

#include "engine/scene/scene_object.h"

namespace kelmo {

// While one of these lives, new components wait to wake, so that a builder can wire their fields first.
class Building {
 public:
  Building();
  Building(const Building&) = delete;
  Building& operator=(const Building&) = delete;
  ~Building() noexcept(false);

 private:
  int exceptionsBefore_ = std::uncaught_exceptions();
};

// A way to make something any number of times. Its builder is given a fresh object, fills it in and returns the
// part that callers want: `JellyEye& BuildEye(SceneObject& object)`. T may be SceneObject.
template <class T>
class Template {
 public:
  Template() = default;
  Template(std::string name, std::function<T&(SceneObject&)> builder)
      : name_(std::move(name)), builder_(std::move(builder)) {}

  explicit operator bool() const { return builder_ != nullptr; }
  const std::string& Name() const { return name_; }

  // At the top of the scene, in the pose that the builder gives it.
  T& Instantiate() const {
    const Building building;
    return builder_(SceneObject::Create(name_));
  }

  T& Instantiate(const Vector3& position, const Quaternion& rotation = {}) const {
    const Building building;
    SceneObject& object = SceneObject::Create(name_);
    T& made = builder_(object);
    object.SetLocalPosition(position);
    object.SetLocalRotation(rotation);
    return made;
  }

  T& InstantiateUnder(SceneObject& parent) const {
    const Building building;
    return builder_(parent.AddChild(name_));
  }

 private:
  std::string name_;
  std::function<T&(SceneObject&)> builder_;
};

// What the game asks for by path, such as "Characters/Pimbo": templates, or any other value.
namespace Resources {

void AddAny(std::string path, std::any resource);
const std::any* FindAny(std::string_view path);

template <class T>
void Add(std::string path, T resource) {
  AddAny(std::move(path), std::move(resource));
}

// Null when there is nothing of exactly that type at the path.
template <class T>
const T* Load(std::string_view path) {
  return std::any_cast<T>(FindAny(path));
}

// The object is named after the last part of the path.
template <class T>
void AddTemplate(const std::string& path, std::function<T&(SceneObject&)> builder) {
  Add(path, Template<T>(path.substr(path.rfind('/') + 1), std::move(builder)));
}

template <class T>
const Template<T>* LoadTemplate(std::string_view path) {
  return Load<Template<T>>(path);
}

}  // namespace Resources
}  // namespace kelmo
