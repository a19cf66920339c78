#pragma once
#include <string>

#include "platform/api/AdPosition.h"
#include "platform/api/Event.h"
#include "platform/api/EventArgs.h"

namespace MyApp::Common {

class IBannerAdClient {
 public:
  virtual ~IBannerAdClient() = default;
  virtual Api::Event<Api::EventArgs>& OnAdLoaded() = 0;
  virtual Api::Event<Api::FailedEventArgs>& OnAdFailed() = 0;
  virtual Api::Event<Api::EventArgs>& OnAdOpened() = 0;
  virtual Api::Event<Api::EventArgs>& OnAdClosed() = 0;
  virtual Api::Event<Api::EventArgs>& OnAdLeavingApplication() = 0;

  virtual void Create(Api::AdPosition position, const std::string& adUnitId) = 0;
  virtual void LoadAd() = 0;
  virtual bool IsLoaded() = 0;
  virtual void ShowAd() = 0;
  virtual void ShowAd(Api::AdPosition position) = 0;
  virtual void HideAd() = 0;
};

}  // namespace MyApp::Common
