/*
 * Adds creation by ad unit id to the shared ad calls.
 */
#pragma once
#include <string>

#include "platform/common/IAdClient.h"

namespace MyApp::Common {

class IFullScreenAdClient : public IAdClient {
 public:
  virtual void Create(const std::string& adUnitId) = 0;
};

}  // namespace MyApp::Common
