#pragma once
// The full-screen ad over the Java bridge: the shared shape (AndroidAdClient) and nothing more.
#include "platform/android/AndroidAdClient.h"

namespace MyApp::Android {

class FullScreenAdClient : public AndroidAdClient<Common::FullScreenAdEvents> {
 public:
  static constexpr JavaAdMethods Methods{"loadFullScreenAd", "isFullScreenAdLoaded", "showFullScreenAd",
                                         "destroyFullScreenAd"};
  FullScreenAdClient() : AndroidAdClient(Methods) {}

  void Create(const std::string&) override {}
};

}  // namespace MyApp::Android
