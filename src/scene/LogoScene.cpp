/*
 * Builds the start-up screen in two stages. Registration stores a lambda under the scene's name,
 * and the builder then fills one canvas back to front: background, mark, name, tagline. TaglineFor
 * reads the UiLibrary service and the saved language while the scene is being built, so the
 * service has to exist by then, not yet at registration.
 */
#include "scene/LogoScene.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SaveKeys.h"
#include "game/ui/MirelLogo.h"
#include "game/ui/MirelText.h"
#include "game/ui/SetFPS.h"
#include "platform/SaveDataStore.h"
#include "scene/SceneWidgets.h"
#include "scene/UiLibrary.h"

namespace scene {

namespace {

constexpr engine::Color kScreen{0.97f, 0.96f, 0.92f, 1.0f};
constexpr engine::Color kNameInk{0.1f, 0.22f, 0.46f, 1.0f};

// The line under the name, in the part of the player's language: the scene has no game
// controller for its label to ask, and the first launch's language is the saved default.
std::string TaglineFor(const GameSceneContext& context) {
    const auto* library = context.runtime.services().Get<UiLibrary>();
    // Without the library the label is still created, with empty text, so the rest of the screen
    // stands.
    if (library == nullptr) {
        engine::Log::Error("LogoScene",
                           "no interface texts (register \"Game\" first): the logo has no tagline");
        return {};
    }
    const std::string text = library->texts().Text("logo.tagline", "the logo scene");
    const size_t bar = text.find('|');
    // A text without a bar is shown whole in both languages.
    if (bar == std::string::npos) {
        return text;
    }
    const bool persian =
        context.services.saveData.Load(game::SaveKeys::kLanguage) == platform::LanguageType::Persian;
    // For "ab|cd" the bar is at 2: Persian gets "ab", any other saved language gets "cd", and the
    // bar itself is dropped.
    return persian ? text.substr(0, bar) : text.substr(bar + 1);
}

}  // namespace

void RegisterLogoScene(const GameSceneContext& context) {
    // The context is captured by copy because the lambda outlives this call and runs when the
    // scene is loaded.
    context.runtime.scenes().Register(kLogoSceneName,
                                      [context](engine::Scene& scene) { BuildLogoScene(scene, context); });
}

void BuildLogoScene(engine::Scene& scene, const GameSceneContext& context) {
    using widgets::Place;
    engine::Canvas& canvas = widgets::AddCanvas(scene, "LogoCanvas", 0);
    engine::GameObject& root = canvas.gameObject();
    // Far larger than any screen the canvas can have, so no window shows an edge.
    engine::RectTransform& screen = widgets::AddGroup(scene, "Screen", root);
    // 4 x 960 gives 3840 units a side.
    screen.SetSizeDelta({4.0f * widgets::kReferenceHeight, 4.0f * widgets::kReferenceHeight});
    screen.gameObject().AddComponent<engine::Image>().SetColor(kScreen);

    // Offsets are from the canvas centre with y upwards: the mark spans 200 down to -20 and the
    // name -25 down to -115, which leaves 5 units between them.
    widgets::AddIcon(scene, "Mark", root, Place{{0.5f, 0.5f}, {0.0f, 90.0f}, {220.0f, 220.0f}}, "logo");
    widgets::AddLabel(scene, "Name", root, Place{{0.5f, 0.5f}, {0.0f, -70.0f}, {480.0f, 90.0f}}, "Zelbar", 72,
                      kNameInk, engine::TextAnchor::MiddleCenter, true);
    widgets::AddLabel(scene, "Tagline", root, Place{{0.5f, 0.5f}, {0.0f, -135.0f}, {480.0f, 50.0f}},
                      TaglineFor(context), 30, widgets::colors::kInk);

    scene.CreateGameObject("MirelLogo").AddComponent<game::MirelLogo>();
    scene.CreateGameObject("SetFPS").AddComponent<game::SetFPS>();
}

}  // namespace scene
