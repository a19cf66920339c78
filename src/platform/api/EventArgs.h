#pragma once
// The records the platform SDK's results and the ads carry.
#include <string>

namespace MyApp::Api {

struct EventArgs {
  // The shared value of the events that carry nothing.
  static const EventArgs Empty;
};
inline const EventArgs EventArgs::Empty{};

struct FailedEventArgs : EventArgs {
  int Code = 0;
  std::string Message;
};

struct SuccessEventArgs : EventArgs {
  int Code = 0;
  std::string Message;
};

struct LoginEventArgs : EventArgs {
  int Code = 0;
  std::string Message;
};

struct RewardEventArgs : EventArgs {
  std::string Type;
  double Amount = 0.0;
};

}  // namespace MyApp::Api
