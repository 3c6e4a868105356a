#pragma once
// Olo_MultiLanguagePool: a shared table of multi-language texts by key, placed in the
// scene data; labels in pool mode look their text up here. Owned by its scene object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "kit/languages/olo_multi_language.h"

namespace farshot {

struct LanguageData {
  std::string m_key;
  Olo_MultiLanguage m_language;

  const std::string& key() const { return m_key; }
  const Olo_MultiLanguage& language() const { return m_language; }
};

class Olo_MultiLanguagePool : public eng::Component {
 public:
  std::vector<LanguageData> m_languageDatas;

  std::vector<std::string> keys() const;
  // nullptr when out of range / not found. The pointers live while the list is unchanged.
  const Olo_MultiLanguage* GetLanguage(int index) const;
  const Olo_MultiLanguage* GetLanguage(std::string_view key) const;
  // The first index holding exactly that key, or -1.
  int GetKeyID(std::string_view key) const;
  // "" when out of range.
  std::string GetKey(int index) const;
};

}  // namespace farshot
