/*
 * Tests how a time is read from an NTP reply, and how NtpTimeProvider keeps, refreshes and retries
 * it against a server on this machine. Time::ShiftUtc makes the device's clock jump, while Advance
 * and Step let frames pass, so a test can move the one without the other. Tests of the running
 * service call StartNetworkTime, which sends the first request.
 */
#include "engine/net/sntp.h"
#include "engine/scene/world.h"
#include "tests/game/libs/trusted_time.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

using NetworkTimeTest = EngineTest;

// Builds a 48-byte reply: flags and stratum in the first two bytes, zeros up to byte 40, then the
// transmit time as two 32-bit words, high byte first.
std::string Reply(uint8_t flags, uint8_t stratum, uint32_t seconds, uint32_t fraction = 0) {
  std::string packet{static_cast<char>(flags), static_cast<char>(stratum)};
  packet.resize(40);
  for (const uint32_t word : {seconds, fraction}) {
    for (int shift = 24; shift >= 0; shift -= 8) packet += static_cast<char>(word >> shift);
  }
  return packet;
}

TEST(NtpResponse, TakesOnlyAPlausibleTimeFromASoundServer) {
  // NTP counts seconds from 1900: the 2,208,988,800 up to 1970 plus 1,735,689,600 of Unix time.
  constexpr uint32_t k2025 = 3'944'678'400;
  // The flags hold leap, version and mode. 0x24 and 0x1C are server replies of versions 4 and 3;
  // 0xE4 has the leap bits of an unsynchronized clock and 0x23 the mode of a client. Strata 1 to
  // 15 pass, 0 and 16 do not. A time before 2025 and a packet of 47 bytes are refused too, and
  // fractions are cut to milliseconds.
  const std::pair<std::string, std::string> cases[] = {
      {Reply(0x24, 1, k2025), "2025-01-01T00:00:00Z"},
      {Reply(0x1C, 15, k2025, 0x8000'0000), "2025-01-01T00:00:00.5Z"},
      {Reply(0x1C, 2, k2025, 0xFFFF'FFFF), "2025-01-01T00:00:00.999Z"},
      {Reply(0x24, 1, k2025 - 1), "refused"},
      {Reply(0xE4, 1, k2025), "refused"},
      {Reply(0x23, 1, k2025), "refused"},
      {Reply(0x24, 0, k2025), "refused"},
      {Reply(0x24, 16, k2025), "refused"},
      {Reply(0x24, 1, k2025).substr(0, 47), "refused"},
  };
  for (const auto& [packet, expected] : cases) {
    const auto time = NtpResponse::TryReadTransmitTimeUtc(packet);
    EXPECT_EQ(time ? time->ToIso() : "refused", expected);
  }
}

TEST_F(NetworkTimeTest, OnceAnsweredItIgnoresTheDeviceClock) {
  const DateTime start = DateTime::UtcNow();
  StartNetworkTime();
  EXPECT_FALSE(NtpTimeProvider::SynchronizeOnceAsync().Result());  // The first is under way.
  Step();
  ASSERT_TRUE(NtpTimeProvider::OnDateSynchronized().HasHappened());

  Time::ShiftUtc(-86'400);
  Advance(10);
  // Following the device clock would give about -86,390 instead of 10.
  EXPECT_NEAR((NtpTimeProvider::UtcNow() - start).TotalSeconds(), 10, 0.1);
}

// The stopwatch stands still while the machine sleeps, and the device's clock jumps ahead.
TEST_F(NetworkTimeTest, AClockThatJumpsAheadAsAfterASleepIsAskedAgain) {
  const DateTime start = DateTime::UtcNow();
  StartNetworkTime();
  Step();
  ASSERT_TRUE(NtpTimeProvider::IsSynchronized());

  // The local server tells the device's time, so a new answer is a day later. Without a new
  // request the difference would stay near zero.
  Time::ShiftUtc(86'400);
  Step(2);
  EXPECT_NEAR((NtpTimeProvider::UtcNow() - start).TotalSeconds(), 86'400, 1);
}

TEST_F(NetworkTimeTest, AReturnFromPauseAsksAgainAndEndsTheRetries) {
  constexpr double kFiftyYears = 50 * 365 * 86'400.0;
  Time::ShiftUtc(-kFiftyYears);  // The local server now tells a time that cannot be right.
  StartNetworkTime();
  Advance(1);
  EXPECT_EQ(NtpTimeProvider::SynchronizationState(), NtpTimeProvider::State::SynchronizationFailed);
  EXPECT_TRUE(Logged("not a usable server response"));

  Time::ShiftUtc(kFiftyYears);
  // Coming back from a pause asks at once, and the retry still waiting is cancelled rather than
  // left to run beside it.
  World::Get().Broadcast([](Component& component) { component.OnPause(false); });
  Step(2);
  EXPECT_TRUE(NtpTimeProvider::IsSynchronized());
  EXPECT_TRUE(Logged("Retry operation was canceled."));
}

TEST_F(NetworkTimeTest, ASilentServerTimesOut) {
  // Port 0 lets the system choose a free one; nothing ever answers on it.
  const UdpSocket silent(UdpSocket::Role::Server, SocketAddress::Resolve("127.0.0.1", 0));
  EXPECT_FALSE(Await(NtpTimeProvider::RequestNetworkTimeUtcAsync("127.0.0.1", silent.LocalPort(),
                                                                 TimeSpan::FromSeconds(0.05))));
  EXPECT_TRUE(Logged("no reply within 0.05 seconds."));
}

TEST_F(NetworkTimeTest, AnAttemptThatThrowsIsCountedAndWaitedFor) {
  std::vector<long> seconds;
  Await(NtpTimeProvider::ExecuteWithRetry(
            [&]() -> Task<bool> {
              seconds.push_back(std::lround(Time::Real()));
              throw Error("no socket");
            },
            {}),
        200);
  // The waits double from 2 to 16 seconds and then stay at 30, which makes ten attempts in all.
  EXPECT_THAT(seconds, testing::ElementsAre(0, 2, 6, 14, 30, 60, 90, 120, 150, 180));
  EXPECT_TRUE(Logged("Synchronization failed after all retry attempts"));
}

}  // namespace
}  // namespace pondero
