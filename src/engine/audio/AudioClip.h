#pragma once
// A sound asset by name: the file it lives in and how long it lasts at pitch 1. The game only
// ever handles clips; the audio backend decodes the file the first time the clip plays and
// keeps the samples. Clips are shared and immutable; a null AudioClipPtr is "no clip" and
// plays nothing.

#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    // `length` in seconds; 0 when it is not known (such a clip counts as over at once).
    AudioClip(std::string name, std::string path, double length = 0.0);

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    double length() const { return length_; }

private:
    std::string name_;
    std::string path_;
    double length_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
