#pragma once
// The state of a login to the PlayFab backend. No login is made yet; the lists collect what
// should run once one succeeds or fails.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/utils/Singleton.h"

namespace MyApp::Utils {

class PlayFabManager : public Singleton<PlayFabManager> {
 public:
  using Event = std::function<void()>;

  bool isLoggedIn = false;
  std::vector<Event> eventsWhenLogInSuccess;
  std::vector<Event> eventsWhenLogInFail;
  std::string playFabID;
  std::string accessToken;
  int MaxTry = 1;
  bool isNewPlayer = true;
  std::int64_t lastLoginTime = 0;  // local wall-clock ms since 1970, as TimeInfo
  std::int64_t serverTime = 0;
  bool isConnectedFacebook = false;
  std::string customeIDPlus;
  std::string AllPlayersSegmentId;  // the backend's id of its all-players segment
  std::string customIDType;
  int loginTimes = 0;

  void AddEventWhenLoginSuccess(Event ev) { eventsWhenLogInSuccess.push_back(std::move(ev)); }
  void AddEventWhenLoginFail(Event ev) { eventsWhenLogInFail.push_back(std::move(ev)); }
};

}  // namespace MyApp::Utils
