/*
 * Owns the photo states and connects them to the scene. Setup hands them the viewfinder's parts,
 * Tick scales the viewfinder and updates the current state, and outside events go to that state
 * alone. A state that has no use for an event inherits an empty hook, so calls at other times do
 * nothing.
 */
#include "sharing/photo_capture/photo_capture_controller.h"

#include "engine/animation/animator.h"
#include "engine/scene/time.h"
#include "interface/touch/touch_input_system.h"
#include "sharing/photo_capture/capture_states.h"

namespace kelmo {
namespace {

constexpr float kHiddenScale = 4.05f;  // Takes the viewfinder past the screen's edges.

}  // namespace

using namespace PhotoCapture;

// Inactive must stay first, since StateSet starts in the first state listed.
struct PhotoCaptureController::Machine : StateSet<StateContext, State, Inactive, WaitingForCapture, Capture, Process,
                                                  Save, Flash, Present, WaitingForDismiss, PutAwayPhoto> {};

PhotoCaptureController::PhotoCaptureController(PhotoLogo logo) : machine_(std::make_unique<Machine>()) {
  machine_->context.Logo = std::move(logo);
}

// Defined here because destroying the unique_ptr needs the complete Machine, which the header only
// declares.
PhotoCaptureController::~PhotoCaptureController() = default;

void PhotoCaptureController::Setup() {
  SceneObject& object = Object();
  StateContext& context = machine_->context;
  // MoveViewFinder matches these to its directions by index, so the order must stay the same in
  // both.
  context.ViewFinderCorners = {&object.Part("TopLeftCorner"), &object.Part("TopRightCorner"),
                               &object.Part("BottomLeftCorner"), &object.Part("BottomRightCorner")};
  context.PreviewAnimator = object.Get<Animator>();
  context.Preview = &object.Part("Preview");
  context.Preview->SetActive(false);
  center_ = &object.Part("Center");

  // The scene's own scale is kept before it is enlarged; Tick eases back to it when shown.
  orgScale_ = object.LocalScale();
  object.SetLocalScale(orgScale_ * kHiddenScale);
}

void PhotoCaptureController::Tick() {
  const bool shown = !machine_->IsIn<Inactive>();
  Object().SetLocalScale(Lerp(Object().LocalScale(), shown ? orgScale_ : orgScale_ * kHiddenScale, 10 * Time::Delta()));
  center_->SetActive(shown);
  machine_->Update();
}

void PhotoCaptureController::Show() { machine_->context.Request<WaitingForCapture>(); }

// May cut a photo short, so it also undoes what the later states would have: the preview is put
// away, the animator is reset, and touch input, switched off at the shutter, comes back.
void PhotoCaptureController::Hide() {
  StateContext& context = machine_->context;
  context.Request<Inactive>();
  context.Preview->SetActive(false);
  context.PreviewAnimator->PlayState("hidden");
  TouchInputSystem::system->Reactivate();
}

bool PhotoCaptureController::IsBusy() const {
  return !machine_->IsIn<Inactive>() && !machine_->IsIn<WaitingForCapture>();
}

void PhotoCaptureController::OnCapture() { machine_->Current()._OnCapture(machine_->context); }
void PhotoCaptureController::OnPostRender() { machine_->Current()._OnPostRender(machine_->context); }
void PhotoCaptureController::OnPhotoDismissed() { machine_->Current()._OnPhotoDismissed(machine_->context); }

}  // namespace kelmo
