#include "levels/kit/piece_board_stage.h"

#include <cctype>

#include "engine/base/strings.h"
#include "levels/kit/gags.h"

namespace pondero {
namespace {

constexpr float kMoveSeconds = 0.4f, kBlinkSeconds = 1, kOutOfMovesSeconds = 0.6f;

BoardSquare Whole(Vec2 square) { return {int(std::lround(square.x)), int(std::lround(square.y))}; }

std::string Text(BoardSquare square) { return fmt::format("({}, {})", square.x, square.y); }

}  // namespace

BoardSquare PieceBoardStage::Current() const { return Whole(currentSquare); }
BoardSquare PieceBoardStage::Target() const { return Whole(targetSquare); }

bool PieceBoardStage::IsInsideBoard(BoardSquare square) const {
  return square.x >= 0 && square.x < _rules.width && square.y >= 0 && square.y < _rules.height;
}

std::vector<BoardSquare> PieceBoardStage::GetKnightMoves(BoardSquare from) const {
  std::vector<BoardSquare> moves;
  for (const BoardSquare step : _rules.steps) {
    if (IsInsideBoard(from + step)) moves.push_back(from + step);
  }
  return moves;
}

std::map<BoardSquare, Ref<Object>> PieceBoardStage::BuildBoardDictionary(
    const Ref<Object>& boardParent) {
  std::map<BoardSquare, Ref<Object>> squares;
  for (const Ref<Object>& child : boardParent->Children()) {
    const std::string name(Trim(child->Name()));
    if (name.size() != 2 || !std::isdigit(uint8_t(name[0])) || !std::isdigit(uint8_t(name[1]))) {
      Log::Warning("Child '{}' skipped, invalid format (expected 'xy').", name);
      continue;
    }
    const BoardSquare square{name[0] - '0', name[1] - '0'};
    if (squares.contains(square)) {
      Log::Warning("Duplicate coordinate '{}' detected for child '{}'.", Text(square), name);
      continue;
    }
    squares.emplace(square, child);
    boardSquareTransformDict.emplace_back(child, square);
  }
  return squares;
}

void PieceBoardStage::Prepare() {
  boardSquareVector2IntDict = BuildBoardDictionary(boardSquares);
  knight->SetPosition(SquareAt(Current())->Position());
  PositionTheTarget();
}

void PieceBoardStage::Setup() {
  AssignTouchersTask();
  StartRoutine(PositionTheKnight(false));
}

void PieceBoardStage::PositionTheTarget() { target->SetPosition(SquareAt(Target())->Position()); }

void PieceBoardStage::AssignTouchersTask() {
  for (const Ref<Object>& square : boardSquares->Children()) {
    const Ref<Toucher> toucher = square->Get<Toucher>();
    toucher->Activate();
    On(toucher->onClick, [this, square] { SquareTask(square); });
  }
}

void PieceBoardStage::SquareTask(Ref<Object> square) {
  // Taps are not held back while the piece is on its way: a second blinking square tapped then
  // starts a second move, the later one wins the piece's place, and both count; but not the
  // square that it is going to, clicked again.
  const auto found = std::ranges::find(boardSquareTransformDict, square,
                                       &std::pair<Ref<Object>, BoardSquare>::first);
  if (found != boardSquareTransformDict.end() &&
      std::ranges::find(possibleTargets, found->second) == possibleTargets.end()) {
    Refuse(knight);
    return;
  }
  MoveKnight(square);
}

void PieceBoardStage::MoveKnight(Ref<Object> square) {
  const auto found = std::ranges::find(boardSquareTransformDict, square,
                                       &std::pair<Ref<Object>, BoardSquare>::first);
  if (found == boardSquareTransformDict.end()) return;
  const auto destination = DestinationOf(found->second);
  if (!destination) {
    // A blinking square that would push the piece off the board: it balks.
    if (std::ranges::find(possibleTargets, found->second) != possibleTargets.end()) Refuse(knight);
    return;
  }
  // Clicked again, as in a double click, the square that the piece is already on its way to is no
  // second move: else the one jump would cost two of the few.
  if (_moves > 0 && Vec2(float(destination->x), float(destination->y)) == currentSquare) return;
  Play(MoveSound());
  currentSquare = Vec2(float(destination->x), float(destination->y));
  ++_moves;
  Move(knight, SquareAt(*destination)->Position(), kMoveSeconds).OnComplete([this] {
    --_moves;
    StartRoutine(PositionTheKnight(true));
  });
}

Routine PieceBoardStage::PositionTheKnight(bool fromToucher) {
  knight->SetPosition(SquareAt(Current())->Position());
  CleanPossibleTargets();
  if (fromToucher) ++moveCounter;
  if (WinCheck()) co_return;
  possibleTargets = GetKnightMoves(Current());
  // Pushed into a corner, the piece may have squares to tap but nowhere to go: that ends the
  // stage as running out of moves does, or it could be neither won nor lost.
  const bool stuck = std::ranges::none_of(
      possibleTargets, [this](BoardSquare tapped) { return DestinationOf(tapped).has_value(); });
  if (moveCounter >= allowedMoveAmount || stuck) {
    possibleTargets.clear();
    DisableInputs();  // the stage is lost; the report follows
    co_await Delay(kOutOfMovesSeconds);
    CleanPossibleTargets();
    Shake(knight, 0.5f, 0.1f);
    Mistake(1, 0);
    co_return;
  }
  BlinkAndActivateThePossibleTargetTiles();
}

std::optional<BoardSquare> PieceBoardStage::DestinationOf(BoardSquare tapped) const {
  BoardSquare destination = tapped;
  if (_rules.awayFromTap) {
    const BoardSquare away = Current() - tapped;
    if (std::abs(away.x) + std::abs(away.y) != 1) return {};
    destination = Current() + away;
  }
  if (!IsInsideBoard(destination) || !boardSquareVector2IntDict.contains(destination)) return {};
  return destination;
}

bool PieceBoardStage::WinCheck() {
  if (Current() != Target()) return false;
  CleanPossibleTargets();
  OnTargetReached();
  Complete(1);
  return true;
}

void PieceBoardStage::BlinkTile(const Ref<Object>& tile) {
  const Ref<Sprite> glow = tile->Get<Sprite>();
  fadeSequences.push_back(Sequence()
                              .Append(Fade(glow, 1, kBlinkSeconds))
                              .Append(Fade(glow, 0, kBlinkSeconds))
                              .SetLoops(kForever));
}

void PieceBoardStage::BlinkAndActivateThePossibleTargetTiles() {
  fadeSequences.clear();
  for (const BoardSquare square : possibleTargets) {
    const Ref<Object> tile = SquareAt(square);
    if (!tile) continue;
    BlinkTile(tile);
    tile->Get<Toucher>()->Activate();
  }
}

void PieceBoardStage::CleanFadeSequences() {
  for (const Tween& sequence : fadeSequences) sequence.Kill();
}

void PieceBoardStage::CleanPossibleTargets() {
  CleanFadeSequences();
  for (const BoardSquare square : possibleTargets) {
    const Ref<Object> tile = SquareAt(square);
    if (!tile) continue;
    Fade(tile->Get<Sprite>(), 0, 0.0001f);
  }
  possibleTargets.clear();
}

Ref<Object> PieceBoardStage::SquareAt(BoardSquare square) const {
  const auto found = boardSquareVector2IntDict.find(square);
  return found == boardSquareVector2IntDict.end() ? Ref<Object>() : found->second;
}

}  // namespace pondero
