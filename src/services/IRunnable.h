#pragma once

namespace Trel::Tasks {

// Work handed to the main thread as an object rather than an action.
class IRunnable {
 public:
  virtual ~IRunnable() = default;
  virtual void Run() = 0;
};

}  // namespace Trel::Tasks
