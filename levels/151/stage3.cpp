/*
 * Moves the cookies around a centre each frame and merges a circling one into a held one when they
 * come close. Pressing stops a cookie and releasing sets it going again, so the player only
 * chooses where the collision happens. Two merges leave one cookie, which flies to the mouth and
 * wins the stage. The processing flag keeps merges from running side by side, and the done flag
 * ends the updates.
 */
#include "levels/kit/stage.h"

namespace pondero {

// Three small cookies circle his head. One that is held stops, and the others run into it.
class Level151Stage3 : public Stage {
  static constexpr float ORBIT_RADIUS = 2, ORBIT_SPEED_DEG = 90, MERGE_DISTANCE = 0.8f;

  struct Cookie {
    Ref<Toucher> toucher;
    float angle = 0;
    bool active = true;
    bool stopped = false;
  };

  Ref<Character> _zururAnimator;
  Ref<Object> _orbitCenter, _mouth, _eatenCookie;
  Ref<Toucher> _cookie1Toucher, _cookie2Toucher, _cookie3Toucher;
  Sound popSFX, chompCartoonEatSFX;
  FIELDS(Stage, _zururAnimator, _orbitCenter, _mouth, _eatenCookie, _cookie1Toucher,
         _cookie2Toucher, _cookie3Toucher, popSFX, chompCartoonEatSFX)

  List<Cookie> _cookies;
  int _mergeCount = 0;
  bool _isProcessingMerge = false;
  bool _stageDone = false;

  void Prepare() override {
    _zururAnimator->PlayAnimation("ZururHeadIdle");
    // The starting angles are 120 degrees apart, so the cookies are evenly spaced; 90 puts the
    // first straight above the centre.
    _cookies = {{_cookie1Toucher, 90}, {_cookie2Toucher, 210}, {_cookie3Toucher, 330}};
    SyncCookiePositions();
  }

  void Setup() override {
    for (int i = 0; i < _cookies.Count(); ++i) {
      On(_cookies[i].toucher->onPress, [this, i] { OnCookiePressed(_cookies[i]); });
      On(_cookies[i].toucher->onRelease, [this, i] { OnCookieReleased(_cookies[i]); });
    }
  }

  void Update() override {
    if (_stageDone) return;
    for (Cookie& cookie : _cookies)
      if (!cookie.stopped) cookie.angle += ORBIT_SPEED_DEG * Time::Delta();
    SyncCookiePositions();
    if (!_isProcessingMerge) LookForMerge();
  }

  void SyncCookiePositions() {
    for (const Cookie& cookie : _cookies) {
      if (!cookie.active) continue;
      const Vec3 outwards{CosDegrees(cookie.angle), SinDegrees(cookie.angle)};
      cookie.toucher->SetPosition(_orbitCenter->Position() + outwards * ORBIT_RADIUS);
    }
  }

  // Starts at most one merge per call. At radius 2 the gap shrinks to 0.8 when about 23 degrees
  // are left between two cookies, so one that starts 120 degrees behind a held cookie reaches it
  // after some 97 degrees, a little over a second.
  void LookForMerge() {
    for (const Cookie& held : _cookies) {
      if (!held.stopped) continue;
      for (Cookie& other : _cookies) {
        // Two held cookies do not merge with each other. This check also skips the held cookie
        // itself.
        if (!other.active || other.stopped) continue;
        if (Distance(held.toucher->Position(), other.toucher->Position()) > MERGE_DISTANCE)
          continue;
        // Cleared before the routine starts, so that the orbit no longer places this cookie and
        // the merge tween alone moves it.
        other.active = false;
        StartRoutine(MergeCoroutine(held.toucher, other.toucher));
        return;
      }
    }
  }

  void OnCookiePressed(Cookie& cookie) {
    if (!cookie.active || _isProcessingMerge || _stageDone) return;
    cookie.stopped = true;
    _zururAnimator->PlayAnimation("ZururHeadHearts");
  }

  void OnCookieReleased(Cookie& cookie) {
    if (!cookie.active) return;
    cookie.stopped = false;
    // With several fingers down, the hearts stay until the last held cookie is let go.
    if (std::ranges::none_of(_cookies, &Cookie::stopped))
      _zururAnimator->PlayAnimation("ZururHeadIdle");
  }

  Routine MergeCoroutine(Ref<Object> survivor, Ref<Object> vanishing) {
    _isProcessingMerge = true;
    co_await Move(vanishing, survivor, 0.15f).SetEase(Ease::InQuad);
    vanishing->Hide();
    Play(popSFX);
    // Three cookies need two merges: the first raises the count to 1 and play goes on, the second
    // raises it to 2 and the feeding follows.
    const bool isLast = ++_mergeCount > 1;
    co_await ScaleTo(survivor, isLast ? 0.5f : 0.4f, 0.2f).SetEase(Ease::OutBack);
    _isProcessingMerge = false;
    if (isLast) co_await FinalFeedCoroutine(survivor);
  }

  Routine FinalFeedCoroutine(Ref<Object> survivor) {
    _stageDone = true;
    DisableInputs();
    for (const Cookie& cookie : _cookies) cookie.toucher->SetEnabled(false);
    co_await Move(survivor, _mouth, 0.4f).SetEase(Ease::InQuad);
    Play(chompCartoonEatSFX);
    _eatenCookie->SetPosition(survivor->Position());
    ReplaceWith(survivor, _eatenCookie);
    co_await Delay(_zururAnimator->PlayAnimationAndGetLength("ZururHeadEats"));
    Complete(0.5f);
  }
};

REGISTER_COMPONENT(Level151Stage3);

}  // namespace pondero
