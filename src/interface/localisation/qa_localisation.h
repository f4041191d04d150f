/*
 * Keeps an index into a fixed table of languages and shares it through a static instance.
 * NextLanguage moves the index, the static getters read the entry it points to, and the text
 * provider polls the display name, so no notification is needed.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/scene/component.h"

namespace kelmo {

class Label;

// Lets a tester step through the supported languages. The choice is only shown; it changes no text.
class QALocalisation final : public Component {
 public:
  struct Language {
    // Both views point at string literals, so they stay valid for the whole run and may be handed
    // out freely.
    std::string_view code;
    std::string_view displayName;
  };

  // The order is the order of stepping, and the first entry is the one in force at the start. The
  // size is written out: a new language needs a higher count, or the table does not compile.
  static constexpr std::array<Language, 22> kLanguages{{
      {"", "System Default"},
      {"en", "English"},
      {"pt-PT", "Portuguese"},
      {"da", "Danish"},
      {"fi", "Finnish"},
      {"fr", "French"},
      {"de", "German"},
      {"id", "Indonesian"},
      {"it", "Italian"},
      {"ko", "Korean"},
      {"nb", "Norwegian"},
      {"ru", "Russian"},
      {"zh-Hans", "Chinese (simplified)"},
      {"es", "Spanish"},
      {"sv", "Swedish"},
      {"th", "Thai"},
      {"zh-Hant", "Chinese (traditional)"},
      {"tr", "Turkish"},
      {"pt-BR", "Brazilian Portuguese"},
      {"ja", "Japanese"},
      {"ar", "Arabic"},
      {"nl", "Dutch"},
  }};

  static QALocalisation* Instance() { return instance; }
  static std::string_view CurrentLanguage() { return Current().code; }
  static std::string_view CurrentDisplayLanguage() { return Current().displayName; }

  // The remainder wraps the index: from 21, the last of 22, it goes to 22 % 22 = 0.
  void NextLanguage() { currentLanguage_ = (currentLanguage_ + 1) % kLanguages.size(); }

 private:
  // Without an instance the first entry is used, so the static getters can be called before a
  // component has woken.
  static const Language& Current() { return kLanguages[instance ? instance->currentLanguage_ : 0]; }
  // The component that woke last is the one the static getters read.
  void OnWake() override { instance = this; }

  static inline Handle<QALocalisation> instance;
  size_t currentLanguage_ = 0;
};

// Keeps the label on its object showing the tester's language.
class QALocalisationUITextProvider final : public Component {
  void OnWake() override;
  void OnUpdate() override;

  Label* uiText_ = nullptr;
};

}  // namespace kelmo
