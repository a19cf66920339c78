#pragma once
// One purchasable product of the SDK's catalogue. A default-made PayPoint (id 0, price 0,
// every text empty) stands for a missing product.
#include <string>

namespace MyApp::Api {

class PayPoint {
 public:
  int id = 0;
  std::string code;  // the key the game finds a product by
  std::string name;
  int price = 0;  // hundredths of the currency unit
  std::string desc;
  std::string isoCurrencyCode;
  float localizedPrice = 0.0f;
  std::string localizedPriceString;
  std::string localizedName;
  std::string localizedDesc;

  bool IsEmpty() const;
  // {"id":..,"code":..,"name":..,"price":..,"priceString":..,"localPriceString":..,
  //  "isoCurrencyCode":..,"desc":..,"localizedName":..,"localizedDesc":..}, compact, every
  // text escaped by the JSON writer. "priceString" is localizedPrice in general format with
  // at most 7 significant digits and the process locale's decimal separator.
  std::string ToJsonString() const;
};

}  // namespace MyApp::Api
