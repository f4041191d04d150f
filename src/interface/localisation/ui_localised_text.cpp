/*
 * Picks a text file by language and puts its contents into a label. On waking, the language code
 * is worked out from the device's language and region and handed to SetLanguage, which can also be
 * called later with another code. A text that cannot be loaded is replaced by the English one, and
 * if that fails too, the label stays as it was.
 */
#include "interface/localisation/ui_localised_text.h"

#include <optional>

#include "engine/io/files.h"
#include "engine/io/log.h"
#include "engine/scene/scene_object.h"
#include "growth/tools/facade.h"

namespace kelmo {
namespace {

// The code comes from the environment and goes into a path.
bool IsLanguageCode(std::string_view code) {
  return std::ranges::all_of(code, [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'; });
}

std::optional<std::string> LoadText(std::string_view baseName, std::string_view code) {
  const std::string path = fmt::format("texts/{}_{}.txt", baseName, code);
  // A code with a slash, dot or digit is turned down before the path reaches any file access, and
  // counts as a missing file.
  if (!IsLanguageCode(code) || !Assets::Exists(path)) return std::nullopt;
  std::string text = Assets::ReadText(path);
  // Removes one newline at most, so a blank last line in the file survives.
  if (text.ends_with('\n')) text.pop_back();
  return text;
}

TextAnchor ForRightToLeft(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperLeft:
      return TextAnchor::UpperRight;
    case TextAnchor::MiddleLeft:
      return TextAnchor::MiddleRight;
    case TextAnchor::LowerLeft:
      return TextAnchor::LowerRight;
    default:
      return anchor;
  }
}

}  // namespace

std::string UILocalisedText::GetRegion() { return VimoGrowTool::Facade::DeviceText("Region"); }

std::string UILocalisedText::GetLanguageExtension() {
  return LanguageExtensionFor(VimoGrowTool::Facade::DeviceText("Language"), GetRegion());
}

std::string UILocalisedText::LanguageExtensionFor(const std::string& language, const std::string& region) {
  if (language == "pt") return "pt-" + region;
  // The region decides the script: "zh" with "SG" gives "zh-Hans", while "zh" with "TW" or an
  // empty region gives "zh-Hant".
  if (language == "zh") return region == "CN" || region == "SG" ? "zh-Hans" : "zh-Hant";
  return language == "in" ? "id" : language;  // Some devices still use the old code for Indonesian.
}

void UILocalisedText::SetLanguage(std::string_view languageExtension) {
  const std::string path = fmt::format("{}_{}", SourceFileBaseName, languageExtension);
  std::optional<std::string> text = LoadText(SourceFileBaseName, languageExtension);
  // Settled before the fallback, so an English text standing in for a missing Arabic one is
  // neither mirrored nor reordered.
  const bool rightToLeft = text && languageExtension == "ar";
  if (!text) {
    Log::Warning("Localised resource not found [{}], trying english version", path);
    text = LoadText(SourceFileBaseName, "en");
  }
  if (!text) {
    Log::Error("Localised resource not found, and english version not found either: {}", path);
    return;
  }
  // Setting Arabic twice is fine, since ForRightToLeft returns right-hand anchors unchanged.
  TextField->SetAnchor(rightToLeft ? ForRightToLeft(TextField->Anchor()) : initialTextAlignment_);
  TextField->SetText(rightToLeft ? Text::VisualOrder(*text) : *text);
}

void UILocalisedText::OnWake() {
  if (!TextField) TextField = Object().Get<Label>();
  // Has to be read before SetLanguage, which may replace the label's anchor with a mirrored one.
  initialTextAlignment_ = TextField->Anchor();
  SetLanguage(GetLanguageExtension());
}

}  // namespace kelmo
