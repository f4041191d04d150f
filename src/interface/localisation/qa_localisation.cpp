/*
 * Finds the label on waking, then compares its text with the chosen language's name each update
 * and sets it only when they differ.
 */
#include "interface/localisation/qa_localisation.h"

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"

namespace kelmo {

void QALocalisationUITextProvider::OnWake() { uiText_ = Object().Get<Label>(); }

void QALocalisationUITextProvider::OnUpdate() {
  const std::string_view name = QALocalisation::CurrentDisplayLanguage();
  if (uiText_->GetText() != name) uiText_->SetText(std::string(name));
}

}  // namespace kelmo
