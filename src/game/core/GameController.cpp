#include "game/core/GameController.h"

#include "engine/StaticResets.h"
#include "game/core/SaveKeys.h"
#include "kit/PrefsSettings.h"
#include "platform/PreferencesStore.h"
#include "platform/SaveDataStore.h"

#include <cassert>

namespace game {

namespace {

using Key = kit::PrefsSettings::Key;

}  // namespace

std::optional<GameServices> GameController::services_;

void GameController::UseServices(const GameServices& services) {
    services_.emplace(services);
    engine::StaticResets::Register(&GameController::ResetStatics);
}

void GameController::ResetStatics() {
    services_.reset();
}

int GameController::CoinsCount() {
    return Services().settings.GetInt(Key::CoinsCountID);
}

void GameController::CollectCoins(int amount) {
    SetCoinsCount(CoinsCount() + amount);
}

void GameController::SpendCoins(int amount) {
    SetCoinsCount(CoinsCount() - amount);
}

int GameController::CurrentLevelId() {
    return Services().settings.GetInt(Key::CurrentLevelID);
}

int GameController::ActualLevelId() {
    return Services().settings.GetInt(Key::ActualLevelID);
}

int GameController::CarsSkinId() {
    return Services().settings.GetInt(Key::CarSkinID);
}

int GameController::EnvironmentSkinId() {
    return Services().settings.GetInt(Key::EnvironmentSkinID);
}

platform::LanguageType GameController::Language() const {
    if (IosBuild) {
        return platform::LanguageType::English;
    }
    return Services().saveData.LoadLanguage(SaveKeys::kLanguage, SelectedLanguage);
}

void GameController::SetLanguage(platform::LanguageType language) {
    Services().saveData.SaveLanguage(SaveKeys::kLanguage, language);
}

bool GameController::FirstLunch() {
    return Services().saveData.LoadBool(SaveKeys::kFirstLunch.name, SaveKeys::kFirstLunch.defaultValue);
}

void GameController::SetFirstLunch(bool value) {
    Services().saveData.SaveBool(SaveKeys::kFirstLunch.name, value);
}

int GameController::SpinnerCount() {
    return Services().saveData.LoadInt(SaveKeys::kSpinnerCount.name, SaveKeys::kSpinnerCount.defaultValue);
}

void GameController::SetSpinnerCount(int value) {
    Services().saveData.SaveInt(SaveKeys::kSpinnerCount.name, value);
}

int GameController::CounterToUnlockSpinner() {
    return Services().saveData.LoadInt(SaveKeys::kUnlockSpinner.name, SaveKeys::kUnlockSpinner.defaultValue);
}

void GameController::SetCounterToUnlockSpinner(int value) {
    Services().saveData.SaveInt(SaveKeys::kUnlockSpinner.name, value);
}

bool GameController::IsAdRemoved() {
    return Services().preferences.GetInt(SaveKeys::kRemoveAds.name, SaveKeys::kRemoveAds.defaultValue) == 1;
}

void GameController::SetCoinsCount(int value) {
    Services().settings.SetInt(Key::CoinsCountID, value);
}

void GameController::SetCurrentLevelId(int value) {
    Services().settings.SetInt(Key::CurrentLevelID, value);
}

void GameController::SetActualLevelId(int value) {
    Services().settings.SetInt(Key::ActualLevelID, value);
}

void GameController::SetCarsSkinId(int value) {
    Services().settings.SetInt(Key::CarSkinID, value);
}

void GameController::SetEnvironmentSkinId(int value) {
    Services().settings.SetInt(Key::EnvironmentSkinID, value);
}

const GameServices& GameController::Services() {
    assert(services_.has_value() && "GameController: the stores are used before UseServices");
    return *services_;
}

}  // namespace game
