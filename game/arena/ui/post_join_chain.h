#pragma once

#include <functional>

#include "engine/base/disposable.h"
#include "game/arena/flow/arena_screens.h"
#include "game/libs/prelude.h"

namespace pondero {

// What follows a join, one screen after another: the popups, then the board. From the first of
// several screens until the board is up, the home waits.
namespace ZibboArenaPostJoinChain {
using Opener = std::function<Task<ZibboArenaScreenHandle>()>;

Task<ZibboArenaScreenHandle> RunAsync(List<Opener> popups, Opener openBoardAsync,
                                      std::function<bool()> canContinue,
                                      std::function<Disposable()> holdHome);
Task<ZibboArenaScreenHandle> OpenBoardHeldAsync(Opener openBoardAsync,
                                                std::function<Disposable()> holdHome);
Task<> ContinueAsync(Task<> firstClosed, List<Opener> popups, Opener openBoardAsync,
                     std::function<bool()> canContinue, std::shared_ptr<Disposable> hold);
Task<ZibboArenaScreenHandle> OpenAsync(const Opener& opener, std::string_view label);
Task<> FollowBoardAsync(Task<> boardClosed);
}  // namespace ZibboArenaPostJoinChain

}  // namespace pondero
