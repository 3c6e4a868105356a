/*
 * Looks up multi-language records in one ordered list, by position or by key. A key is first
 * turned into an index by GetKeyID(), and the index overload then does the bounds check for both.
 * Inserting or reordering entries therefore changes what a stored index refers to, while keys keep
 * working.
 */
#include "kit/languages/olo_multi_language_pool.h"

#include "engine/scene/type_registry.h"

namespace farshot {

std::vector<std::string> Olo_MultiLanguagePool::keys() const {
  std::vector<std::string> out;
  out.reserve(m_languageDatas.size());
  for (const LanguageData& d : m_languageDatas) out.push_back(d.m_key);
  return out;
}

const Olo_MultiLanguage* Olo_MultiLanguagePool::GetLanguage(int index) const {
  if (index < 0 || index >= static_cast<int>(m_languageDatas.size())) return nullptr;
  return &m_languageDatas[static_cast<std::size_t>(index)].m_language;
}

const Olo_MultiLanguage* Olo_MultiLanguagePool::GetLanguage(std::string_view key) const {
  // An unknown key becomes -1, which the index overload answers with nullptr.
  return GetLanguage(GetKeyID(key));
}

int Olo_MultiLanguagePool::GetKeyID(std::string_view key) const {
  // A linear, case-sensitive scan; when a key occurs twice, the later entry can be reached only by
  // index.
  for (std::size_t i = 0; i < m_languageDatas.size(); ++i)
    if (m_languageDatas[i].m_key == key) return static_cast<int>(i);
  return -1;
}

std::string Olo_MultiLanguagePool::GetKey(int index) const {
  if (index < 0 || index >= static_cast<int>(m_languageDatas.size())) return {};
  return m_languageDatas[static_cast<std::size_t>(index)].m_key;
}

FARSHOT_REGISTER(Olo_MultiLanguagePool) {
  eng::registerRecord<LanguageData>("LanguageData")
      .field("m_key", &LanguageData::m_key)
      .field("m_language", &LanguageData::m_language);
  eng::registerComponent<Olo_MultiLanguagePool>("Olo_MultiLanguagePool")
      .field("m_languageDatas", &Olo_MultiLanguagePool::m_languageDatas);
}

}  // namespace farshot
