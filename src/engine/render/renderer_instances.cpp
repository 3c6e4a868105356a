// Instanced items: each copy is culled against the view on its own, takes the level of detail
// its distance from the viewer asks for, and the seen copies of each level go out together.
#include <algorithm>
#include <cmath>

#include "engine/render/frustum.h"
#include "engine/render/render_quality.h"
#include "engine/render/renderer.h"

namespace eng {

int Renderer::gatherCopies(const InstancedItem& item, const Frustum& frustum, glm::vec3 viewer) {
  const QualitySettings q = RenderQuality::settings();
  const std::vector<glm::mat4>& copies = *item.copies;
  const size_t levels = std::min<size_t>(item.levels.size(), 255);
  copyRuns_.assign(levels, {0, 0});
  copyLevel_.resize(copies.size());
  int left = 0;
  for (size_t i = 0; i < copies.size(); ++i) {
    uint8_t& level = copyLevel_[i] = 255;
    // Thinned evenly: the copies kept at a lower density are a subset of those at a higher one.
    if (q.density < 1.0f && std::fmod(static_cast<float>(i) * 0.618034f, 1.0f) >= q.density) continue;
    const glm::mat4& m = copies[i];
    const glm::vec3 centre(m * glm::vec4(item.localCentre, 1.0f));
    const float d2 = glm::dot(centre - viewer, centre - viewer);
    size_t l = 0;
    while (l < levels) {
      const float reach = item.levels[l].maxDistance * q.detailReach;
      if (d2 <= reach * reach) break;
      ++l;
    }
    if (l == levels || frustum.outside(centre, item.localRadius * maxScale(m))) {
      ++left;
      continue;
    }
    level = static_cast<uint8_t>(l);
    ++copyRuns_[l].second;
  }
  // Level by level, in copy order, after what earlier items put there this pass.
  size_t at = copyScratch_.size();
  for (auto& run : copyRuns_) {
    run.first = at;
    at += run.second;
  }
  copyScratch_.resize(at);
  std::vector<size_t> next(levels);
  for (size_t l = 0; l < levels; ++l) next[l] = copyRuns_[l].first;
  for (size_t i = 0; i < copies.size(); ++i)
    if (copyLevel_[i] != 255) copyScratch_[next[copyLevel_[i]]++] = copies[i];
  return left;
}

}  // namespace eng
