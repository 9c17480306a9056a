/*
 * Builds a board from tile data and plays it one tap at a time. Prepare clones the tiles, looks up
 * their parts and uncovers the clues, and Setup then wires clicks to the tiles whose clue number
 * is 0. A tap locks the board and either crosses an empty tile or sends the mouse to a bomb, where
 * RevealTile counts it. ResumeGameplayAfterDelay unlocks the board, except after the last bomb,
 * which completes the stage. Click handlers and the current-tile pointers refer to elements of
 * tileConfigurations, so that list must not be resized after Prepare.
 */
#include "engine/base/log.h"
#include "engine/text/world_text.h"
#include "levels/kit/stage.h"

namespace pondero {

// A field of covered tiles built as the stage is first shown. Clues count the bombs on the tiles
// around them; a tapped bomb has the mouse run over and sit on it, and a tapped empty tile is
// crossed and counted wrong, and play goes on. All three stages play the same way: only their
// boards differ.
class Level53Minefield : public Stage {
 public:
  enum class MouseState { Idle, Moving, Bomb, Empty };

  // GenerateGrid sets tileTransform and InitializeTile looks up the parts. A part that is not
  // found stays empty, so code that uses one tests it first.
  struct TileData {
    // A bomb needs clueNumber 0: with another value its toucher stays off while _totalBombs still
    // counts it, and the stage could not be completed.
    bool hasBomb = false;
    int clueNumber = 0;  // shown from the start if above 0; -1 is a hole
    std::string optionLetter;
    RECORD_FIELDS(hasBomb, clueNumber, optionLetter)

    Ref<Object> tileTransform;
    OptionalRef<Toucher> toucher;
    OptionalRef<Sprite> coveredSprite, centerSprite, bombSprite, crossmarkSprite;
    OptionalRef<WorldText> optionLabel, clueNumberText;
    bool isRevealed = false;
  };

  struct ClueData {
    int number = 0;
    Color color = Color::White();
    RECORD_FIELDS(number, color)
  };

 private:
  Ref<Object> mouseCharacter;
  float mouseScale = 1, mouseMoveDuration = 0.5f, revealDelay = 0.3f;
  Picture mouseIdleSprite, mouseMovingSprite, mouseBombSprite, mouseEmptySprite;
  OptionalRef<Object> tilePrefab, gridParent;
  int gridWidth = 5, gridHeight = 5;
  float tileSpacing = 1, tileScale = 1;
  List<TileData> tileConfigurations;
  List<ClueData> clueDataList;
  Sound levelStartSFX, swishSFX;
  FIELDS(Stage, mouseCharacter, mouseScale, mouseMoveDuration, revealDelay, mouseIdleSprite,
         mouseMovingSprite, mouseBombSprite, mouseEmptySprite, tilePrefab, gridParent, gridWidth,
         gridHeight, tileSpacing, tileScale, tileConfigurations, clueDataList, levelStartSFX,
         swishSFX)

  Ref<Sprite> _mouseSpriteRenderer;
  TileData* _currentTargetTile = nullptr;
  // The bomb tile the mouse sits on, null until it first reaches one; a tap on an empty tile
  // leaves it unchanged.
  TileData* _currentMouseTile = nullptr;
  bool _isProcessing = false;
  int _totalBombs = 0, _foundBombs = 0;
  Guid _inputDisableCallerId;

  void Prepare() override {
    _mouseSpriteRenderer = mouseCharacter->Get<Sprite>();
    mouseCharacter->SetScale(mouseScale);
    Show(MouseState::Idle);
    // The tiles must exist before their parts can be looked up, and the parts must be known before
    // RevealClue can hide a cover.
    GenerateGrid();
    for (TileData& tile : tileConfigurations) InitializeTile(tile);
    for (TileData& tile : tileConfigurations)
      if (tile.clueNumber > 0) RevealClue(tile);
    _foundBombs = 0;
    _totalBombs =
        static_cast<int>(std::ranges::count(tileConfigurations, true, &TileData::hasBomb));
  }

  void Setup() override {
    Play(levelStartSFX);
    for (TileData& tile : tileConfigurations) {
      if (!tile.toucher) continue;
      if (tile.clueNumber != 0) {
        tile.toucher->Deactivate();
        // A hole is a gap in the field: nothing covers it either.
        if (tile.clueNumber == -1 && tile.optionLabel) tile.optionLabel->Hide();
        if (tile.clueNumber == -1 && tile.coveredSprite) tile.coveredSprite->Hide();
        continue;
      }
      On(tile.toucher->onClick, [this, &tile] { OnTileClicked(tile); });
      tile.toucher->Activate();
      // A lettered tile starts without its cover, yet it can still be tapped and may hold a bomb.
      if (!tile.optionLetter.empty() && tile.coveredSprite) tile.coveredSprite->Hide();
    }
  }

  void Show(MouseState state) {
    // Indexed by the value of MouseState, so the order must follow the enum: Bomb is 2 and picks
    // mouseBombSprite.
    const Picture* looks[] = {&mouseIdleSprite, &mouseMovingSprite, &mouseBombSprite,
                              &mouseEmptySprite};
    _mouseSpriteRenderer->image = *looks[static_cast<int>(state)];
  }

  void GenerateGrid() {
    if (!tilePrefab || !gridParent) return Log::Error("TilePrefab or GridParent not assigned!");
    // Entries beyond the grid's size are cut, and missing ones are added as plain tiles with no
    // bomb, clue or letter.
    tileConfigurations.resize(gridWidth * gridHeight);
    for (int i = 0; i < gridHeight; ++i) {
      for (int j = 0; j < gridWidth; ++j) {
        const Ref<Object> tile = Clone(tilePrefab, gridParent);
        // Centres the grid on its parent, with row 0 at the largest y. For 5 by 5 tiles at spacing
        // 1, x runs from -2 at j = 0 to 2 at j = 4, and y from 2 at i = 0 down to -2 at i = 4.
        tile->SetLocalPosition(
            {(1 - gridWidth) * tileSpacing / 2 + j * tileSpacing,
             (1 - gridHeight) * tileSpacing / 2 + (gridHeight - 1 - i) * tileSpacing, 0});
        tile->SetScale(tileScale);
        tile->SetName(fmt::format("Tile_{0}_{1}", j, i));
        tile->Show();
        // The list is stored row by row: at width 5, column 2 of row 1 is entry 7.
        tileConfigurations[j + i * gridWidth].tileTransform = tile;
      }
    }
  }

  // Finds a child by name, then the T on it. If either is absent, it logs the given message with
  // the tile's name and returns an empty reference, so one incomplete tile does not stop the rest.
  template <class T>
  static OptionalRef<T> Part(const Ref<Object>& parent, std::string_view name,
                             std::string_view missing, const Ref<Object>& tile) {
    const Ref<Object> part = parent->Find(name);
    const OptionalRef<T> found = part ? OptionalRef<T>(part->Get<T>()) : OptionalRef<T>();
    if (!found) Log::Error("{}{}", missing, tile->Name());
    return found;
  }

  void InitializeTile(TileData& tile) {
    const Ref<Object>& object = tile.tileTransform;
    if (!object) return;
    tile.toucher = object->Get<Toucher>();
    if (!tile.toucher) Log::Error("Toucher missing on {}", object->Name());
    const Ref<Object> look = object->Find("3D");
    // The toucher sits on the tile itself and is already set, so a tile that stops here can still
    // be tapped, only without its visible parts.
    if (!look) return Log::Error("3D child missing in {}", object->Name());
    tile.optionLabel =
        Part<WorldText>(look, "OptionLabel", "OptionLabel child missing in 3D of ", object);
    tile.clueNumberText =
        Part<WorldText>(look, "ClueNumber", "ClueNumber child missing in 3D of ", object);
    tile.coveredSprite =
        Part<Sprite>(look, "CoveredSprite", "CoveredSprite's Sprite missing in ", object);
    tile.centerSprite =
        Part<Sprite>(look, "CenterSprite", "CenterSprite's Sprite missing in 3D of ", object);
    tile.bombSprite =
        Part<Sprite>(look, "BombSprite", "BombSprite's Sprite missing in 3D of ", object);
    tile.crossmarkSprite =
        Part<Sprite>(look, "CrossmarkSprite", "CrossmarkSprite's Sprite missing in 3D of ", object);

    if (tile.optionLabel) tile.optionLabel->text = tile.optionLetter;
    if (tile.clueNumberText) {
      tile.clueNumberText->text = tile.clueNumber < 1 ? "" : std::to_string(tile.clueNumber);
      tile.clueNumberText->color = GetClueColor(tile.clueNumber);
    }
    if (tile.centerSprite) tile.centerSprite->GetObject()->SetActive(tile.clueNumber != -1);
    if (tile.bombSprite) tile.bombSprite->Hide();
    if (tile.crossmarkSprite) tile.crossmarkSprite->Hide();
  }

  // The first entry for a number wins; 0, -1 and numbers without an entry come out white.
  Color GetClueColor(int number) const {
    if (number > 0) {
      for (const ClueData& clue : clueDataList)
        if (clue.number == number) return clue.color;
    }
    return Color::White();
  }

  void RevealClue(TileData& tile) {
    tile.isRevealed = true;
    if (tile.coveredSprite) tile.coveredSprite->Hide();
    if (tile.clueNumberText && tile.clueNumber != -1) tile.clueNumberText->Show();
  }

  void OnTileClicked(TileData& tile) {
    // The flag stays up until the pause is over, so a second click cannot replace
    // _currentTargetTile while the mouse is on its way.
    if (_isProcessing) return;
    _isProcessing = true;
    _currentTargetTile = &tile;
    _inputDisableCallerId = DisableInputs();
    for (TileData& each : tileConfigurations)
      if (each.toucher) each.toucher->Deactivate();
    if (!tile.hasBomb) {
      tile.isRevealed = true;
      if (tile.coveredSprite) tile.coveredSprite->Hide();
      if (tile.crossmarkSprite) tile.crossmarkSprite->Show();
      // The mouse does not travel to an empty tile: only its look changes, and the pause starts at
      // once.
      Show(MouseState::Empty);
      Mistake({.MistakeNo = 1, .RestartStage = false, .CostsZibboToken = false});
      return ResumeGameplayAfterDelay();
    }
    Play(swishSFX);
    // While the mouse sits on a bomb its Bomb look stands for it; the tile's own bomb sprite
    // appears once the mouse leaves for another.
    if (_currentMouseTile && _currentMouseTile != &tile && _currentMouseTile->hasBomb &&
        _currentMouseTile->isRevealed && _currentMouseTile->bombSprite) {
      _currentMouseTile->bombSprite->Show();
    }
    Show(MouseState::Moving);
    const Ref<Object> target = tile.tileTransform;
    FaceTowards(target);
    Move(mouseCharacter, target, mouseMoveDuration)
        .SetEase(Ease::Linear)
        .OnUpdate([this, target] { FaceTowards(target); })
        .OnComplete([this] { OnMouseReachedTile(); });
  }

  // The unflipped picture is treated as facing left. Towards the right it is mirrored and turned
  // by the plain angle; otherwise 180 is added, so a target straight to the left gives 180 + 180 =
  // 360 and the mouse stays upright.
  void FaceTowards(const Ref<Object>& target) {
    const Vec3 difference = target->Position() - mouseCharacter->Position();
    const float d = difference.Length() < 1e-5f ? 0 : difference.Normalized().x;
    _mouseSpriteRenderer->flipX = d > 0;
    const float angle = std::atan2(difference.y, difference.x) * 180 / std::numbers::pi_v<float>;
    mouseCharacter->SetAngle(angle + (d > 0 ? 0 : 180));
  }

  void OnMouseReachedTile() {
    _currentMouseTile = _currentTargetTile;
    RevealTile(*_currentMouseTile);
  }

  void RevealTile(TileData& tile) {
    tile.isRevealed = true;
    if (tile.coveredSprite) tile.coveredSprite->Hide();
    // Undoes the tilt and mirroring that FaceTowards left from the run.
    mouseCharacter->SetAngle(0);
    _mouseSpriteRenderer->flipX = false;
    Show(MouseState::Bomb);
    // The last bomb does not resume play, so the inputs and touchers stay off while the stage
    // completes.
    if (++_foundBombs < _totalBombs) return ResumeGameplayAfterDelay();
    Complete();
  }

  void ResumeGameplayAfterDelay() {
    WaitAndDo(revealDelay, [this] {
      _isProcessing = false;
      EnableInputs(_inputDisableCallerId);
      // Revealed tiles, clues and holes stay off, so no bomb can be counted twice.
      for (TileData& tile : tileConfigurations)
        if (tile.toucher && !tile.isRevealed && tile.clueNumber == 0) tile.toucher->Activate();
    });
  }
};

// Separate types without members of their own, so that each can be registered as a component.
struct Level53Stage1 : Level53Minefield {};
struct Level53Stage2 : Level53Minefield {};
struct Level53Stage3 : Level53Minefield {};

REGISTER_COMPONENT(Level53Stage1);
REGISTER_COMPONENT(Level53Stage2);
REGISTER_COMPONENT(Level53Stage3);

}  // namespace pondero
