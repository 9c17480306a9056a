/*
 * Declares the replaceable calls through which the cash link reaches the game. Each port starts
 * with a default callable; Fill puts the game's own in its place and Reset goes back to the
 * default. Callers either go through CallPort, which turns a throw into a fallback answer and a
 * warning, or run Value directly and handle the throw themselves. IsFilled lets them take another
 * path when only the default is there. The list of entries pairs each slot with its attribute, so
 * ports can be looked up by provider and UI mode.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/date_time.h"
#include "engine/base/guid.h"
#include "engine/scene/object.h"
#include "game/cashlink/attribution/claim_summary.h"
#include "game/cashlink/engine/analytics_events.h"
#include "game/libs/prelude.h"

namespace pondero {

class ICashLinkUIHost;
class ICvleAcquisitionStore;

enum class PortSeamKind : int32_t { Required = 0, Prefilled = 1, Optional = 2 };

// What a port is for: whether the game must fill it, and for which providers and UI mode.
struct PortSeamAttribute {
  std::string Id;
  PortSeamKind Kind = PortSeamKind::Required;
  std::string Providers;  // comma-separated; empty means every provider
  std::string IntroducedIn = "1.0.0";
  std::optional<std::string> UiMode;

  std::vector<std::string> ProviderIds() const;
  bool AppliesToUi(const std::string& mode) const;
  bool AppliesTo(const std::vector<std::string>* declared) const;
};

// A view without the call signature, so that ports of different types can stand in one list and be
// queried or reset alike.
class ISeamSlot {
 public:
  virtual ~ISeamSlot() = default;
  virtual const std::string& Id() const = 0;
  virtual bool IsFilled() const = 0;
  virtual void Reset() = 0;
};

// A named slot that holds a callable, starting with a safe default.
template <class Fn>
class PortSeam final : public ISeamSlot {
 public:
  // The fallback is stored twice: Value is what callers run, and _default is the copy that Reset
  // restores.
  PortSeam(std::string id, Fn fallback) : _id(std::move(id)), _default(fallback), Value(fallback) {}
  const std::string& Id() const override { return _id; }
  bool IsFilled() const override { return _filled; }
  void Reset() override {
    Value = _default;
    _filled = false;
  }
  void Fill(Fn value);

 private:
  std::string _id;
  Fn _default;
  // Turned on only by Fill, so a port running on its default counts as unfilled even though it can
  // be called.
  bool _filled = false;

 public:
  // Public because code that awaits a port calls it directly: a task can still fail after the call
  // itself has returned.
  Fn Value;
};

// Both flags start false, so an empty verdict lets nobody through. The coinvale wiring reads
// completed without legitimate as a refusal, and a verdict that is not completed as no answer at
// all.
struct IpVerdict {
  bool legitimate = false, completed = false;
  std::string type, error;
};

// The ports through which the cash link reaches the game: 32 of them, in a fixed order.
namespace PortSeams {
using Callback = std::function<void()>;
extern PortSeam<std::function<std::optional<std::string>()>> RcRead;
extern PortSeam<std::function<void(Callback)>> RcOnReady;
extern PortSeam<std::function<bool()>> AuthIsAuthenticated;
extern PortSeam<std::function<void(Callback)>> AuthSubscribe;
extern PortSeam<std::function<std::string()>> AuthAccountId;
extern PortSeam<std::function<Task<std::string>()>> AdjDeviceId;
extern PortSeam<std::function<int()>> LevelReached;
extern PortSeam<std::function<void(int)>> RewardGrant;
extern PortSeam<std::function<void(const std::string&, const CashLinkEventPairs&)>> LogEvent;
// Writes the text of a key, with its arguments, into a label.
extern PortSeam<
    std::function<void(const Ref<Object>&, const std::string&, const std::vector<std::string>&)>>
    L10nSetText;
extern PortSeam<std::function<Ref<Object>()>> UiCanvas;
extern PortSeam<std::function<void(bool)>> HomeSlotVisibility;
extern PortSeam<Callback> AppOpenSuppress;
extern PortSeam<Callback> AppOpenRelease;
extern PortSeam<std::function<std::string()>> CvleClaimUrl;
extern PortSeam<std::function<Task<bool>()>> CvleIpLegitimate;
extern PortSeam<std::function<Task<bool>()>> CvlePartnerOfferExists;
// While this is unfilled, the coinvale wiring reads CvleRedeemedFlags instead.
extern PortSeam<std::function<Task<ClaimSummaryRows>()>> CvleClaimSummary;
extern PortSeam<std::function<Task<std::optional<Guid>>(std::string)>> CvleOfferIdByDevice;
extern PortSeam<std::function<DateTime()>> TimeUtcNow;
extern PortSeam<std::function<bool()>> NetHasInternet;
extern PortSeam<std::function<bool()>> UiIsPopupActive;
extern PortSeam<std::function<std::string()>> L10nGameName;
extern PortSeam<std::function<bool()>> AttrIsAttributed;
extern PortSeam<std::function<Task<std::optional<std::vector<bool>>>()>> CvleRedeemedFlags;
extern PortSeam<std::function<AttributionRead()>> AdjAttribution;
// If this gives null or throws, the coinvale wiring uses the kit's own store.
extern PortSeam<std::function<std::shared_ptr<ICvleAcquisitionStore>()>> CvleAcquisitionStore;
extern PortSeam<std::function<bool()>> CvleIdentityUsable;
extern PortSeam<std::function<void(Callback)>> AuthAccountChanged;
extern PortSeam<std::function<Task<IpVerdict>()>> CvleIpVerdict;
extern PortSeam<std::function<bool()>> HostHoldConfirmations;
extern PortSeam<std::function<std::shared_ptr<ICashLinkUIHost>()>> UiHost;

struct Entry {
  PortSeamAttribute attribute;
  // A plain pointer: the entry does not own the slot.
  ISeamSlot* seam;
};
const std::vector<Entry>& All();
std::string DeclaredUiMode();
std::vector<std::string> Unfilled();
std::vector<std::string> Unfilled(const std::vector<std::string>& declared,
                                  const std::string& mode);
std::vector<std::string> RequiredFor(const std::vector<std::string>& declared,
                                     const std::string& mode);
std::optional<PortSeamKind> KindOf(const std::string& id);
void ResetAll();
}  // namespace PortSeams

// One warning a key and process; a required port that throws also goes to the sink.
namespace SeamWarnings {
void Once(const std::string& seamId, const std::exception& error);
void Once(const std::string& key, const std::string& message);
void OnceError(const std::string& key, const std::string& message);
void Clear();
void SetErrorSink(std::function<void(const std::string&)> sink);
}  // namespace SeamWarnings

// Calls a port and gives the fail-closed answer, with one warning, if it throws.
template <class Fn, class Fallback, class... Args>
auto CallPort(PortSeam<Fn>& seam, Fallback fallback, Args&&... args)
    -> decltype(seam.Value(std::forward<Args>(args)...)) {
  // Covers only what the call itself throws. A port that returns a Task can also fail at co_await,
  // which is outside this try, so its callers need their own handler.
  try {
    return seam.Value(std::forward<Args>(args)...);
  } catch (const std::exception& error) {
    SeamWarnings::Once(seam.Id(), error);
    // The caller has already evaluated this argument, whether or not the port throws.
    // CallPort(AuthIsAuthenticated, false), for instance, answers false after a throw.
    return fallback;
  }
}

template <class Fn>
void PortSeam<Fn>::Fill(Fn value) {
  // An empty std::function would throw only when first called, far from the mistake. Refusing it
  // before the assignment also leaves the earlier callable in use.
  if (!value) throw std::invalid_argument("seam '" + _id + "' cannot be filled with null");
  Value = std::move(value);
  _filled = true;
}

}  // namespace pondero
