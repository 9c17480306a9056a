/*
 * Runs a reward page from the chest's opening to the landing of the paid rewards. OpenAsync starts
 * a session and launches RevealAsync, which opens the chest and lets a tween carry the reward
 * lines from its mouth to the places the layout gave them. The tap area works only once the lines
 * have landed or ShowRewards has put them up at once; Collect then pays, closes the page and
 * starts the flights. A session number and a cancellation token keep a reveal left over from an
 * earlier opening from touching the current one.
 */
#include "engine/base/log.h"
#include "engine/ui/layout/layout.h"
#include "game/arena/ui/arena_format.h"
#include "game/arena/ui/claim_flow.h"
#include "game/arena/ui/popups.h"
#include "game/core/ui/ui_manager.h"
#include "game/extras/flights/reward_flight_source.h"
#include "game/flow/stops/flow_stop.h"
#include "game/screens/home/home_layout.h"

namespace pondero {

REGISTER_COMPONENT(ZibboArenaRewardScatterLayout);
REGISTER_COMPONENT(ZibboArenaRewardCollectPopup);

namespace {
constexpr auto kOwner = "ZibboArenaRewardCollectPopup";
namespace Path = ZibboArenaRewardRevealPath;
}  // namespace

// The scatter of lines.

List<ZibboArenaRewardScatterLayout::Slot> ZibboArenaRewardScatterLayout::TakenSlots(int count) {
  // Even rows hold one middle slot, odd rows a left and right pair, so counts such as 1, 3, 4 and
  // 6 fill whole rows. Other counts overshoot by one and lose the last right slot.
  List<Slot> slots;
  for (int row = 0; slots.Count() < count; ++row) {
    if (row % 2 == 0) {
      slots.push_back({row, 0});
    } else {
      slots.push_back({row, -1});
      slots.push_back({row, 1});
    }
  }
  if (slots.Count() > count) slots.pop_back();
  // A lone left slot at the bottom: the row above gives its middle up, and the bottom is a pair.
  if (!slots.empty() && slots.back().Column == -1) {
    // For 5, rows 0 to 3 give 6 slots and the last is dropped, leaving a lone left slot in row 3.
    // The middle of row 2 goes and row 3 gets its right slot: still 5, with row 2 left empty.
    const int last = slots.back().Row;
    for (int i = slots.Count() - 1; i >= 0; --i)
      if (slots[i].Column == 0) {
        slots.RemoveAt(i);
        break;
      }
    slots.push_back({last, 1});
  }
  return slots;
}

List<Vec2> ZibboArenaRewardScatterLayout::PositionsFor(int count, float pairHalfWidth,
                                                       float lonePairHalfWidth, float maxRowSpacing,
                                                       float blockHeight, float pairTilt) {
  List<Vec2> positions;
  if (count < 1) return positions;
  const List<Slot> slots = TakenSlots(count);
  // Rows are measured from the first one taken, since 2 lines sit in row 1 alone. A span of 0
  // means a single row, and the block height must not be divided by it.
  const int first = slots.front().Row, span = slots.back().Row - first;
  const float spacing = span == 0 ? 0 : std::min(maxRowSpacing, blockHeight / span);
  const float half = span == 0 ? lonePairHalfWidth : pairHalfWidth;
  // The block is centred on zero: with a span of 3 and a spacing of 100, rows 0, 1 and 3 sit at
  // 150, 50 and -150. A positive tilt lifts the left line of a pair and lowers the right one by
  // the same amount.
  for (const Slot& slot : slots)
    positions.push_back({half * slot.Column,
                         spacing * (span / 2.0f - (slot.Row - first)) - slot.Column * pairTilt});
  return positions;
}

void ZibboArenaRewardScatterLayout::Arrange(Axis axis) {
  if (axis != Axis::Vertical) return;
  List<Ref<Rect>> items;
  for (const Ref<Object>& child : GetObject()->Children())
    if (child->IsActiveSelf()) items.push_back(Rect::Of(child));
  const List<Vec2> positions = PositionsFor(items.Count(), pairHalfWidth, lonePairHalfWidth,
                                            maxRowSpacing, blockHeight, pairTilt);
  for (int i = 0; i < items.Count(); ++i) {
    items[i]->SetAnchors(Anchors::At({0.5f, 0.5f}));
    items[i]->SetAnchoredPosition(blockOffset + positions[i]);
  }
}

// The page.

void ZibboArenaRewardCollectPopup::OnCreate() {
  ZibboArenaPopup::OnCreate();
  On(tapArea->onClick, [this] { Collect(); });
}

void ZibboArenaRewardCollectPopup::OnDisable() {
  CancelReveal();
  ZibboArenaPopup::OnDisable();
}

void ZibboArenaRewardCollectPopup::OnDestroy() {
  CancelReveal();
  ZibboArenaPopup::OnDestroy();
}

void ZibboArenaRewardCollectPopup::CancelReveal() {
  if (_reveal) _reveal->Cancel();
  _reveal.reset();
  _rewardsOut.Kill();
  _rewardsOut = {};
}

Task<Task<>> ZibboArenaRewardCollectPopup::OpenAsync(ZibboArenaRewardCollectViewModel model,
                                                     ZibboArenaScreenHost host) {
  Ref<HomeLayout> home;
  // Awaited before the session begins, so this wait leaves the page and its current session as
  // they were.
  if (host == ZibboArenaScreenHost::Home) home = co_await UIManager::GetUIAsync<HomeLayout>();
  const Task<> closed = BeginSession();
  const int session = SessionId;
  CancelReveal();
  _model = std::move(model);
  _host = host;
  _flights.reset();
  if (home) _flights = std::make_shared<HomeRewardFlights>(home);
  tapArea->interactable = false;
  tapLabelRoot->SetActive(false);
  rewards->Render(_model.Entries);
  rewards->GetObject()->SetActive(false);
  chest->Prepare(_model.Chest);
  co_await SetActivationStateAsync(true);
  // Another opening or a close may have come during the wait; only the opening that still owns the
  // page starts its reveal.
  if (session == SessionId && IsVisible()) {
    _reveal.emplace();
    RevealAsync(_model.Chest, session, _reveal->Token());
  }
  // The caller gets two waits: the outer task ends with the page shown, the inner one when it has
  // closed and the collected rewards have landed.
  co_return ClosedAndLandedAsync(closed, session);
}

Task<> ZibboArenaRewardCollectPopup::ClosedAndLandedAsync(Task<> closed, int session) {
  const Ref<ZibboArenaRewardCollectPopup> self = this;
  co_await closed;
  // A page closed without a collect in this session has no landing to wait for.
  if (self && _landed && _landedSessionId == session) co_await _landed->GetTask();
}

Task<> ZibboArenaRewardCollectPopup::RevealAsync(ZibboArenaChestTier tier, int session,
                                                 CancellationToken token) {
  bool fromChest = tier != ZibboArenaChestTier::None;
  const Ref<ZibboArenaRewardCollectPopup> self = this;
  if (fromChest) {
    // Scaled to zero but active, the lines can be laid out before they are seen.
    for (const Ref<Rect>& line : rewards->Lines()) line->GetObject()->SetScale(0);
    rewards->GetObject()->SetActive(true);
  }
  try {
    co_await chest->PlayOpenAsync(tier, token);
  } catch (const CancelledError&) {
    co_return;
  } catch (const std::exception& error) {
    if (token.IsCancelled()) co_return;
    Log::Error("{0}: the chest failed to open: {1}", kOwner, error.what());
    fromChest = false;
  }
  if (!self || session != SessionId || !IsVisible() || token.IsCancelled()) co_return;
  if (!fromChest || !TryBringOut()) ShowRewards();
}

void ZibboArenaRewardCollectPopup::ShowRewards() {
  tapLabelGroup->alpha = 1;
  tapLabelRoot->SetActive(true);
  tapArea->interactable = true;
  rewards->GetObject()->SetActive(true);
  rewards->RebuildLayout();
  for (const Ref<Rect>& line : rewards->Lines()) line->GetObject()->SetScale(rewards->LineScale());
}

bool ZibboArenaRewardCollectPopup::TryBringOut() {
  try {
    rewards->RebuildLayout();
    List<LineFlight> flights;
    for (int i = 0; i < rewards->Lines().Count(); ++i) {
      const Ref<Rect>& line = rewards->Lines()[i];
      // The chest still slides after the lid opens, so each line starts where the mouth will be at
      // that line's own launch, not where it is now.
      const Vec3 mouth = chest->MouthAt(Path::LaunchSeconds(i, rewardStaggerSeconds));
      const Vec2 start = line->GetObject()->Parent()->ToLocal(mouth);
      flights.push_back({line, start, line->GetObject()->LocalPosition()});
    }
    const float total =
        Path::LastLandingSeconds(flights.Count(), rewardStaggerSeconds, rewardFlightSeconds);
    const float labelAt = total + tapLabelDelaySeconds;
    auto labelOn = std::make_shared<bool>(false);
    DrawBringOut(flights, 0, labelAt, *labelOn);
    // The value runs linearly over as many seconds as its range, so t is the time elapsed. With a
    // last landing at 1.0, a delay of 0.2 and a fade of 0.3, it ends at 1.5.
    _rewardsOut = TweenValue(0, labelAt + tapLabelFadeSeconds, labelAt + tapLabelFadeSeconds,
                             [this, flights, labelAt, labelOn](float t) {
                               try {
                                 DrawBringOut(flights, t, labelAt, *labelOn);
                               } catch (const std::exception& error) {
                                 Log::Error(
                                     "{0}: the rewards failed to come out of the chest and "
                                     "show at once: {1}",
                                     kOwner, error.what());
                                 _rewardsOut.Kill();
                                 if (!*labelOn) ShowRewards();
                               }
                             })
                      .SetEase(Ease::Linear)
                      .SetUnscaled();
    return true;
  } catch (const std::exception& error) {
    Log::Error("{0}: the rewards failed to come out of the chest and show at once: {1}", kOwner,
               error.what());
    return false;
  }
}

void ZibboArenaRewardCollectPopup::DrawBringOut(const List<LineFlight>& flights, float t,
                                                float labelAt, bool& labelOn) {
  const Vec3 lineScale = rewards->LineScale();
  for (int i = 0; i < flights.Count(); ++i) {
    const LineFlight& flight = flights[i];
    const float launch = Path::LaunchSeconds(i, rewardStaggerSeconds);
    if (t < launch) {
      flight.Line->GetObject()->SetScale(0);
      continue;
    }
    const float progress = Path::Progress(t - launch, rewardFlightSeconds);
    const Vec2 at =
        Path::PositionAt(flight.Start, flight.Place, rewardRiseLift, rewardLandingLift, progress);
    flight.Line->GetObject()->SetLocalPosition({at.x, at.y, flight.Place.z});
    const float scale = Path::ScaleAt(rewardStartScale, progress);
    flight.Line->GetObject()->SetScale(lineScale * scale);
  }
  if (t >= labelAt) {
    // The flag turns the tap area on just once. Doing it on each frame of the fade would undo the
    // switch-off in Collect and let a second tap through.
    if (!std::exchange(labelOn, true)) {
      tapLabelRoot->SetActive(true);
      tapArea->interactable = true;
    }
    tapLabelGroup->alpha = Path::Progress(t - labelAt, tapLabelFadeSeconds);
  }
}

// The tap: pay everything, close, and fly what was paid to the home counters.
void ZibboArenaRewardCollectPopup::Collect() {
  if (!_model.IsShowable() || !tapArea->interactable) return;
  tapArea->interactable = false;
  // Taken before Close hides the icons. Entries of one kind share a key, so the last one with an
  // icon wins.
  std::map<std::string, RewardFlightSource> sources;
  for (const ZibboArenaRewardDisplayEntry& entry : _model.Entries)
    if (const Ref<Rect> icon = rewards->IconOf(entry.Kind))
      sources[std::string(EnumName(entry.Kind))] = RewardFlightSource::FromRect(icon->GetObject());
  const bool home = _host == ZibboArenaScreenHost::Home;
  const List<std::string> ids = _model.RewardIds;
  _landed.emplace();
  _landedSessionId = SessionId;
  RewardCollectSteps steps{
      .ShownBulbs = home ? ZibboArenaRewardDisplay::BulbsOf(_model.Entries) : 0,
      .Pay =
          [ids] {
            ZibboArenaRewards paid;
            ZibboArenaClaimFlow(std::make_shared<CoordinatorZibboArenaRewardClaimer>())
                .Claim(ids, paid);
            return ZibboArenaCollectFlights::ToCollected(paid);
          },
      .Close = [this]() -> Task<> { co_await SetActivationStateAsync(false); },
      .SourceOf =
          [sources](std::string_view kind) {
            const auto display = ZibboArenaRewardDisplay::DisplayKindOf(kind);
            // A paid kind with no icon on the page flies from the screen's centre.
            const auto found =
                display ? sources.find(std::string(EnumName(*display))) : sources.end();
            return found != sources.end() ? found->second : RewardFlightSource::ScreenCenter(false);
          },
      .Flights = home ? _flights.get() : nullptr,
      .HoldHome = [] { return FlowStop::HoldHome(); },
      .Owner = kOwner};
  // The flights outlive a reopening of the page; the landing belongs to this opening.
  [](RewardCollectSteps steps, std::shared_ptr<IHomeRewardFlights> keep,
     TaskSource<bool> landed) -> Task<> {
    // The steps hold a bare pointer to the flights; `keep` holds them alive when a reopening
    // resets _flights. These are parameters and not captures because the coroutine's frame keeps
    // its parameters, while the lambda object is gone at the end of the statement.
    co_await CollectRewardsAsync(std::move(steps), ZibboArenaCollectFlights::Style());
    landed.TrySetResult(true);
  }(std::move(steps), _flights, *_landed);
}

}  // namespace pondero
