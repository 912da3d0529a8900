#include "app/SceneStatePlacements.h"

#include "app/Finger.h"
#include "app/GameSession.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/input/ScreenMetrics.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "game/level/Hint.h"
#include "game/level/LevelController.h"
#include "game/level/LevelObjectsSpawner.h"
#include "game/level/TutorialController.h"
#include "game/ui/GameUIController.h"
#include "kit/Level.h"
#include "kit/MovableController.h"
#include "kit/ObstacleController.h"
#include "scene/OpenPanels.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// Tenths of a pixel: steady from run to run, and finer than any pointer.
double Tenths(float value) {
    return std::round(static_cast<double>(value) * 10.0) / 10.0;
}

// The grid cells a box covers: world x is grid x, and cell (x, y) spans world z from rows-y-1 to
// rows-y. A car's box is its footprint 0.1 narrower, so rounding its edges gives its cells.
Json Cells(const engine::Bounds& box, int rows) {
    Json cells = Json::array();
    const int minX = static_cast<int>(std::round(box.min.x));
    const int maxX = static_cast<int>(std::round(box.max.x));
    const int minZ = static_cast<int>(std::round(box.min.z));
    const int maxZ = static_cast<int>(std::round(box.max.z));
    for (int z = maxZ - 1; z >= minZ; --z) {
        for (int x = minX; x < maxX; ++x) {
            cells.push_back({x, rows - 1 - z});
        }
    }
    return cells;
}

int PlacementIndex(const kit::Level& level, const kit::MovableController& car) {
    const std::vector<kit::MovableObjectData>& placements = level.MovableObjects();
    for (size_t i = 0; i < placements.size(); ++i) {
        if (car.Data() != nullptr && placements[i] == *car.Data()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The spawner's cars in its order: `index` is what swipe-car takes, `placement` the car's index in
// the level's own list (steady while others leave).
Json Point(const engine::Vector2& screen, const engine::ScreenMetrics& metrics) {
    const engine::Vector2 window = metrics.ToWindowPoint(screen);
    return {{"screen", {Tenths(screen.x), Tenths(screen.y)}},
            {"window", {Tenths(window.x), Tenths(window.y)}}};
}

Json CarsOnScreen(GameSession& session, const engine::Camera* camera, const engine::ScreenMetrics& metrics) {
    const Finger finger(session);
    const auto* events = session.runtime().services().Get<engine::EventSystem>();
    Json cars = Json::array();
    const kit::Level* level = game::LevelController::CurrentLevel;
    const auto& movables = game::LevelObjectsSpawner::movables;
    for (size_t i = 0; i < movables.size(); ++i) {
        const kit::MovableController* car = movables[i].Get();
        const auto* box = car != nullptr ? car->gameObject().GetComponent<engine::Collider>() : nullptr;
        if (box == nullptr || level == nullptr) {
            continue;
        }
        Json entry = {{"index", i},
                      {"placement", PlacementIndex(*level, *car)},
                      {"moving", car->IsMoving()},
                      {"leaving", car->isGoToFinish()},
                      {"cells", Cells(box->bounds(), level->Size().y)}};
        if (camera != nullptr) {
            if (const auto rect = camera->WorldBoxToScreenRect(box->bounds())) {
                entry.update(Placement(*rect, metrics));
            }
            if (const auto press = finger.PressPointOn(*car)) {
                entry["pressPoint"] = Point(*press, metrics);
                // A press there that the interface takes never reaches the car.
                entry["underInterface"] = events != nullptr && events->IsPointerOverUI(*press);
            }
        }
        cars.push_back(std::move(entry));
    }
    return cars;
}

Json ObstacleCells() {
    Json cells = Json::array();
    const kit::Level* level = game::LevelController::CurrentLevel;
    for (const auto& ref : game::LevelObjectsSpawner::obstacles) {
        const kit::ObstacleController* obstacle = ref.Get();
        const auto* box =
            obstacle != nullptr ? obstacle->gameObject().GetComponent<engine::Collider>() : nullptr;
        if (box != nullptr && level != nullptr && obstacle->gameObject().activeInHierarchy()) {
            for (const Json& cell : Cells(box->bounds(), level->Size().y)) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

bool Shown(const engine::GameObject& object) {
    return object.activeInHierarchy() && engine::CanvasGroup::GroupAlpha(object) > 0.0f;
}

bool OnScreenCanvas(const engine::RectTransform& rect) {
    const engine::Canvas* root = rect.rootCanvas();
    return root != nullptr && root->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
}

// The shown buttons under `parent` (the win panel's, lying on the lot, are hit through the camera
// instead and left out), each by name with its rectangle, appended to `buttons`.
void AddShownButtons(const engine::GameObject& parent, const engine::ScreenMetrics& metrics, Json& buttons) {
    for (const engine::Button* button : parent.GetComponentsInChildren<engine::Button>()) {
        const engine::RectTransform* rect = button->gameObject().GetComponent<engine::RectTransform>();
        if (rect == nullptr || !button->isActiveAndEnabled() || !Shown(button->gameObject()) ||
            !OnScreenCanvas(*rect)) {
            continue;
        }
        Json entry = {{"name", button->gameObject().name()}};
        entry.update(Placement(rect->ScreenRect(), metrics));
        buttons.push_back(std::move(entry));
    }
}

Json ButtonsOnScreen(const engine::Scene& scene, const engine::ScreenMetrics& metrics) {
    Json buttons = Json::array();
    for (const engine::GameObject* root : scene.RootObjects()) {
        AddShownButtons(*root, metrics, buttons);
    }
    return buttons;
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kSlack = 1.0f;  // a pixel's rounding
    return a.min.x + kSlack < b.max().x && b.min.x + kSlack < a.max().x && a.min.y + kSlack < b.max().y &&
           b.min.y + kSlack < a.max().y;
}

// What the screen canvases draw after the popup `object` (over it, then) on its card: the names
// of those visible graphics, outside the popup, whose rectangles cross the card, each once.
Json DrawnOver(const std::vector<engine::UIDrawItem>& drawn, const engine::GameObject& object,
               const engine::Rect& card) {
    Json over = Json::array();
    const engine::Transform& popup = object.transform();
    bool after = false;
    for (const engine::UIDrawItem& item : drawn) {
        const engine::Transform& at = item.graphic->gameObject().transform();
        if (&at == &popup || at.IsChildOf(popup)) {
            after = true;
            continue;
        }
        if (after && item.color.a > 0.0f && item.canvas != nullptr &&
            item.canvas->rootCanvas().renderMode() == engine::RenderMode::ScreenSpaceOverlay &&
            Overlap(item.screenRect, card)) {
            const std::string& name = item.graphic->gameObject().name();
            if (std::find(over.begin(), over.end(), name) == over.end()) {
                over.push_back(name);
            }
        }
    }
    return over;
}

// The shown input fields under `popup`, each by name with its rectangle, whether it has the
// keyboard and how many bytes it holds (never what: a field may hold a phone number).
Json FieldsOn(const engine::GameObject& popup, const engine::ScreenMetrics& metrics) {
    Json fields = Json::array();
    for (const engine::InputField* field : popup.GetComponentsInChildren<engine::InputField>()) {
        const engine::RectTransform* rect = field->gameObject().GetComponent<engine::RectTransform>();
        if (rect != nullptr && field->isActiveAndEnabled() && Shown(field->gameObject())) {
            Json entry = {{"name", field->gameObject().name()},
                          {"focused", field->isFocused()},
                          {"length", field->text().size()}};
            entry.update(Placement(rect->ScreenRect(), metrics));
            fields.push_back(std::move(entry));
        }
    }
    return fields;
}

// The shown, non-empty labels under `popup` other than the texts of buttons and fields.
Json LabelsOn(const engine::GameObject& popup, const engine::ScreenMetrics& metrics) {
    Json labels = Json::array();
    for (const engine::Text* text : popup.GetComponentsInChildren<engine::Text>()) {
        const engine::GameObject& object = text->gameObject();
        const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
        if (rect == nullptr || text->text().empty() || !text->isActiveAndEnabled() || !Shown(object)) {
            continue;
        }
        bool caption = false;
        for (const engine::Transform* at = &object.transform(); at != nullptr && !caption;
             at = at->parent()) {
            caption = at->gameObject().GetComponent<engine::Selectable>() != nullptr;
        }
        if (!caption) {
            Json entry = {{"name", object.name()}};
            entry.update(Placement(rect->ScreenRect(), metrics));
            labels.push_back(std::move(entry));
        }
    }
    return labels;
}

// Each open popup or panel of the screen canvases, for checking its layout: its card, its title
// (null when it has none), its shown buttons, fields and other labels, and what is drawn over its
// card.
Json PopupsOnScreen(engine::Runtime& runtime, const engine::ScreenMetrics& metrics) {
    Json popups = Json::array();
    const std::vector<engine::UIDrawItem> drawn = engine::CollectUIDrawList(runtime.scene());
    for (const scene::OpenPanel& panel : scene::OpenPanels(runtime)) {
        const engine::RectTransform* rect = panel.object->GetComponent<engine::RectTransform>();
        if (rect == nullptr || !OnScreenCanvas(*rect)) {
            continue;
        }
        const engine::Rect card = rect->ScreenRect();
        Json entry = {{"name", panel.description->name}};
        entry.update(Placement(card, metrics));
        const engine::Transform* title = panel.object->transform().Find("Title");
        const auto* titleRect =
            title != nullptr ? title->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        entry["title"] = titleRect != nullptr && Shown(title->gameObject())
                             ? Placement(titleRect->ScreenRect(), metrics)
                             : Json(nullptr);
        Json buttons = Json::array();
        AddShownButtons(*panel.object, metrics, buttons);
        entry["buttons"] = std::move(buttons);
        entry["fields"] = FieldsOn(*panel.object, metrics);
        entry["labels"] = LabelsOn(*panel.object, metrics);
        entry["drawnOver"] = DrawnOver(drawn, *panel.object, card);
        popups.push_back(std::move(entry));
    }
    return popups;
}

// The HUD's pieces as the eye sees them, for checking that none covers another or the lot: each
// shown element that draws something (an image or a label), and inside an element that draws
// nothing (a band, a slide's holder), the elements it holds.
void AddHudPieces(const engine::Transform& parent, const engine::ScreenMetrics& metrics, Json& hud) {
    for (const engine::Transform* child : parent.Children()) {
        const engine::GameObject& object = child->gameObject();
        const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
        if (rect == nullptr || !Shown(object)) {
            continue;
        }
        const engine::Graphic* graphic = object.GetComponent<engine::Graphic>();
        const engine::Rect screen = rect->ScreenRect();
        if (graphic == nullptr || !graphic->isActiveAndEnabled() || graphic->DisplayColor().a <= 0.0f ||
            screen.size.x <= 0.0f || screen.size.y <= 0.0f) {
            AddHudPieces(*child, metrics, hud);
            continue;
        }
        Json entry = {{"name", object.name()}};
        entry.update(Placement(screen, metrics));
        hud.push_back(std::move(entry));
    }
}

Json HudOnScreen(const engine::ScreenMetrics& metrics) {
    Json hud = Json::array();
    if (const game::GameUIController* controller = game::GameUIController::instance) {
        AddHudPieces(controller->transform(), metrics, hud);
    }
    return hud;
}

Json LotOnScreen(const engine::Camera* camera, const engine::ScreenMetrics& metrics) {
    const kit::Level* level = game::LevelController::CurrentLevel;
    if (camera == nullptr || level == nullptr) {
        return nullptr;
    }
    const engine::Bounds lot{
        {0.0f, 0.0f, 0.0f}, {static_cast<float>(level->Size().x), 0.0f, static_cast<float>(level->Size().y)}};
    const auto rect = camera->WorldBoxToScreenRect(lot);
    return rect ? Placement(*rect, metrics) : Json(nullptr);
}

// The tutorial's hand while a tutorial runs, with the car of its step (its index in the
// spawner's list) and how visible the hand is now (it fades out between glides).
Json TutorialPointer(const engine::ScreenMetrics& metrics) {
    const engine::Image* hand = game::TutorialController::PointerImage();
    const int step = game::TutorialController::CurrentStepId;
    const auto& steps = game::TutorialController::steps;
    // The hand shows a tutorial's step, or else a hint.
    const kit::MovableController* car = nullptr;
    if (game::TutorialController::Active() && step >= 0 && step < static_cast<int>(steps.size())) {
        car = steps[static_cast<size_t>(step)].movable.Get();
    } else if (game::TutorialController::HintShown() && game::Hint::Shown().has_value()) {
        car = game::Hint::Shown()->car.Get();
    }
    if (hand == nullptr || car == nullptr) {
        return nullptr;
    }
    const auto& movables = game::LevelObjectsSpawner::movables;
    int carIndex = -1;
    for (size_t i = 0; i < movables.size(); ++i) {
        if (movables[i].Get() == car) {
            carIndex = static_cast<int>(i);
        }
    }
    Json pointer = {{"car", carIndex},
                    {"alpha", Tenths(hand->color().a * engine::CanvasGroup::GroupAlpha(hand->gameObject()))}};
    pointer.update(Placement(hand->rectTransform()->ScreenRect(), metrics));
    return pointer;
}

}  // namespace

Json ScreenPlacements(GameSession& session) {
    engine::Runtime& runtime = session.runtime();
    const engine::Scene& scene = runtime.scene();
    const engine::ScreenMetrics* service = runtime.services().Get<engine::ScreenMetrics>();
    const engine::ScreenMetrics screen = service != nullptr ? *service : engine::ScreenMetrics();
    const engine::Camera* camera = engine::Camera::Main(scene);
    const auto* events = runtime.services().Get<engine::EventSystem>();
    Json placements;
    placements["screen"] = {{"size", {screen.width(), screen.height()}},
                            {"pixelsPerPoint", screen.pixelsPerPoint()}};
    placements["carsOnScreen"] = CarsOnScreen(session, camera, screen);
    placements["obstacleCells"] = ObstacleCells();
    placements["buttons"] = ButtonsOnScreen(scene, screen);
    placements["hud"] = HudOnScreen(screen);
    placements["popups"] = PopupsOnScreen(runtime, screen);
    placements["lot"] = LotOnScreen(camera, screen);
    placements["tutorialPointer"] = TutorialPointer(screen);
    placements["lastClicked"] = events != nullptr ? events->lastClicked() : "";
    return placements;
}

Json Placement(const engine::Rect& screen, const engine::ScreenMetrics& metrics) {
    const engine::Vector2 topLeft = metrics.ToWindowPoint({screen.min.x, screen.max().y});
    const engine::Vector2 size = screen.size / metrics.pixelsPerPoint();
    return {{"screenRect",
             {Tenths(screen.min.x), Tenths(screen.min.y), Tenths(screen.size.x), Tenths(screen.size.y)}},
            {"windowRect", {Tenths(topLeft.x), Tenths(topLeft.y), Tenths(size.x), Tenths(size.y)}}};
}

}  // namespace app
