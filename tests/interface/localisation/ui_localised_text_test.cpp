/*
 * Gives a label texts in different languages and checks what it then shows, from the code worked
 * out for a device to the fallbacks for a missing text. The fixture sets English first and keeps
 * that text, and later checks compare the label with it to tell a real translation from a
 * fallback.
 */
#include "interface/localisation/ui_localised_text.h"

#include <gmock/gmock.h>

#include "engine/scene/scene_object.h"
#include "interface/localisation/qa_localisation.h"
#include "support/play.h"

namespace kelmo {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class LocalisedText : public Play {
 protected:
  void SetUp() override {
    OpenEmptyStage();
    SceneObject& object = SceneObject::Create("Text");
    label = &object.Add<Label>(TextStyle(), 100.f, TextAnchor::MiddleLeft);
    text = &object.Add<UILocalisedText>();
    text->SetLanguage("en");
    english = label->GetText();
    State();
  }

  Label* label = nullptr;
  UILocalisedText* text = nullptr;
  std::string english;
};

// The region counts for Portuguese and Chinese, where it picks the variant or the script, and is
// dropped for German: de with AT gives plain de. The code "in" is the old one for Indonesian and
// has to come out as id.
TEST_F(LocalisedText, TheDevicesLanguageAndRegionGiveTheCode) {
  for (const auto& [language, region, code] : {std::array{"pt", "BR", "pt-BR"},
                                               {"pt", "PT", "pt-PT"},
                                               {"zh", "CN", "zh-Hans"},
                                               {"zh", "SG", "zh-Hans"},
                                               {"zh", "TW", "zh-Hant"},
                                               {"in", "ID", "id"},
                                               {"de", "AT", "de"}})
    EXPECT_EQ(UILocalisedText::LanguageExtensionFor(language, region), code);
}

TEST_F(LocalisedText, EveryLanguageHasATextThatCanBeDrawn) {
  for (const auto& [code, name] : std::span(QALocalisation::kLanguages).subspan(1)) {
    SCOPED_TRACE(name);
    text->SetLanguage(code);
    // This holds both ways: English must match the kept text, and every other language must differ
    // from it, so one that quietly fell back to English fails here.
    EXPECT_EQ(label->GetText() == english, code == "en");
    EXPECT_TRUE(Text::CanDraw(label->GetText()));
    EXPECT_EQ(label->Anchor(), code == "ar" ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft);
  }
  text->SetLanguage("ar");
  EXPECT_THAT(label->GetText(), StartsWith(".\uFE93")) << "the full stop comes first, then a joined last letter";
}

TEST_F(LocalisedText, FallsBackToEnglishAndThenToWhatItShowed) {
  text->SetLanguage("xx");
  EXPECT_EQ(label->GetText(), english);
  EXPECT_THAT(State().log,
              ElementsAre("Localised resource not found [LocalisedText/import_error_xx], trying english version"));

  // With this base name there is no English text to fall back to either, so the label keeps what
  // it had, and the log names the language asked for.
  text->SourceFileBaseName = "missing";
  text->SetLanguage("de");
  EXPECT_EQ(label->GetText(), english);
  EXPECT_EQ(State().log.back(), "Localised resource not found, and english version not found either: missing_de");
}

TEST_F(LocalisedText, ACodeCannotLeadToAnotherFile) {
  // The base name and the code are joined with an underscore, so these two would spell
  // LocalisedText/import_error_de, a name built from another base name. The label must stay
  // English all the same.
  text->SourceFileBaseName = "LocalisedText/import";
  text->SetLanguage("error_de");
  EXPECT_EQ(label->GetText(), english);
}

TEST_F(LocalisedText, TheTestersChoiceGoesRound) {
  label->Object().Add<QALocalisationUITextProvider>();
  auto& cycler = SceneObject::Create("Cycler").Add<QALocalisation>();
  // The second row goes on from where the first stopped: 21 steps reach Dutch, and the 22nd wraps
  // round to the start of the list.
  for (const auto& [steps, shown] : {std::pair{21, "Dutch"}, {1, "System Default"}}) {
    for (int i = 0; i < steps; ++i) cycler.NextLanguage();
    Do("frames 2");
    EXPECT_EQ(label->GetText(), shown);
  }
}

}  // namespace
}  // namespace kelmo
