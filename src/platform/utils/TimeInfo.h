#pragma once
// A clock that can be anchored to a time server over HTTP, and weekly periods (week labels,
// time left in the week). Offline (the default) it is the device clock. Times are local
// wall-clock milliseconds counted from 1970-01-01 00:00 (local, not UTC), the way the game
// shows dates; spans are milliseconds.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "platform/utils/Singleton.h"

namespace MyApp::Utils {

class TimeInfo : public Singleton<TimeInfo> {
 public:
  struct Data {
    std::int64_t dateTime = 0;  // local wall-clock ms since 1970
  };
  struct Response {
    int code = 0;
    Data data;
  };
  // Receives the answer, or nullopt when there is none (time-out, transport error, bad body).
  using Callback = std::function<void(const std::optional<Response>&)>;

  static constexpr double TimeoutSeconds = 10.0;  // real time: a paused game still gives up
  static constexpr int MsPerSecond = 1000;
  static constexpr std::int64_t MsPerDay = 86400000;

  int version = 1;
  std::string webServiceUrl;
  bool online = false;
  std::optional<Response> response;
  std::shared_ptr<Engine::HttpRequest> www;
  float timeFetchedData = 0.0f;
  float timeStartFetchData = 0.0f;
  bool isWaitingResponse = false;
  std::vector<Callback> waitingCallbacks;  // a stack: the last one waiting is answered first

  bool IsDataFetched() const { return _isDataFetched; }
  int Version() const { return version; }

  void StartGetData(bool forceRenew, Callback callback);

  std::int64_t GetCurrentDateTime() const;
  std::int64_t GetCurrentTotalSeconds() const;
  std::int64_t GetCurrentTotalMilliseconds() const { return GetCurrentDateTime(); }
  static std::int64_t GetTotalSecondsDateTime(std::int64_t seconds) { return seconds * MsPerSecond; }

  static std::string GetWeekRangeString(std::int64_t date);
  std::string GetCurrentWeekRangeString() const;
  std::string GetPreviousWeekRangeString() const;
  // Until Sunday 23:59:59 of the current week (the same day on a Sunday).
  std::int64_t GetTournamentTimeleft() const { return TimeLeftInWeek(GetCurrentDateTime()); }
  static std::int64_t TimeLeftInWeek(std::int64_t now);
  double GetTournamentTimeleftInSecond() const;

  static void CountDownTimer(std::int64_t t, int& days, int& hours, int& minutes, int& seconds);
  static void CountDownTimer(std::int64_t t, int& hours, int& minutes, int& seconds);
  static void CountDownTimer(std::int64_t t, int& minutes, int& seconds);

  // ---- calendar helpers ----
  // The device's local wall clock now, and of a Unix instant.
  static std::int64_t LocalNow();
  static std::int64_t LocalFromUnixMs(std::int64_t unixMs);
  // "2025-06-02T10:00:00", "2025-06-02 10:00:00.5", "2025/06/02 10:00:00", with an optional
  // "Z" or "+08:00" (then turned into the device's local time). Nullopt for anything else.
  static std::optional<std::int64_t> ParseDateTime(std::string_view text);
  // A server body as an answer; nullopt with the reason when it is not one.
  static std::optional<Response> ParseResponse(std::string_view body, std::string& why);

 protected:
  void Awake() override;

 private:
  void AnswerWaiting(const std::optional<Response>& answer);
  void Adopt(const Response& answer);
  Engine::Task<> Fetch();

  bool _isDataFetched = false;
};

}  // namespace MyApp::Utils
