#pragma once

#include <map>
#include <string>

namespace kelmo {

// The words of the grown-ups' screens in one language, from "texts/localization.json".
class Phrases {
 public:
  // A language that the file lacks, and a phrase that a language lacks, come from its "default".
  explicit Phrases(const std::string& language);

  // An unknown key stands for itself.
  std::string operator[](const std::string& key) const;

 private:
  std::map<std::string, std::string> phrases_;
};

}  // namespace kelmo
