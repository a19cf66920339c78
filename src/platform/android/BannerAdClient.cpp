/*
 * Passes the banner's calls to the SDK's static methods, adding the placement that the other
 * formats lack.
 */
#include "platform/android/BannerAdClient.h"

namespace MyApp::Android {

// Only records the position, which the next LoadAd sends; the ad unit id is ignored.
void BannerAdClient::Create(Api::AdPosition position, const std::string&) { _position = position; }
void BannerAdClient::LoadAd() {
  _java.Sdk().CallStatic(Methods.load, _java.activity, JavaAdPosition(_position), Listener());
}
void BannerAdClient::ShowAd(Api::AdPosition position) {
  _java.Sdk().CallStatic(Methods.show, _java.activity, JavaAdPosition(position));
}
void BannerAdClient::HideAd() { _java.Sdk().CallStatic("hideBannerAd", _java.activity); }

}  // namespace MyApp::Android
