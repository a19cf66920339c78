#pragma once
// The rewarded video of the desktop build: always loaded (after LoadAd), and a show puts the
// "ad" panel up for a few seconds of unscaled time, then rewards ("demo", 1), completes and
// closes, in the order a phone's SDK reports them.
#include <memory>
#include <string>

#include "platform/common/AdClientEvents.h"

namespace MyApp::Desktop {

class DesktopRewardVideoAdClient : public Common::RewardVideoAdEvents,
                                   public std::enable_shared_from_this<DesktopRewardVideoAdClient> {
 public:
  explicit DesktopRewardVideoAdClient(double seconds);

  void Create(const std::string&) override {}
  void LoadAd() override;
  bool IsLoaded() override { return _loaded; }
  void ShowAd() override;

 private:
  double _seconds;
  bool _loaded = false;
};

}  // namespace MyApp::Desktop
