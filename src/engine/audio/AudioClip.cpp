/*
 * Stores a clip's name and path, and turns negative or NaN lengths into 0.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::string path, double length)
    : name_(std::move(name)), path_(std::move(path)), length_(length > 0.0 ? length : 0.0) {}

}  // namespace engine
