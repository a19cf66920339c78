/*
 * Stores and removes the settings of one purchase; the keys are fixed, so a second Write replaces
 * the first.
 */
#include "platform/common/PendingPurchase.h"

#include "data/PlayerPrefsX.h"

namespace MyApp::Common {

void PendingPurchase::Write(int payId, const std::string& payCode, const std::string& payName) {
  Utils::PlayerPrefsX::SetInt(IdKey, payId);
  Utils::PlayerPrefsX::SetString(CodeKey, payCode);
  Utils::PlayerPrefsX::SetString(NameKey, payName);
}

void PendingPurchase::Clear() {
  // Write sets the id first, so this check also catches a Write cut short.
  if (!Utils::PlayerPrefsX::HasKey(IdKey)) return;
  Utils::PlayerPrefsX::DeleteKey(IdKey);
  Utils::PlayerPrefsX::DeleteKey(CodeKey);
  Utils::PlayerPrefsX::DeleteKey(NameKey);
}

}  // namespace MyApp::Common
