/*
 * Gives tests one ordered record of lifecycle calls. Several components can share a journal, so
 * the order between them shows as well as the order within one.
 */
#pragma once
// A component that writes every entry point it receives to a shared journal, as "name:Entry".

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine::testing {

class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    bool throwInUpdate = false;
    bool recordUpdates = true;

protected:
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (recordUpdates) {
            Note("Update");
        }
        // The throw comes after the note, so the journal shows that Update was reached even when
        // it failed.
        if (throwInUpdate) {
            throw std::runtime_error("broken update");
        }
    }
    void FixedUpdate() override {
        if (recordUpdates) {
            Note("FixedUpdate");
        }
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    void Note(const char* entry) { journal_.push_back(label_ + ":" + entry); }

    // Only a reference is kept: the journal must outlive the component, whose OnDestroy still
    // writes to it.
    std::vector<std::string>& journal_;
    std::string label_;
};

}  // namespace engine::testing
