#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/text/label.h"

namespace kelmo {

// Fills a label with a text in the device's language, or else in English.
class UILocalisedText final : public Component {
 public:
  Label* TextField = nullptr;  // Null for the label on its own object.
  // Below "texts/", and without the "_" and the language's code.
  std::string SourceFileBaseName = "LocalisedText/import_error";

  static std::string GetRegion();
  static std::string GetLanguageExtension();
  static std::string LanguageExtensionFor(const std::string& language, const std::string& region);

  void SetLanguage(std::string_view languageExtension);

 private:
  void OnWake() override;

  TextAnchor initialTextAlignment_ = TextAnchor::MiddleCenter;
};

}  // namespace kelmo
