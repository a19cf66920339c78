#pragma once
// Banner placements. Towards Java each is the constant of com.myapp.sdkproxy.AdPosition whose
// name is the enumerator's in upper case.
#include <string_view>

namespace MyApp::Api {

enum class AdPosition : int {
  NONE = -1,
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6,
  LeftCenter = 7,
  RightCenter = 8,
  TopCenter = 9,
  BottomCenter = 10,
};

// "BOTTOM", "TOPLEFT", ...; a value outside the enumeration gives "NONE".
constexpr std::string_view JavaConstantName(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return "TOP";
    case AdPosition::Bottom: return "BOTTOM";
    case AdPosition::TopLeft: return "TOPLEFT";
    case AdPosition::TopRight: return "TOPRIGHT";
    case AdPosition::BottomLeft: return "BOTTOMLEFT";
    case AdPosition::BottomRight: return "BOTTOMRIGHT";
    case AdPosition::Center: return "CENTER";
    case AdPosition::LeftCenter: return "LEFTCENTER";
    case AdPosition::RightCenter: return "RIGHTCENTER";
    case AdPosition::TopCenter: return "TOPCENTER";
    case AdPosition::BottomCenter: return "BOTTOMCENTER";
    case AdPosition::NONE: break;
  }
  return "NONE";
}

}  // namespace MyApp::Api
