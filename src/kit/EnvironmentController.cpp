#include "kit/EnvironmentController.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/TweenDriver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "kit/CoinsRain.h"
#include "kit/EnvironmentHooks.h"
#include "kit/EnvironmentProp.h"
#include "kit/EnvironmentWinPanel.h"
#include "kit/GameAudioController.h"
#include "kit/Level.h"

namespace kit {

namespace {

constexpr std::string_view kLogSource = "EnvironmentController";
constexpr std::array<RoadSide, 4> kSides = {RoadSide::Top, RoadSide::Right, RoadSide::Bottom, RoadSide::Left};
constexpr std::array<std::string_view, 4> kSideNames = {"Top", "Right", "Bottom", "Left"};

engine::Vector2 ToFloat(Vector2Int size) {
    return {static_cast<float>(std::max(size.x, 1)), static_cast<float>(std::max(size.y, 1))};
}

engine::GameObject& AddBox(engine::Scene& scene, engine::GameObject& parent, std::string name,
                           std::string_view tag, bool trigger) {
    engine::GameObject& object = scene.CreateGameObject(std::move(name), &parent);
    object.SetTag(std::string(tag));
    object.AddComponent<engine::BoxCollider>().isTrigger = trigger;
    return object;
}

void PlaceBox(engine::GameObject& object, const engine::Bounds& bounds) {
    object.transform().SetLocalPosition(bounds.Center());
    object.GetComponent<engine::BoxCollider>()->size = bounds.Size();
}

}  // namespace

EnvironmentController& EnvironmentController::CreateObject(engine::Scene& scene, engine::GameObject* parent,
                                                           int environmentSkinId) {
    engine::GameObject& object = scene.CreateGameObject("Environment", parent);
    return object.AddComponent<EnvironmentController>(environmentSkinId);
}

// [SECTION] Layout

void EnvironmentController::Init(const Level& level, bool clear) {
    transitionTween_.Kill();
    levelSize_ = level.Size();
    SetMeshSize(levelSize_);
    ApplyLayout(ToFloat(levelSize_));
    winPanel_->Init(levelSize_);
    // A rain still falling keeps its claim: the coins were won and are credited when it lands.
    winPanel_->HideWinCanvas();
    blendRoutine_.Stop();
    startPanelRoutine_.Stop();
    StartPanel* panel = FindStartPanel();
    if (clear) {
        SetBlend(1.0f);
        if (panel != nullptr) {
            panel->Init(level);
            panel->ShowStartPanel();
        }
    } else {
        SetBlend(0.0f);
        if (panel != nullptr) {
            panel->Hide();
        }
    }
}

void EnvironmentController::Init(const EnvironmentController& reference) {
    transitionTween_.Kill();
    levelSize_ = reference.levelSize_;
    SetMeshSize(levelSize_);
    ApplyLayout(ToFloat(levelSize_));
    blendRoutine_.Stop();
    SetBlend(reference.blendTarget_);

    winAmountOfCoins = reference.winAmountOfCoins;
    additionalCoinsAnimation = reference.additionalCoinsAnimation;
    creditedCoins_ = reference.creditedCoins_;
    awaitingCoins_ = reference.awaitingCoins_;
    transitionSinceWin_ = reference.transitionSinceWin_;
    if (reference.rainListener_ != nullptr) {
        *reference.rainListener_ = this;
    }
    reference.handedOver_ = true;

    winPanel_->Init(levelSize_);
    if (reference.winPanel_->IsShown()) {
        winPanel_->ShowWinCanvas(winAmountOfCoins);
        if (reference.winPanel_->ButtonsOffered()) {
            winPanel_->OfferButtons();
        }
    } else {
        winPanel_->HideWinCanvas();
    }

    const double guardLeft = reference.loseGuardUntil_ - runtime().clock().time();
    if (reference.LosePanelShow && guardLeft > 0.0) {
        GuardLoseEntry(guardLeft);
    }
    StartPanel* panel = FindStartPanel();
    const StartPanel* referencePanel = reference.FindStartPanel();
    if (panel != nullptr && referencePanel != nullptr) {
        panel->Init(*referencePanel);
    }
}

void EnvironmentController::NewLevelTransition(const Level& level) {
    transitionSinceWin_ = true;
    winPanel_->HideWinCanvas();
    const engine::Vector2 from = layoutSize_;
    levelSize_ = level.Size();
    const engine::Vector2 to = ToFloat(levelSize_);
    // The new mesh from the start, stretched to the old outline: the lot settles into its true
    // proportions as it reaches the new size, with nothing to swap at the end.
    SetMeshSize(levelSize_);
    ApplyLayout(from);
    winPanel_->Init(levelSize_);
    transitionTween_.Kill();
    transitionTween_ = runtime().tweens().Value(from, to, kTransitionDuration,
                                                [this](const engine::Vector2& size) { ApplyLayout(size); });
    transitionTween_.SetEase(engine::Ease::InOutQuad).SetTarget(*this);
    StartBlend(blend_, 0.0f);
}

// [SECTION] Start and play

void EnvironmentController::FirstTap() {
    if (StartPanel* panel = FindStartPanel(); panel != nullptr) {
        panel->FadeOut(kStartPanelFadeDuration);
        startPanelRoutine_.Start(*this, HideStartPanelAfterFade());
    }
    StartBlend(blend_, 0.0f);
    if (EnvironmentHooks* hooks = Hooks("no tutorial is shown"); hooks != nullptr) {
        hooks->ShowTutorials();
    }
}

engine::Routine EnvironmentController::BlendCoroutine(float from, float to) {
    blendTarget_ = to;
    const double start = runtime().clock().time();
    SetBlend(from);
    for (;;) {
        co_await engine::NextFrame();
        const float t = std::min(1.0f, static_cast<float>(runtime().clock().time() - start) / kBlendDuration);
        SetBlend(from + (to - from) * t);
        if (t >= 1.0f) {
            co_return;
        }
    }
}

void EnvironmentController::StartBlend(float from, float to) {
    blendRoutine_.Start(*this, BlendCoroutine(from, to));
}

// [SECTION] Win

void EnvironmentController::ShowWinPanel(const Level& level, int coins) {
    // An earlier win may still owe coins (a multiplied rain still falling when this level was
    // won): they are paid before this win's count starts over.
    CreditOutstandingCoins();
    winAmountOfCoins = coins;
    creditedCoins_ = 0;
    additionalCoinsAnimation = false;
    transitionSinceWin_ = false;
    awaitingCoins_ = true;
    if (EnvironmentHooks* hooks = Hooks("board input is left as it was"); hooks != nullptr) {
        hooks->SetTouchEnabled(false);
    }
    winPanel_->Init(level.Size());
    winPanel_->ShowWinCanvas(coins);
    RainCoins(coins);
}

void EnvironmentController::CollectCoins() {
    CreditOutstandingCoins();
}

void EnvironmentController::GetX3Click() {
    if (auto* audio = GameAudioController::Find(scene()); audio != nullptr) {
        audio->PlayButton();
    }
    if (EnvironmentHooks* hooks = Hooks("no multiplied-coins video"); hooks != nullptr) {
        hooks->ShowMultipliedCoinsVideo();
    }
}

void EnvironmentController::NextClick() {
    if (auto* audio = GameAudioController::Find(scene()); audio != nullptr) {
        audio->PlayButton();
    }
    if (EnvironmentHooks* hooks = Hooks("the next level does not start"); hooks != nullptr) {
        hooks->NextLevel();
    }
}

void EnvironmentController::RainCoins(int count) {
    std::shared_ptr<engine::Ref<EnvironmentController>> listener = rainListener_;
    auto gathered = [listener] {
        if (EnvironmentController* environment = listener->Get(); environment != nullptr) {
            environment->OnCoinsGathered();
        }
    };
    CoinsRain* rain = coinsRain != nullptr ? coinsRain : scene().FindObjectOfType<CoinsRain>();
    if (rain != nullptr) {
        rain->Rain(count, gathered);
        return;
    }
    engine::Log::Warning(kLogSource, "no coin rain in the scene: the coins count as gathered");
    // Not tied to this object: an environment that takes over hears the coins land.
    runtime().tweens().DelayedCall(0.0f, gathered);
}

void EnvironmentController::OnCoinsGathered() {
    EnvironmentHooks* hooks = Hooks("board input is left as it was");
    if (additionalCoinsAnimation) {
        additionalCoinsAnimation = false;
        awaitingCoins_ = false;
        if (hooks != nullptr) {
            hooks->SetTouchEnabled(true);
        }
        CreditOutstandingCoins();
        // The reward that multiplied the coins has normally moved on to the next level already;
        // starting it a second time would only restart its bounce-in.
        if (!transitionSinceWin_ && hooks != nullptr) {
            hooks->NextLevel();
        }
        return;
    }
    if (!awaitingCoins_) {
        return;
    }
    awaitingCoins_ = false;
    CreditOutstandingCoins();
    // The win screen's tap and the panel's buttons need board input: it was switched off while
    // the coins fell, and nothing else brings it back on the win screen.
    if (winPanel_->IsShown()) {
        winPanel_->OfferButtons();
        if (hooks != nullptr) {
            hooks->SetTouchEnabled(true);
        }
    }
}

// [SECTION] Lose

void EnvironmentController::ShowLosePanel(const Level& level) {
    if (LosePanelShow) {
        return;
    }
    GuardLoseEntry(kLoseGuardSeconds);
    if (EnvironmentHooks* hooks = Hooks("no lose popup"); hooks != nullptr) {
        hooks->ShowPreLose(level.TimerLimit);
        hooks->PlayLoseVoice();
    }
}

void EnvironmentController::hideLose() {
    if (EnvironmentHooks* hooks = Hooks("the lose popup stays"); hooks != nullptr) {
        hooks->HidePreLose();
    }
}

// [SECTION] Roads

engine::Vector3 EnvironmentController::GetFinishPosition(const engine::GameObject& road) const {
    // A road of this environment, or, by its name, of the one it replaced: during a skin change
    // both stand for a frame, and a car may enter the old one's trigger.
    RoadSide side = RoadSide::Left;
    for (std::size_t i = 0; i < kSides.size(); ++i) {
        if (roads_[i] == &road || (road.CompareTag(kRoadTag) && road.name() == roads_[i]->name())) {
            side = kSides[i];
        }
    }
    return transform().TransformPoint(LotGeometry::FinishPosition(side, layoutSize_));
}

engine::GameObject* EnvironmentController::Road(RoadSide side) const {
    return roads_[static_cast<std::size_t>(side)];
}

// [SECTION] Internals

void EnvironmentController::Awake() {
    rainListener_ = std::make_shared<engine::Ref<EnvironmentController>>(this);
    Build();
}

void EnvironmentController::OnDestroy() {
    // The scene may go (a language reload, the exit) while a win's coins still fall: the level
    // numbers have already moved on, so the coins are credited now rather than lost. An
    // environment that handed its win to a successor leaves the paying to it.
    if (!handedOver_) {
        CreditOutstandingCoins();
    }
}

EnvironmentHooks* EnvironmentController::Hooks(std::string_view purpose) const {
    EnvironmentHooks* hooks = runtime().services().Get<EnvironmentHooks>();
    if (hooks == nullptr) {
        engine::Log::Error(kLogSource, "no EnvironmentHooks service: " + std::string(purpose));
    }
    return hooks;
}

void EnvironmentController::Build() {
    engine::Scene& owner = scene();
    lot_ = &owner.CreateGameObject("Lot", &gameObject());
    lotRenderer_ = &lot_->AddComponent<engine::MeshRenderer>();
    lotRenderer_->SetCastShadow(false);
    SetMeshSize(meshSize_);
    for (std::size_t i = 0; i < kSides.size(); ++i) {
        const std::string side(kSideNames[i]);
        roads_[i] = &AddBox(owner, gameObject(), side + "Road", kRoadTag, true);
        borders_[i] = &AddBox(owner, gameObject(), side + "Border", kBorderTag, false);
    }
    winPanel_ = &EnvironmentWinPanel::CreateObject(owner, gameObject());
    winPanel_->NextButton()->onClick().AddListener([this] { NextClick(); });
    winPanel_->GetX3Button()->onClick().AddListener([this] { GetX3Click(); });
    ApplyLayout(layoutSize_);
    SetBlend(blend_);
    if (EnvironmentHooks* hooks = Hooks("the environment has no start panel"); hooks != nullptr) {
        hooks->CreateStartPanel(*this);
    }
}

StartPanel* EnvironmentController::FindStartPanel() const {
    auto* panel = gameObject().GetComponentInChildren<StartPanel>(true);
    if (panel == nullptr) {
        engine::Log::Warning(kLogSource, gameObject().name() + " has no start panel");
    }
    return panel;
}

void EnvironmentController::SetMeshSize(Vector2Int size) {
    meshSize_ = size;
    lotRenderer_->SetMeshId(LotMeshId(meshSize_));
    // The trees stand under the lot, so a transition's stretch carries them along with it.
    const std::vector<TreeSpot> spots = LotGeometry::TreeSpots(meshSize_);
    while (trees_.size() < spots.size()) {
        engine::GameObject& tree = scene().CreateGameObject("Tree", lot_);
        tree.AddComponent<engine::MeshRenderer>();
        tree.AddComponent<engine::BoxCollider>();
        tree.AddComponent<EnvironmentProp>();
        trees_.push_back(&tree);
    }
    for (std::size_t i = 0; i < trees_.size(); ++i) {
        engine::GameObject& tree = *trees_[i];
        // Off first: a tree cut short in its hop settles before it is moved.
        tree.SetActive(false);
        if (i >= spots.size()) {
            continue;
        }
        const TreeSpot& spot = spots[i];
        tree.transform().SetLocalPosition(spot.position);
        tree.GetComponent<engine::MeshRenderer>()->SetMeshId("prop:" + std::to_string(environmentSkinId_) +
                                                             ":" + std::to_string(spot.variant));
        auto* box = tree.GetComponent<engine::BoxCollider>();
        box->center = {0.0f, 0.55f * spot.scale, 0.0f};
        box->size = engine::Vector3(2.0f * LotGeometry::kTreeRadius, 1.1f, 2.0f * LotGeometry::kTreeRadius) *
                    spot.scale;
        tree.SetActive(true);
    }
}

void EnvironmentController::ApplyLayout(engine::Vector2 size) {
    layoutSize_ = size;
    const engine::Vector2 meshSize = ToFloat(meshSize_);
    lot_->transform().SetLocalScale({size.x / meshSize.x, 1.0f, size.y / meshSize.y});
    for (std::size_t i = 0; i < kSides.size(); ++i) {
        PlaceBox(*roads_[i], LotGeometry::RoadBounds(kSides[i], size));
        PlaceBox(*borders_[i], LotGeometry::BorderBounds(kSides[i], size));
    }
}

void EnvironmentController::SetBlend(float blend) {
    blend_ = std::clamp(blend, 0.0f, 1.0f);
    const float shade = 1.0f + (kMenuShade - 1.0f) * blend_;
    lotRenderer_->SetColor({shade, shade, shade, 1.0f});
}

void EnvironmentController::CreditOutstandingCoins() {
    const int owed = winAmountOfCoins - creditedCoins_;
    if (owed <= 0) {
        return;
    }
    if (EnvironmentHooks* hooks = Hooks("the coins of the win are not credited"); hooks != nullptr) {
        hooks->CollectCoins(owed);
        creditedCoins_ += owed;
    }
}

void EnvironmentController::GuardLoseEntry(double seconds) {
    LosePanelShow = true;
    loseGuardUntil_ = runtime().clock().time() + seconds;
    loseGuardRoutine_.Start(*this, ClearLoseGuard(seconds));
}

engine::Routine EnvironmentController::ClearLoseGuard(double seconds) {
    co_await engine::WaitSeconds(seconds);
    LosePanelShow = false;
}

engine::Routine EnvironmentController::HideStartPanelAfterFade() {
    co_await engine::WaitSeconds(kStartPanelFadeDuration);
    if (StartPanel* panel = FindStartPanel(); panel != nullptr) {
        panel->Hide();
    }
}

std::string EnvironmentController::LotMeshId(Vector2Int size) const {
    // The bare lot: its trees are objects of their own, so that a tap makes one hop.
    return "lot:" + std::to_string(environmentSkinId_) + ":" + std::to_string(size.x) + "x" +
           std::to_string(size.y) + ":bare";
}

}  // namespace kit
