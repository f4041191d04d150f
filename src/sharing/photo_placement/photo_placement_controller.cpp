/*
 * Runs the placement of a photo as a state machine whose states share one context. The scene's
 * parts go into that context on construction, Setup puts them out of sight, and each Tick updates
 * the machine. The calls for showing, hiding and placing request a state, cancel, or pass a press
 * to the current state, so the work itself happens in the states.
 */
#include "sharing/photo_placement/photo_placement_controller.h"

#include "engine/animation/animator.h"
#include "engine/graphics/mesh_renderer.h"
#include "sharing/photo_capture/photo_buttons.h"
#include "sharing/photo_placement/placement_states.h"

namespace kelmo {

using namespace PhotoPlacement;

struct PhotoPlacementController::Machine
    : StateSet<StateContext, State, Inactive, SelectPhoto, VisualiseSearch, CodeFound, CodeNotFound,
               CreatePlacementTexture, WaitingForPlacement, DoPlacement> {};

PhotoPlacementController::PhotoPlacementController(Parts parts) : machine_(std::make_unique<Machine>()) {
  static_cast<Parts&>(machine_->context) = std::move(parts);
}

PhotoPlacementController::~PhotoPlacementController() = default;

void PhotoPlacementController::Setup() {
  const Parts& parts = machine_->context;
  parts.PlacementMesh->SetEnabled(false);
  parts.PlacementSearchBg->SetEnabled(false);
  parts.PlaceButton->SetHidden(true, true);
  for (SceneObject* part :
       {parts.PlacementFrame, parts.BackgroundButton, parts.PhotoToStampEffect, &parts.StampEffect->Object()}) {
    part->SetActive(false);
  }
}

void PhotoPlacementController::Tick() { machine_->Update(); }

void PhotoPlacementController::Show(std::shared_ptr<Texture> photo) {
  // Set before the request, because SelectPhoto takes the photo out of the context as it starts;
  // null sends it to the album.
  machine_->context.PhotoToPlace = std::move(photo);
  machine_->context.Request<SelectPhoto>();
}

bool PhotoPlacementController::ReadAhead(const std::shared_ptr<Texture>& photo, const Image& saltImage) {
  return ReadPhoto::Ahead(photo, saltImage);
}

void PhotoPlacementController::Hide() { machine_->context.Request<Inactive>(); }
// Only WaitingForPlacement answers this; in the other states the press does nothing.
void PhotoPlacementController::OnPlace() { machine_->Current()._OnPlace(machine_->context); }
void PhotoPlacementController::OnClose() { machine_->context.Cancel(); }
void PhotoPlacementController::OnOpenAlbum() { machine_->context.Request<SelectPhoto>(); }

}  // namespace kelmo
