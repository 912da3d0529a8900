/*
 * Runs the store screen: it fills two tabs with product cells, pages them to fit their frame and
 * turns clicks into purchases or selections. RefreshProducts builds the cells once a
 * StoreController exists and repaints them from its state. ShowTab and TurnPage then choose a
 * page, LayOut divides the content rectangle, and UpdatePageControls sets arrows and dots from the
 * result, so it has to run after LayOut. Both tabs share one cell list, which LayOut filters by
 * type. Balance and language come from the StoreHooks service, ownership and selection from the
 * StoreController.
 */
#include "kit/StoreUIController.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CreateUIObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kit/GameAudioController.h"
#include "kit/StoreController.h"
#include "kit/StoreHooks.h"

namespace kit {

namespace {

constexpr std::string_view kLogSource = "StoreUIController";
constexpr engine::Color kCellColor{0.98f, 0.97f, 0.93f, 1.0f};
constexpr engine::Color kInk{0.13f, 0.15f, 0.2f, 1.0f};
constexpr engine::Color kSelectedColor{0.24f, 0.72f, 0.38f, 1.0f};
constexpr engine::Color kMarkColor{1.0f, 0.8f, 0.2f, 1.0f};
constexpr engine::Color kDotColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kOtherDotColor{1.0f, 1.0f, 1.0f, 0.35f};
constexpr float kCornerRadius = 18.0f;
constexpr float kPriceIconSize = 28.0f;
constexpr float kDotSize = 14.0f;
constexpr float kDotSpacing = 12.0f;
// The cell's layout at its full size, in canvas units: the name along the top, the price or the
// selected mark along the bottom, the picture in the square between them.
constexpr float kLabelInset = 6.0f;
constexpr float kNameHeight = 44.0f;
constexpr float kPriceHeight = 40.0f;
constexpr float kMarkSize = 40.0f;

// A label's rectangle across the cell, along its top (anchorY 1) or its bottom (anchorY 0).
engine::RectTransform& PlaceLabel(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                                  float anchorY, float height) {
    engine::RectTransform& rect = engine::CreateUIObject(scene, name, &parent);
    rect.SetAnchors({0.0f, anchorY}, {1.0f, anchorY});
    rect.SetPivot({0.5f, anchorY});
    // The anchors span the cell's width, so the negative x is taken off it: 16 units, which leaves
    // 204 of a 220 cell.
    rect.SetSizeDelta({-2.0f * kLabelInset - 4.0f, height});
    // The pivot lies on the anchored edge, so the inset has to point inwards: down from the top,
    // up from the bottom.
    rect.SetAnchoredPosition({0.0f, anchorY > 0.5f ? -kLabelInset : kLabelInset});
    return rect;
}

void StyleLabel(engine::Text& text, int fontSize) {
    text.SetFontName(engine::FontLibrary::kBold);
    text.SetFontSize(fontSize);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(kInk);
    // Labels let the pointer through, so a click on the text still reaches the cell's button.
    text.SetRaycastTarget(false);
}

engine::Image& AddPlainImage(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                             const engine::Vector2& size, const std::string& sprite) {
    engine::RectTransform& rect = engine::CreateUIObject(scene, name, &parent);
    rect.SetSizeDelta(size);
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetRaycastTarget(false);
    return image;
}

// Activates the popup before setting the trigger, so the Animator is live when it is told to show.
// With an Animator, hiding only sets the trigger and leaves the object active here; without one
// the object is switched off at once.
void SetPopupShown(engine::GameObject* popup, bool shown) {
    if (popup == nullptr) {
        return;
    }
    if (shown) {
        popup->SetActive(true);
    }
    if (engine::Animator* animator = popup->GetComponent<engine::Animator>()) {
        animator->SetTrigger(shown ? UICanvasAbstract::kShowTrigger : UICanvasAbstract::kHideTrigger);
    } else if (!shown) {
        popup->SetActive(false);
    }
}

// Division rounded up, with at least one page even for an empty tab: 13 products at 6 a page give
// (13 + 5) / 6 = 3. perPage must not be zero; Tab starts it at 1 and LayOut keeps it at 1 or more.
int PagesFor(int count, int perPage) {
    return std::max(1, (count + perPage - 1) / perPage);
}

}  // namespace

void StoreUIController::OpenStore() {
    RefreshCoins();
    // Comes before ShowTab, which needs the cells and their count to lay out the page; this call
    // may be the one that builds them.
    RefreshProducts();
    if (UnlockNewScene) {
        UnlockNewScene = false;
        ShowTab(ProductType::EnvironmentSkin);
    } else {
        ShowTab(ProductType::CharacterSkin);
    }
    if (StoreHooks* hooks = Hooks()) {
        UpdateSpinnerNotf(hooks->SpinnerCount());
    }
    Show();
}

void StoreUIController::CloseStore() {
    PlayButtonSound();
    SetPopupShown(noCoinsPopup, false);
    Hide();
}

void StoreUIController::ShowCarSkins() {
    PlayButtonSound();
    ShowTab(ProductType::CharacterSkin);
}

void StoreUIController::ShowEnvironmentSkins() {
    PlayButtonSound();
    ShowTab(ProductType::EnvironmentSkin);
}

void StoreUIController::onSpinnerButtonClick() {
    StoreHooks* hooks = Hooks();
    // Without hooks the language is unknown, so the click ends here as it does for a language
    // other than Persian.
    if (hooks == nullptr || hooks->Language() != platform::LanguageType::Persian) {
        return;
    }
    if (SpinnerPanel == nullptr) {
        engine::Log::Warning(kLogSource, "onSpinnerButtonClick: no prize wheel in the scene");
        return;
    }
    SpinnerPanel->SetActive(true);
}

void StoreUIController::GetCoinsForAds() {
    PlayButtonSound();
    if (StoreHooks* hooks = Hooks()) {
        hooks->ShowRewardedVideoForCoins();
    }
}

void StoreUIController::OnProductClick(ProductType type, int id) {
    StoreController* store = Store();
    // The cell hands over only type and id, so the product is looked up again on each click. Store
    // has already logged an error when there is no StoreController; the warning below then follows
    // as well.
    const StoreProduct* product = store != nullptr ? store->FindProduct(type, id) : nullptr;
    if (product == nullptr) {
        engine::Log::Warning(kLogSource, "OnProductClick: no product " + std::to_string(id));
        return;
    }
    PlayButtonSound();
    // Only a lack of coins ends early. Any other result falls through to the refresh, which
    // repaints all cells because the one that loses the mark changes along with the one that gains
    // it.
    if (store->BuyOrSelect(*product) == StoreController::PurchaseResult::NotEnoughCoins) {
        SetPopupShown(noCoinsPopup, true);
        return;
    }
    RefreshCoins();
    RefreshProducts();
}

void StoreUIController::CloseNoCoinsPopup() {
    PlayButtonSound();
    SetPopupShown(noCoinsPopup, false);
}

void StoreUIController::ShowNextPage() {
    PlayButtonSound();
    TurnPage(1);
}

void StoreUIController::ShowPreviousPage() {
    PlayButtonSound();
    TurnPage(-1);
}

void StoreUIController::UpdateSpinnerNotf(int spinnerCount) {
    if (SpinnerNotf == nullptr) {
        return;
    }
    if (spinnerCount <= 0) {
        SpinnerNotf->SetActive(false);
        return;
    }
    SpinnerNotf->SetActive(true);
    if (engine::Text* label = SpinnerNotf->GetComponentInChildren<engine::Text>(true)) {
        label->SetText(std::to_string(spinnerCount));
    }
}

void StoreUIController::RefreshCoins() {
    // Fetched before the text field is tested, so missing hooks are logged even on a screen
    // without a balance label.
    StoreHooks* hooks = Hooks();
    if (CoinsAmountText != nullptr && hooks != nullptr) {
        CoinsAmountText->SetText(std::to_string(hooks->CoinsCount()));
    }
}

void StoreUIController::RefreshProducts() {
    // Runs once. While there is no StoreController the flag stays false and a later refresh tries
    // again. Afterwards the tabs keep the content pointers copied here, so assigning the public
    // fields later does not move the cells, and products added to the store later get none.
    if (!cellsBuilt_ && StoreController::instance != nullptr) {
        cellsBuilt_ = true;
        carTab_.content = carSkinsContent;
        environmentTab_.content = environmentSkinsContent;
        BuildCells(carTab_, ProductType::CharacterSkin);
        BuildCells(environmentTab_, ProductType::EnvironmentSkin);
    }
    UpdateCells();
}

int StoreUIController::ShownPage() const {
    return TabOf(shownTab_).page;
}

int StoreUIController::PageCount() const {
    const Tab& tab = TabOf(shownTab_);
    return PagesFor(tab.count, tab.perPage);
}

std::string StoreUIController::PictureSprite(ProductType type, int id) {
    return std::string(type == ProductType::CharacterSkin ? "skin:car:" : "skin:environment:") +
           std::to_string(id);
}

void StoreUIController::Awake() {
    UICanvasAbstract::Awake();
    SetShownImmediately(false);
}

void StoreUIController::Start() {
    RefreshProducts();
    // Uses the remembered tab rather than a fixed one, so an OpenStore that ran earlier keeps its
    // choice.
    ShowTab(shownTab_);
}

void StoreUIController::Update() {
    if (!cellsBuilt_) {
        return;
    }
    // A resized window changes the content's rectangle: the cells are fitted again.
    const Tab& tab = TabOf(shownTab_);
    // Only the shown tab is watched; the other is fitted by ShowTab when it opens. laidOutFor
    // starts at -1, which no real size equals, so a tab that was never laid out is caught here
    // too.
    if (tab.content != nullptr && tab.content->size() != tab.laidOutFor) {
        LayOut(shownTab_);
        UpdatePageControls();
    }
    const auto* input = runtime().services().Get<engine::InputSystem>();
    // An open popup holds the page keys back, so the grid does not turn behind it.
    const bool popupOpen = noCoinsPopup != nullptr && noCoinsPopup->activeInHierarchy();
    if (input == nullptr || !IsShown() || popupOpen) {
        return;
    }
    // The keys turn the way the buttons on their side do: in Persian the next page is on the left.
    const int forward = RightToLeft() ? -1 : 1;
    // The keys call TurnPage directly and so make no button sound. When both go down in one frame,
    // Right wins.
    if (input->KeyDown(engine::Key::Right)) {
        TurnPage(forward);
    } else if (input->KeyDown(engine::Key::Left)) {
        TurnPage(-forward);
    }
}

StoreHooks* StoreUIController::Hooks() const {
    StoreHooks* hooks = runtime().services().Get<StoreHooks>();
    if (hooks == nullptr) {
        engine::Log::Error(kLogSource, "no store hooks: the store screen cannot reach the game");
    }
    return hooks;
}

StoreController* StoreUIController::Store() const {
    // Meant for actions that cannot go on without a store. Code that merely refreshes reads
    // StoreController::instance itself and skips quietly when it is null.
    if (StoreController::instance == nullptr) {
        engine::Log::Error(kLogSource, "no StoreController in the scene");
    }
    return StoreController::instance;
}

bool StoreUIController::RightToLeft() const {
    // Asks for the service directly instead of through Hooks, which would log an error at every
    // layout and every frame the store is shown. Without hooks the layout runs left to right.
    const StoreHooks* hooks = runtime().services().Get<StoreHooks>();
    return hooks != nullptr && hooks->Language() == platform::LanguageType::Persian;
}

void StoreUIController::ShowTab(ProductType type) {
    shownTab_ = type;
    if (carSkinsContent != nullptr) {
        carSkinsContent->gameObject().SetActive(type == ProductType::CharacterSkin);
    }
    if (environmentSkinsContent != nullptr) {
        environmentSkinsContent->gameObject().SetActive(type == ProductType::EnvironmentSkin);
    }
    if (carTabButton != nullptr) {
        carTabButton->SetColor(type == ProductType::CharacterSkin ? activeTabColor : inactiveTabColor);
    }
    if (environmentTabButton != nullptr) {
        environmentTabButton->SetColor(type == ProductType::EnvironmentSkin ? activeTabColor
                                                                            : inactiveTabColor);
    }
    // The tab opens where its selected product is.
    Tab& tab = TabOf(type);
    // This first pass brings perPage up to date with the current rectangle; the page below is
    // worked out from it and needs a second pass. With 6 cells a page, the selected product at
    // index 7 gives page 7 / 6 = 1. The index matches the cells because BuildCells walked the same
    // product list. With nothing selected the tab keeps its last page.
    LayOut(type);
    if (StoreController* store = StoreController::instance) {
        int index = 0;
        for (const StoreProduct& product : store->Products(type)) {
            if (store->IsSelected(product)) {
                tab.page = index / tab.perPage;
                LayOut(type);
                break;
            }
            ++index;
        }
    }
    UpdatePageControls();
}

void StoreUIController::TurnPage(int by) {
    Tab& tab = TabOf(shownTab_);
    const int pages = PagesFor(tab.count, tab.perPage);
    // The remainder of a negative number is negative in C++, so pages is added before the second
    // remainder: from page 0 of 3, one step back gives -1, then 2.
    tab.page = ((tab.page + by) % pages + pages) % pages;
    LayOut(shownTab_);
    UpdatePageControls();
}

void StoreUIController::BuildCells(Tab& tab, ProductType type) {
    StoreController* store = StoreController::instance;
    if (tab.content == nullptr || store == nullptr) {
        return;
    }
    for (const StoreProduct& product : store->Products(type)) {
        engine::RectTransform& rect = engine::CreateUIObject(scene(), "Skin_" + std::to_string(product.id()),
                                                             &tab.content->gameObject());
        // Anchor and pivot are both the top left corner, so LayOut can place a cell by its offset
        // from the content's corner, with y negative going down.
        rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect.SetPivot({0.0f, 1.0f});
        rect.SetSizeDelta({cellSize, cellSize});
        Cell cell{type, product.id(), &rect, nullptr, nullptr, nullptr};
        cell.background = &rect.gameObject().AddComponent<engine::Image>();
        cell.background->SetSprite("rounded");
        cell.background->SetType(engine::ImageType::Sliced);
        cell.background->SetBorder(engine::Vector4(kCornerRadius));
        engine::Button& button = rect.gameObject().AddComponent<engine::Button>();
        const int id = product.id();
        // Captures the id by value, since the loop's product reference is gone by the time of a
        // click.
        button.onClick().AddListener([this, type, id] { OnProductClick(type, id); });

        engine::Text& name =
            AddText(PlaceLabel(scene(), "Name", rect.gameObject(), 1.0f, kNameHeight).gameObject());
        StyleLabel(name, 22);
        name.SetText(product.name());
        // What the two label strips and the insets leave of the height: 220 - 12 - 44 - 40 = 124.
        const float pictureSide = cellSize - 2.0f * kLabelInset - kNameHeight - kPriceHeight;
        // The name strip is 4 units taller than the price strip, so the middle of the gap between
        // them lies 2 units below the cell's centre.
        AddPlainImage(scene(), "Picture", rect.gameObject(), engine::Vector2(pictureSide),
                      PictureSprite(type, product.id()))
            .rectTransform()
            ->SetAnchoredPosition({0.0f, (kPriceHeight - kNameHeight) * 0.5f});

        engine::Text& price =
            AddText(PlaceLabel(scene(), "Price", rect.gameObject(), 0.0f, kPriceHeight).gameObject());
        StyleLabel(price, 24);
        price.SetText(std::to_string(product.price()));
        // Replaces the position PlaceLabel gave, so the bottom inset is repeated. The text moves
        // 14 units right to make room for the coin on its left.
        price.rectTransform()->SetAnchoredPosition({kPriceIconSize * 0.5f, kLabelInset});
        AddPlainImage(scene(), "Coin", price.gameObject(), engine::Vector2(kPriceIconSize), "icon:coin")
            .rectTransform()
            ->SetAnchoredPosition({-kPriceIconSize * 2.0f, 0.0f});
        // The coin is a child of the label, so switching this one object hides both.
        cell.price = &price.gameObject();

        engine::Image& mark =
            AddPlainImage(scene(), "Selected", rect.gameObject(), engine::Vector2(kMarkSize), "icon:star");
        mark.SetColor(kMarkColor);
        mark.rectTransform()->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        // Centred in the price strip, 6 + 20 = 26 units above the cell's bottom edge.
        mark.rectTransform()->SetAnchoredPosition({0.0f, kLabelInset + kPriceHeight * 0.5f});
        cell.selectedMark = &mark.gameObject();
        cells_.push_back(cell);
        // Paging relies on this count, so it has to grow with every cell added for the tab.
        ++tab.count;
    }
}

engine::Text& StoreUIController::AddText(engine::GameObject& object) {
    // Consulted only while cells are built, so addLabel must be set before the first
    // RefreshProducts that finds a store.
    return addLabel ? addLabel(object) : object.AddComponent<engine::Text>();
}

void StoreUIController::LayOut(ProductType type) {
    Tab& tab = TabOf(type);
    if (tab.content == nullptr) {
        return;
    }
    const engine::Vector2 area = tab.content->size();
    // Recorded on every pass, so Update does not fit the same size again.
    tab.laidOutFor = area;
    // Whole cells only: as large as cellSize allows and smaller when not one would fit.
    const float cell = std::max(1.0f, std::min({cellSize, area.x, area.y}));
    const float step = cell + cellSpacing;
    // The last cell needs no gap after it, so one spacing is added before dividing. An area of
    // 1000 x 500 with cells of 220 and gaps of 24 gives 1024 / 244 = 4 columns and 524 / 244 = 2
    // rows, 8 cells a page.
    const int columns = std::max(1, static_cast<int>((area.x + cellSpacing) / step));
    const int rows = std::max(1, static_cast<int>((area.y + cellSpacing) / step));
    tab.perPage = columns * rows;
    // A larger window fits more cells on a page and can leave fewer pages than before, so the old
    // page number is pulled back into range.
    tab.page = std::clamp(tab.page, 0, PagesFor(tab.count, tab.perPage) - 1);
    // The rows and columns a full page uses are centred, the same on every page; Persian reads
    // from the right, so its first column is there.
    const int usedColumns = std::min(columns, std::max(tab.count, 1));
    // PagesFor serves as a rounded-up division here: 3 products in 4 columns use 3 columns and 1
    // row.
    const int usedRows = std::min(rows, PagesFor(tab.count, columns));
    // Each step includes a gap, and the one after the last cell is added back. In the 1000 x 500
    // example left is (1000 - 976 + 24) / 2 = 24 and top is -18.
    const float left = (area.x - static_cast<float>(usedColumns) * step + cellSpacing) * 0.5f;
    const float top = -(area.y - static_cast<float>(usedRows) * step + cellSpacing) * 0.5f;
    // Cells are scaled, not resized, so labels and picture shrink together: a cell of 110 from 220
    // is drawn at 0.5.
    const float scale = cell / cellSize;
    const bool rightToLeft = RightToLeft();
    int index = 0;
    for (const Cell& c : cells_) {
        // index counts only this tab's living cells, so a cell whose object is gone leaves no hole
        // in the grid.
        if (c.type != type || !c.rect) {
            continue;
        }
        // Index 13 at 8 a page is slot 5: column 1, row 1 of 4 columns, or column 2 when read from
        // the right. It is shown only on page 13 / 8 = 1.
        const int slot = index % tab.perPage;
        const int column = rightToLeft ? usedColumns - 1 - slot % columns : slot % columns;
        const int row = slot / columns;
        c.rect->SetAnchoredPosition(
            {left + static_cast<float>(column) * step, top - static_cast<float>(row) * step});
        c.rect->transform().SetLocalScale({scale, scale, 1.0f});
        c.rect->gameObject().SetActive(index / tab.perPage == tab.page);
        ++index;
    }
}

void StoreUIController::UpdatePageControls() {
    const Tab& tab = TabOf(shownTab_);
    const int pages = PagesFor(tab.count, tab.perPage);
    if (previousPageButton != nullptr) {
        previousPageButton->SetActive(pages > 1);
    }
    if (nextPageButton != nullptr) {
        nextPageButton->SetActive(pages > 1);
    }
    if (pageDots == nullptr) {
        return;
    }
    // Dots are only ever added; when the pages become fewer, the surplus ones are hidden below and
    // used again later.
    while (static_cast<int>(dots_.size()) < pages) {
        engine::Image& dot = AddPlainImage(scene(), "Page_" + std::to_string(dots_.size() + 1),
                                           pageDots->gameObject(), engine::Vector2(kDotSize), "circle");
        dots_.emplace_back(&dot);
    }
    const bool rightToLeft = RightToLeft();
    const float step = kDotSize + kDotSpacing;
    // Centres the row on the container: 3 pages with a step of 26 put the dots at -26, 0 and 26.
    // Right to left negates each position, so the first page's dot is on the right.
    const float first = -0.5f * static_cast<float>(pages - 1) * step;
    for (int i = 0; i < static_cast<int>(dots_.size()); ++i) {
        engine::Image* dot = dots_[static_cast<std::size_t>(i)].Get();
        if (dot == nullptr) {
            continue;
        }
        dot->gameObject().SetActive(pages > 1 && i < pages);
        const float along = first + static_cast<float>(i) * step;
        dot->rectTransform()->SetAnchoredPosition({rightToLeft ? -along : along, 0.0f});
        dot->SetColor(i == tab.page ? kDotColor : kOtherDotColor);
    }
}

void StoreUIController::UpdateCells() {
    StoreController* store = StoreController::instance;
    if (store == nullptr) {
        return;
    }
    for (const Cell& cell : cells_) {
        const StoreProduct* product = store->FindProduct(cell.type, cell.id);
        // The cell's references can become empty when its objects are destroyed, so they are
        // tested on each pass.
        if (product == nullptr || !cell.background || !cell.price || !cell.selectedMark) {
            continue;
        }
        const bool selected = store->IsSelected(*product);
        cell.background->SetColor(selected ? kSelectedColor : kCellColor);
        cell.price->SetActive(!store->IsUnlocked(*product));
        cell.selectedMark->SetActive(selected);
    }
}

void StoreUIController::PlayButtonSound() const {
    if (GameAudioController* audio = GameAudioController::Find(scene())) {
        audio->PlayButton();
    }
}

}  // namespace kit
