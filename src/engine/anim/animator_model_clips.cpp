// A model file's animations as the animator's clips: each glTF channel becomes a joint
// channel on the object the Model component builds for its node.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"

namespace eng {
namespace {

std::string nodePath(const ModelData& data, int node) {
  std::string path;
  for (int n = node; n >= 0; n = data.nodes[static_cast<size_t>(n)].parent)
    path = path.empty() ? data.nodes[static_cast<size_t>(n)].name : data.nodes[static_cast<size_t>(n)].name + "/" + path;
  return path;
}

JointChannel channelOf(const ModelData& data, const ModelAnimation& anim, const AnimationChannel& src) {
  JointChannel ch;
  ch.path = nodePath(data, src.node);
  ch.target = src.path == AnimationPath::Translation ? ChannelTarget::Translation
              : src.path == AnimationPath::Rotation  ? ChannelTarget::Rotation
                                                     : ChannelTarget::Scale;
  const AnimationSampler& s = anim.samplers[static_cast<size_t>(src.sampler)];
  ch.times = s.times;
  if (s.interpolation == AnimationInterpolation::CubicSpline) {
    // Keys without their tangents: the curve through the same values, sampled linearly.
    for (size_t k = 1; k < s.values.size(); k += 3) ch.values.push_back(s.values[k]);
  } else {
    ch.values = s.values;
    ch.interpolation = s.interpolation == AnimationInterpolation::Step ? ChannelInterpolation::Step
                                                                       : ChannelInterpolation::Linear;
  }
  return ch;
}

}  // namespace

void Animator::takeModelClips() {
  if (modelClipsTaken_ || !model) return;
  modelClipsTaken_ = true;
  const ModelData& data = *model;
  for (const ModelAnimation& anim : data.animations) {
    auto it = std::find_if(clips.begin(), clips.end(), [&](const AnimationClip& c) { return c.name == anim.name; });
    if (it == clips.end()) {
      clips.push_back({});
      it = std::prev(clips.end());
      it->name = anim.name;
    }
    if (!it->channels.empty()) continue;  // a copy of an animator that took them already
    it->length = anim.duration > 0 ? anim.duration : it->length;
    for (const AnimationChannel& c : anim.channels)
      if (c.node >= 0 && c.path != AnimationPath::Weights) it->channels.push_back(channelOf(data, anim, c));
  }
  for (const AnimationClip& c : clips)
    if (c.channels.empty() && c.tracks.empty() && !c.pose)
      log::error("Animator on '", sceneObject().name(), "': clip \"", c.name, "\" is not in ", model.name(),
                " and moves nothing");
}

}  // namespace eng
