#pragma once
// The purchase in flight, kept in the settings store while the SDK has it: written before
// the pay request, deleted when any of its three results arrives, before the game hears of
// it. Nothing reads it back; a crash in between leaves it for the SDK's support to see.
#include <string>

namespace MyApp::Common {

class PendingPurchase {
 public:
  static constexpr const char* IdKey = "payId";
  static constexpr const char* CodeKey = "payCode";
  static constexpr const char* NameKey = "payName";

  static void Write(int payId, const std::string& payCode, const std::string& payName);
  // Deletes the three keys when "payId" is there.
  static void Clear();
};

}  // namespace MyApp::Common
