#include "platform/api/PayPoint.h"

#include <clocale>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace MyApp::Api {
namespace {

// General format with at most 7 significant digits ("6.49", "0", "1E+07"), the decimal
// point as the process locale writes it.
std::string PriceText(float value) {
  std::string text = fmt::format("{:.7G}", static_cast<double>(value));
  const std::lconv* conv = std::localeconv();
  const char separator = conv && conv->decimal_point && conv->decimal_point[0] ? conv->decimal_point[0] : '.';
  if (separator != '.') {
    for (char& c : text) {
      if (c == '.') c = separator;
    }
  }
  return text;
}

}  // namespace

bool PayPoint::IsEmpty() const {
  return id == 0 && price == 0 && localizedPrice == 0.0f && code.empty() && name.empty() && desc.empty() &&
         isoCurrencyCode.empty() && localizedPriceString.empty() && localizedName.empty() && localizedDesc.empty();
}

std::string PayPoint::ToJsonString() const {
  // ordered_json keeps the members in the order the SDK's consumers expect.
  nlohmann::ordered_json j;
  j["id"] = id;
  j["code"] = code;
  j["name"] = name;
  j["price"] = price;
  j["priceString"] = PriceText(localizedPrice);
  j["localPriceString"] = localizedPriceString;
  j["isoCurrencyCode"] = isoCurrencyCode;
  j["desc"] = desc;
  j["localizedName"] = localizedName;
  j["localizedDesc"] = localizedDesc;
  // Replace, not throw, on bad UTF-8 from the store's texts.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace MyApp::Api
