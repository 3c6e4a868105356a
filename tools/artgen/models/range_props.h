#pragma once
// What a shooting range is furnished with. Each stands on its origin (y = 0 is the ground)
// and faces -z, the shooter's side, unless said otherwise.
#include <string>

#include "models/mesh.h"

namespace artgen::models {

Model shootingBench();
Model sandbags();
// A square frame and backing board for a face of radius 1 centred on the origin (the target
// template scales it with the face); its post is a separate 1 m model scaled to reach the ground.
Model targetFrame();
Model targetPost();
// A white board on two posts with the distance in metres in dark numerals.
Model distanceBoard(const std::string& metres);
Model fence();
Model flagPole();
// The cloth, hung from its origin along +x (the game turns it downwind).
Model flag();

}  // namespace artgen::models
